// A pack's listing and manifest, judged before a byte of it is inflated.
#include "content/pack_entries.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pediachir {
namespace {

// Feeds made-up archive listings and manifest texts to the two pack checks and compares the lines
// they return. A listing entry is a path with its inflated and compressed sizes, plus an optional
// mark for a symbolic link, so no real archive is needed. Refused entries are tried one at a time
// beside a valid manifest and sheet; other tests cover accepted paths, limits on the whole pack,
// and the manifest's fields and syntax.
const PackEntry manifest{"pack.json", 120, 100};
// Valid by itself; it also serves as the duplicate in the last refused case and as the filler for
// the entry-count limit.
const PackEntry sheet{"assets/pathologies/Brulure.json", 2000, 800};

struct Listing {
    const char* fault;  // what the pack holds
    PackEntry entry;
    const char* line;   // the line it gets, whole
};

void PrintTo(const Listing& l, std::ostream* os) { *os << l.fault; }

class PackListing : public ::testing::TestWithParam<Listing> {};

TEST_P(PackListing, RefusesTheEntryWithOneLine) {
    // The manifest and the sheet are there to raise nothing themselves: without the manifest, its
    // absence would add a second line and break the count of one.
    const auto problems = pack_entry_problems({manifest, sheet, GetParam().entry});
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.back().describe());
    EXPECT_EQ(problems.front().describe(), GetParam().line);
}

// The messages' « Mo » are counted in these units: 30 * MiB is reported as 30 Mo. The 64-bit type
// carries over to the products below.
constexpr std::uint64_t MiB = 1 << 20;

// Each entry breaks one rule and keeps within the others, so that exactly one line comes out. The
// 30 MB picture has equal sizes and trips the size limit alone. The zip bomb inflates to 10 MiB,
// under the 20 Mo allowed per file, but from 10 KiB, which is 1024 times and far over the limit of
// 100.
INSTANTIATE_TEST_SUITE_P(
    Entries, PackListing,
    ::testing::Values(
        Listing{"a path leaving its folder", {"assets/../../evil.json", 2, 2},
                "assets/../../evil.json : chemin qui sort du dossier du paquet (« .. »)"},
        Listing{"an absolute path", {"/etc/passwd", 2, 2}, "/etc/passwd : chemin absolu : le paquet doit garder ses fichiers dans son dossier"},
        Listing{"a drive letter", {"C:/jeu/a.json", 2, 2}, "C:/jeu/a.json : deux-points dans le chemin (lecteur ou chemin absolu)"},
        Listing{"a backslash", {"assets\\texts\\A.json", 2, 2}, "assets\\texts\\A.json : barre oblique inverse dans le chemin : « / » attendu"},
        Listing{"an empty step", {"assets//texts/A.json", 2, 2}, "assets//texts/A.json : étape vide dans le chemin (« // »)"},
        Listing{"a dot step", {"assets/./texts/A.json", 2, 2}, "assets/./texts/A.json : étape « . » dans le chemin"},
        Listing{"a control character", {"assets/texts/A\n.json", 2, 2}, "assets/texts/A\n.json : caractère de contrôle dans le chemin"},
        Listing{"a script", {"assets/sprites/Piege.js", 2, 2},
                "assets/sprites/Piege.js : type de fichier refusé dans assets/sprites/ : seulement .svg, .png, .webp"},
        Listing{"a picture among the texts", {"assets/texts/A.png", 2, 2},
                "assets/texts/A.png : type de fichier refusé dans assets/texts/ : seulement .json"},
        Listing{"a file outside assets/", {"index.html", 2, 2},
                "index.html : fichier refusé : un paquet ne contient que pack.json et des données sous assets/pathologies/, "
                "assets/scenes/, assets/texts/, assets/sprites/ et assets/sounds/"},
        Listing{"a 30 MB picture", {"assets/sprites/Grande.png", 30 * MiB, 30 * MiB},
                "assets/sprites/Grande.png : 30 Mo une fois décompressé, plus que les 20 Mo permis par fichier"},
        Listing{"a zip bomb", {"assets/sprites/Bombe.png", 10 * MiB, 10 * 1024},
                "assets/sprites/Bombe.png : compressé plus de 100 fois : refusé comme une bombe de décompression"},
        Listing{"a symbolic link", {"assets/texts/Lien.json", 10, 10, true},
                "assets/texts/Lien.json : lien symbolique : un paquet ne contient que des fichiers"},
        Listing{"the sheet twice", sheet, "assets/pathologies/Brulure.json : entrée présente deux fois dans le paquet"}));

