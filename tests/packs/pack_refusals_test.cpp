// Bad packs, each with one fault: every one is refused whole with one line
// naming the pack and the entry, and leaves the game reading its own data.
#include "packs/pack_intake.hpp"
#include "sample_packs.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace pediachir::testing {
namespace {

// Changes the first occurrence only. When the phrase is absent the failure is recorded and the
// text comes back unchanged, since replacing at npos would throw. This tells a maintainer that the
// game's wording has moved on and the test's phrase must follow.
std::string replaced_once(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One pack with exactly one fault. A second fault would change both the number of lines and the
// count in the closing line, and the test checks both.
struct BadPack {
    const char* what;
    std::vector<ZipItem> items;
    // Given as the line prints it, not always as the zip stores it. Empty when the fault concerns
    // the pack as a whole, such as its number of entries or total size.
    std::string entry;    // the entry its one line names
    std::string message;  // a part of that line
};

std::vector<BadPack> bad_packs() {
    // 10 MiB stays under the limit of 20 MiB a file, so the compression ratio is the only fault.
    const std::string zeros(10 * 1024 * 1024, '\0');
    std::vector<ZipItem> crowd{manifest_item()};
    // With the manifest this makes 1002 entries. Each holds 2 bytes, so the total size stays far
    // below its own limit.
    for (int i = 0; i < 1001; ++i) crowd.push_back({"assets/texts/T" + std::to_string(i) + ".json", "{}"});
    ZipItem link{"assets/sprites/Ui/Lien.svg", "/etc/passwd"};
    // Octal 0120000 is the Unix type of a symbolic link, and the entry's data is then the path it
    // points to. The name ends in .svg, so only the mode can cause the refusal.
    link.unix_mode = 0120777;
    ZipItem claims_200_mb{"assets/sprites/Fond/Grand.png", "\x89PNG"};
    // Decimal megabytes here, binary ones in the message: 200000000 / 1048576 is 190.73, printed
    // as "190,7 Mio".
    claims_200_mb.claimed_size = 200u * 1000 * 1000;
    // A megabyte of zeros under a header that claims a kilobyte: inflating stops at the kilobyte.
    ZipItem lying{"assets/sprites/Fond/Menteur.png", std::string(1024, '\0')};
    // The claimed size follows the data, 1024 bytes, while the stream really holds 1048576. The
    // header passes the size limits, so the fault shows only while inflating.
    lying.raw_deflated = deflated(std::string(1024 * 1024, '\0'));
    ZipItem encrypted{"assets/texts/Commun.json", "{}"};
    // Bit 0 is the zip flag for encryption. The data itself stays plain, so the refusal rests on
    // the flag.
    encrypted.flags = 0x0001;
    ZipItem bzip2{"assets/texts/Commun.json", "{}"};
    // Zip numbers bzip2 as 12, stored as 0 and deflate as 8. Only the claimed method changes.
    bzip2.claimed_method = 12;
    ZipItem pipe{"assets/texts/Tube.json", "{}"};
    // Octal 010000 is the Unix type of a pipe, with 0644 as its permissions.
    pipe.unix_mode = 010644;
    // Three stored files each claiming 19 MiB, compressed no more than 100 times: 57 MiB in all.
    std::vector<ZipItem> heavy{manifest_item()};
    // Each file must pass alone so that only their sum is refused. 19 MiB is under the 20 allowed
    // for a file, and 19922944 claimed bytes over 200000 stored ones is about 99.6, just under 100
    // times. Three of them make 57 MiB, over the 50 for a pack. Storing keeps the packed size at
    // exactly 200000, as deflating the repeated letter would shrink it and trip the ratio first.
    for (int i = 0; i < 3; ++i) {
        ZipItem big{"assets/sprites/Fond/P" + std::to_string(i) + ".png", std::string(200 * 1000, 'p'), ZipItem::Method::Stored};
        big.claimed_size = 19u << 20;
        heavy.push_back(big);
    }
    // In the expected entries a backslash is doubled and a newline is written as \n, because names
    // are escaped when printed, while the byte \xff is printed as it is. The rows built from the
    // game's own files change a single detail, so the rest of the file stays valid and gives no
    // other fault. Rows whose entry is empty expect the message right after the pack's name.
    return {
        {"a path leaving its folder", {manifest_item(), {"assets/../../../home/evil.json", "{}"}}, "assets/../../../home/evil.json", "sort du dossier"},
        {"an absolute path", {manifest_item(), {"/etc/cron.d/pediachir.json", "{}"}}, "/etc/cron.d/pediachir.json", "chemin absolu"},
        {"a backslash", {manifest_item(), {"assets\\..\\..\\evil.json", "{}"}}, "assets\\\\..\\\\..\\\\evil.json", "barre oblique inversée"},
        {"a drive letter", {manifest_item(), {"C:/evil.json", "{}"}}, "C:/evil.json", "deux-points"},
        {"an empty step", {manifest_item(), {"assets//texts/A.json", "{}"}}, "assets//texts/A.json", "étape vide"},
        {"a dot step", {manifest_item(), {"assets/./texts/A.json", "{}"}}, "assets/./texts/A.json", "étape « . »"},
        {"a control character", {manifest_item(), {"assets/texts/A\n.json", "{}"}}, "assets/texts/A\\n.json", "caractère de contrôle"},
        {"a name that is not UTF-8", {manifest_item(), {"assets/texts/\xff.json", "{}"}}, "assets/texts/\xff.json", "pas en UTF-8"},
        {"a pipe", {manifest_item(), pipe}, "assets/texts/Tube.json", "fichier spécial"},
        {"an encrypted file", {manifest_item(), encrypted}, "assets/texts/Commun.json", "fichier chiffré"},
        {"a method other than stored or deflate", {manifest_item(), bzip2}, "assets/texts/Commun.json", "méthode de compression 12"},
        {"a symbolic link", {manifest_item(), link}, "assets/sprites/Ui/Lien.svg", "lien symbolique"},
        {"a 200 MB picture", {manifest_item(), claims_200_mb}, "assets/sprites/Fond/Grand.png", "190,7 Mio une fois décompressé, au-delà de 20 Mio"},
        {"a stream bigger than it claims", {manifest_item(), lying}, "assets/sprites/Fond/Menteur.png", "plus gros une fois décompressé"},
        {"a zip bomb", {manifest_item(), {"assets/sprites/Fond/Zeros.png", zeros}}, "assets/sprites/Fond/Zeros.png", "bombe de décompression"},
        {"a script", {manifest_item(), {"assets/scenes/jeu.js", "alert(1)"}}, "assets/scenes/jeu.js", "fichier « .js » refusé"},
        {"a picture among the texts", {manifest_item(), {"assets/texts/A.png", "\x89PNG\r\n\x1a\n"}}, "assets/texts/A.png",
         "(sous assets/texts/ : .json)"},
        // The game reads "…-Résumer.svg" by its exact name: a drawing in capitals would never be shown.
        {"an extension in capitals", {manifest_item(), {"assets/sprites/Résumer/Brulure-Résumer.SVG", "<svg/>"}},
         "assets/sprites/Résumer/Brulure-Résumer.SVG", "fichier « .SVG » refusé"},
        {"57 MiB in all", heavy, "", "57 Mio une fois décompressé, au-delà de 50 Mio par paquet"},
        {"a shell script at the root", {manifest_item(), {"installer.sh", "rm -rf ~"}}, "installer.sh", "fichier « .sh » refusé"},
        {"a program", {manifest_item(), {"assets/sounds/Bravo.exe", "MZ"}}, "assets/sounds/Bravo.exe", "fichier « .exe » refusé"},
        {"a wasm module", {manifest_item(), {"assets/sprites/jeu.wasm", "\0asm"}}, "assets/sprites/jeu.wasm", "fichier « .wasm » refusé"},
        {"a page", {manifest_item(), {"assets/texts/index.html", "<script>"}}, "assets/texts/index.html", "fichier « .html » refusé"},
        {"a page named as a picture", {manifest_item(), {"assets/sprites/Fond/Faux.png", "<html><script>alert(1)</script>"}}, "assets/sprites/Fond/Faux.png", "pas une image PNG"},
        {"a drawing with a script", {manifest_item(), {"assets/sprites/Ui/Dessin.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><SCRIPT>alert(1)</SCRIPT></svg>"}}, "assets/sprites/Ui/Dessin.svg", "« <script »"},
        {"a drawing with an event handler", {manifest_item(), {"assets/sprites/Ui/Dessin.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"\n onload = \"alert(1)\"/>"}}, "assets/sprites/Ui/Dessin.svg", "gestionnaire d'évènement"},
        {"a sound that is not one", {manifest_item(), {"assets/sounds/Bravo.wav", "#!/bin/sh\n"}}, "assets/sounds/Bravo.wav", "pas un son WAV"},
        {"the publisher's link", {manifest_item(), {"assets/data/Liens.json", "{}"}}, "assets/data/Liens.json", "refusé"},
        {"no manifest", {{"assets/texts/Commun.json", game_file("texts/Commun.json")}}, "pack.json", "manifeste manquant"},
        {"a manifest without its date", {{"pack.json", R"({"title": "Essai", "author": "IFSI", "gameVersion": "0.1.0"})"}}, "pack.json", "« date » manquant"},
        {"a manifest with a misspelt key", {{"pack.json", R"({"title": "Essai", "auteur": "IFSI", "author": "IFSI", "date": "2026-03-14", "gameVersion": "0.1.0"})"}}, "pack.json", "clé inconnue « auteur »"},
        {"a manifest with a version that is none", {{"pack.json", R"({"title": "Essai", "author": "IFSI", "date": "2026-03-14", "gameVersion": "récente"})"}}, "pack.json", "« gameVersion » : la version du jeu, N.N.N attendu, trouvé \"récente\""},
        {"a manifest that is not JSON", {{"pack.json", "{\"title\": \"Essai\",\n}"}}, "pack.json", "ligne 2"},
        {"two entries of one name", {manifest_item(), {"assets/texts/Commun.json", game_file("texts/Commun.json")}, {"assets/texts/Commun.json", "{}"}}, "assets/texts/Commun.json", "deux entrées"},
        {"too many entries", crowd, "", "1002 entrées, au-delà de 1000"},
        {"a broken sheet",
         {manifest_item(), {"assets/pathologies/Appendicectomie.json", replaced_once(game_file("pathologies/Appendicectomie.json"), "\"coché\"", "\"coche\"")}},
         "assets/pathologies/Appendicectomie.json", "trouvé « coche »"},
        {"a scene part no scene includes, not JSON", {manifest_item(), {"assets/scenes/common/Orphelin.json", "{\n  \"objets\": [\n}"}},
         "assets/scenes/common/Orphelin.json", "ligne 3"},
        {"a box text without its narrow space",
         {manifest_item(), {"assets/texts/Appendicectomie.json", replaced_once(game_file("texts/Appendicectomie.json"), "l'appendicite\u202f?", "l'appendicite ?")}},
         "assets/texts/Appendicectomie.json", "CestQuoi.Titre"},
    };
}

// One test per bad pack: each takes in the game's content beside the pack,
// which the sanitizers make slow, and ctest and the sanitizer shares deal
// them out side by side.
class BadPackRefusal : public ::testing::TestWithParam<BadPack> {};

// Names the case in GoogleTest's output. Without it the raw bytes of the struct would be printed.
void PrintTo(const BadPack& bad, std::ostream* out) { *out << bad.what; }

TEST_P(BadPackRefusal, IsRefusedWholeWithOneLineNamingThePackAndTheEntry) {
    const BadPack& bad = GetParam();
    // A folder for each case, so cases run side by side do not write over each other's bad.zip.
    PackFolder folder;
    const std::string file = folder.write("bad.zip", make_zip(bad.items));
    // The game's folder is the real one, so a fault that depends on the game's data, such as a
    // broken sheet, is found as it would be in a play.
    const PackIntake intake = take_packs({game_assets(), std::nullopt, std::nullopt}, {file});
    EXPECT_TRUE(intake.taken.empty());
    EXPECT_EQ(intake.refused, std::vector<std::filesystem::path>{file});
    // With nothing taken, assets gives back the folder it was handed, so the game reads its own
    // data.
    EXPECT_EQ(intake.assets(game_assets()), game_assets());
    // One line for the fault and one for the verdict. Asserted first, as front and back must not
    // be called on an empty list.
    ASSERT_EQ(intake.lines.size(), 2u) << ::testing::PrintToString(intake.lines);
    const std::string& line = intake.lines.front();
    // The prefix is the zip's path, then the entry if there is one: "bad.zip : pack.json : " for a
    // manifest, but only "bad.zip : " for too many entries.
    EXPECT_EQ(line.rfind(file + " : " + (bad.entry.empty() ? "" : bad.entry + " : "), 0), 0u) << line;
    EXPECT_NE(line.find(bad.message), std::string::npos) << line;
    // The count in this line is fixed at 1, which holds every row of the table to a single fault.
    EXPECT_EQ(intake.lines.back(), file + " : paquet refusé (1 problème) : rien n'en est pris");
}

INSTANTIATE_TEST_SUITE_P(Each, BadPackRefusal, ::testing::ValuesIn(bad_packs()));

// These archives cannot be listed at all, so the wording is left free and only the shape is
// checked: a line that starts with the pack's path, the verdict, and no overlay.
TEST(PackRefusals, NotAZipAndACutZipAreRefused) {
    PackFolder folder;
    const std::string whole = make_zip({manifest_item(), {"assets/texts/Commun.json", game_file("texts/Commun.json")}});
    // Three ways to be no zip: a right signature with nonsense after it, the first half of a good
    // archive, and an empty file. A zip's directory stands at its end, so the cut half has lost
    // it.
    for (const std::string& bytes : {std::string("PK\3\4 pas un zip"), whole.substr(0, whole.size() / 2), std::string()}) {
        const std::string file = folder.write("cut.zip", bytes);
        const PackIntake intake = take_packs({game_assets(), std::nullopt, std::nullopt}, {file});
        ASSERT_EQ(intake.lines.size(), 2u) << ::testing::PrintToString(intake.lines);
        EXPECT_EQ(intake.lines.front().rfind(file + " : ", 0), 0u);
        EXPECT_FALSE(intake.overlay);
    }
}

// A 200 MB picture is refused from what its header claims: the archive is a
// few bytes and nothing is inflated (a lying header would be caught by the
// bounded inflate, above).
TEST(PackRefusals, AClaimedHugeFileIsRefusedBeforeAnyInflating) {
    // One byte of content. The claim below is the only large thing about this entry.
    ZipItem huge{"assets/sprites/Fond/Grand.png", "x"};
    huge.claimed_size = 200u * 1000 * 1000;
    huge.raw_deflated = std::string("\xff\xff\xff", 3);  // no valid stream: inflating it would be another fault
    // read_pack is called directly, so neither the game's data nor a file on disk is involved.
    const PackRead read = read_pack("grand.zip", make_zip({manifest_item(), huge}));
    // Exactly one fault, the size. A second one about the stream would show that inflating had
    // been tried.
    ASSERT_EQ(read.faults.size(), 1u);
    EXPECT_NE(read.faults[0].message.find("au-delà de 20"), std::string::npos) << read.faults[0].message;
}

// The bad pack comes second and holds the same path as the good one, so anything taken from it
// would show in the file compared below.
TEST(PackRefusals, ARefusedPackLeavesTheGoodPackBeforeItAsItWas) {
    PackFolder folder;
    const std::string text = replaced_once(game_file("texts/Appendicectomie.json"), "Des nausées ou des vomissements",
                                           "Des nausées, parfois des vomissements");
    const std::string good = folder.write("1-bon.zip", make_zip({manifest_item(), {"assets/texts/Appendicectomie.json", text}}));
    // A lone brace is no JSON, so this pack is refused after the first has already been taken.
    const std::string bad = folder.write("2-mauvais.zip", make_zip({manifest_item(), {"assets/texts/Appendicectomie.json", "{"}}));
    const PackIntake intake = take_packs({game_assets(), std::nullopt, std::nullopt}, {good, bad});
    EXPECT_EQ(intake.refused, std::vector<std::filesystem::path>{bad});
    ASSERT_EQ(intake.taken.size(), 1u);
    // The refusal must not drop the overlay that the first pack built.
    ASSERT_TRUE(intake.overlay);
    // Opened as binary so that the bytes are compared without any translation of line ends.
    std::ifstream in(intake.overlay->assets() / "texts/Appendicectomie.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    // The game's file is read again from its own folder, to show that the changed text went to the
    // overlay only.
    EXPECT_EQ(game_file("texts/Appendicectomie.json").find("Des nausées, parfois"), std::string::npos);
}

// The title and the author are printed in the line of a pack that is taken, so a line break in
// either would split it in two.
TEST(PackLines, ATitleOrAnAuthorWithANewlineStaysOnOneLine) {
    PackFolder folder;
    // In the raw string \n and \r are JSON escapes, so the parsed title and author hold a real
    // newline and a real carriage return.
    const std::string file = folder.write("titre.zip", make_zip({{"pack.json", R"({"title": "Deux\nlignes", "author": "IFSI\r", "date": "2026-03-14", "gameVersion": "0.1.0"})"},
                                                                  {"assets/texts/Commun.json", game_file("texts/Commun.json")}}));
    const PackIntake intake = take_packs({game_assets(), std::nullopt, std::nullopt}, {file});
    // A pack that is taken gives one line, with no closing verdict after it.
    ASSERT_EQ(intake.lines.size(), 1u) << ::testing::PrintToString(intake.lines);
    EXPECT_EQ(intake.lines[0].find_first_of("\r\n"), std::string::npos) << intake.lines[0];
    // The newline must come out as a backslash and the letter n: it is escaped, not dropped.
    EXPECT_NE(intake.lines[0].find("Deux\\nlignes"), std::string::npos) << intake.lines[0];
}

} // namespace
} // namespace pediachir::testing