TEST(PackListing, TakesDataUnderTheGamePathsAndFolders) {
    // Accepted edge cases: a folder entry ending in « / » with both sizes zero, which must not
    // upset the compression ratio, a subfolder of scenes, accents in a name, and an extension in
    // capitals.
    EXPECT_TRUE(pack_entry_problems({manifest, sheet, {"assets/texts/", 0, 0}, {"assets/scenes/common/Brulure.json", 9, 9},
                                     {"assets/sprites/Résumer/Brulure-Résumer.SVG", 9, 9}, {"assets/sounds/Cri.ogg", 9, 9}})
                    .empty());
}

TEST(PackListing, CountsTheWholeAndAsksForTheManifest) {
    std::vector<PackEntry> many;
    // At 19 MiB each file stays under the 20 Mo limit, but three make 57, over the 50 allowed in
    // all. No manifest is added, hence the second problem, which comes after the total.
    for (int i = 0; i < 3; ++i) many.push_back({"assets/sprites/P" + std::to_string(i) + ".png", 19 * MiB, 19 * MiB});
    const auto problems = pack_entry_problems(many);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].describe(), "paquet : 57 Mo en tout une fois décompressé, plus que les 50 Mo permis");
    EXPECT_EQ(problems[1].describe(), "pack.json : manifeste absent : le paquet doit avoir son pack.json à la racine");
    // The copies are duplicates as well and there is no manifest, so the test looks at the first
    // line alone: the entry count must be told before anything else.
    EXPECT_EQ(pack_entry_problems(std::vector<PackEntry>(1001, sheet)).front().describe(),
              "paquet : 1001 entrées, plus que les 1000 permises");
}

struct Manifest {
    const char* text;
    // The whole answer in order; an empty list means the manifest is accepted.
    std::vector<std::string> lines;
};

class PackManifest : public ::testing::TestWithParam<Manifest> {};

TEST_P(PackManifest, SaysEachFaultOfItsFields) {
    std::vector<std::string> lines;
    for (const auto& p : pack_manifest_problems(GetParam().text)) lines.push_back(p.describe());
    EXPECT_EQ(lines, GetParam().lines);
}

// Several faults in one manifest are all told, not just the first. A misspelt key gives two lines:
// « author » is absent and « autor » is unknown. « description » may be left out, as the first
// case shows, and a JSON array is refused with a single line about the expected object.
INSTANTIATE_TEST_SUITE_P(
    Fields, PackManifest,
    ::testing::Values(
        Manifest{R"({"title": "Brûlures", "author": "IFSI", "date": "2026-03-14", "gameVersion": "0.1.0"})", {}},
        Manifest{R"({"title": "B", "author": "I", "date": "2026-03-14", "gameVersion": "0.1.0", "description": "d"})", {}},
        Manifest{R"({"title": "", "author": "I", "date": "14/03/2026", "gameVersion": "1"})",
                 {"pack.json : champ « title » : texte non vide attendu", "pack.json : champ « date » : date AAAA-MM-JJ attendue",
                  "pack.json : champ « gameVersion » : version N.N.N attendue"}},
        Manifest{R"({"title": "B", "autor": "I", "date": "2026-03-14", "gameVersion": "0.1.0"})",
                 {"pack.json : champ « author » : absent (texte non vide attendu)",
                  "pack.json : champ « autor » : champ inconnu (title, author, date, gameVersion, description)"}},
        Manifest{"[1]", {"pack.json : objet attendu : { \"title\", \"author\", \"date\", \"gameVersion\" }"}}));

TEST(PackManifest, NamesTheLineOfAManifestThatIsNotJson) {
    const auto problems = pack_manifest_problems("{\n  \"title\": \"B\"\n  \"author\": \"I\"\n}");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().describe().find("ligne 3"), std::string::npos) << problems.front().describe();
}

} // namespace
} // namespace pediachir
