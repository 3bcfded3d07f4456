// The same pack gets the same lines in the browser as on the desktop. Each
// pack is read by the desktop's reader, and, as the page does it
// (web/js/packs/pack.js), listed from its zip's directory and handed to the
// content module's entry points (packs/listed_pack.hpp, compiled here
// natively): the listing first, then the manifest, then the inflated files.
// The lines of the page's own tests (tests/frontends/web/packs.test.js) are
// among them, whole.
#include "packs/content_pack.hpp"
#include "packs/listed_pack.hpp"
#include "packs/zip_archive.hpp"
#include "sample_packs.hpp"

#include <gtest/gtest.h>

namespace pediachir::testing {
namespace {

using nlohmann::json;

// The directory as the page's zip reader hands it to the content module.
std::string page_listing(const std::string& zip) {
    // The entries come from the desktop's own list_zip, so both sides of the comparison start from
    // one reading of the directory. The JSON keys are what the content module looks up, so
    // renaming one here breaks the page side only.
    json listing = json::array();
    for (const ZipEntry& e : list_zip(zip).entries)
        listing.push_back({{"path", e.name}, {"size", e.size}, {"packedSize", e.compressed_size}, {"method", e.method},
                           {"flags", e.flags}, {"unixMode", e.unix_mode}});
    return listing.dump();
}

// Goes through the page's three stages and stops at the first that reports a fault: a later stage
// runs only while the answer is still empty. A pack with a bad path and a bad picture would
// therefore give only the lines of the stage that met a fault first.
std::vector<std::string> page_lines(const std::vector<ZipItem>& items) {
    const std::string listing = page_listing(make_zip(items));
    // This first call passes no manifest text, so the listing is judged before the content of any
    // file is used.
    json answer = listed_pack_problems(listing, "");
    if (answer.empty()) {
        // Without a pack.json entry this loop leaves the answer as it was.
        for (const ZipItem& item : items)
            if (item.name == "pack.json") answer = listed_pack_problems(listing, item.data);
    }
    if (answer.empty()) {
        // The folder has to outlive the call to listed_file_problems, which gets its root path and
        // not the bytes.
        const PackFolder inflated;
        json files = json::array();
        for (const ZipItem& item : items) {
            // The manifest was judged in the stage before, and a name ending in a slash is a
            // folder entry with no content to write.
            if (item.name == "pack.json" || item.name.ends_with("/")) continue;
            (void)inflated.write(item.name, item.data);
            // Only names that were written are listed, so the list and the folder agree.
            files.push_back(item.name);
        }
        answer = listed_file_problems(inflated.root(), files.dump());
    }
    std::vector<std::string> lines;
    // The module's line does not carry the pack's name. It is added here in the form that describe
    // gives on the desktop side.
    for (const json& fault : answer) lines.push_back("x.zip : " + fault.at("line").get<std::string>());
    return lines;
}

// All the faults are kept, in the reader's order, so an extra line on the desktop shows up in the
// comparison.
std::vector<std::string> desktop_lines(const std::vector<ZipItem>& items) {
    std::vector<std::string> lines;
    for (const PackFault& fault : read_pack("x.zip", make_zip(items)).faults) lines.push_back(describe("x.zip", fault));
    return lines;
}

struct Pack {
    const char* what;
    std::vector<ZipItem> items;
    std::string line;  // its one line, whole
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Pack.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Pack& p, std::ostream* os) { *os << p.what; }

// Puts one item behind a good manifest and a good text file, so a row's single fault comes from
// that item. The row with a file twice relies on Commun.json being here already.
std::vector<ZipItem> with(ZipItem item) { return {manifest_item(), {"assets/texts/Commun.json", "{}"}, std::move(item)}; }

// Changes the claimed size and leaves the data alone: three bytes of "png" can claim 200u << 20,
// that is 209715200 bytes or 200 Mio.
ZipItem claiming(ZipItem item, std::uint32_t size) {
    item.claimed_size = size;
    return item;
}

// The mode is octal Unix: in 0120777 the part 0120000 means symbolic link and 0777 is the
// permissions.
ZipItem with_mode(ZipItem item, std::uint32_t mode) {
    item.unix_mode = mode;
    return item;
}

// Bit 0 of a zip entry's flags marks it as encrypted, hence 0x0001 in the table.
ZipItem with_flags(ZipItem item, std::uint16_t flags) {
    item.flags = flags;
    return item;
}

// 1001 texts and the manifest make 1002 entries, the number the expected line gives.
std::vector<ZipItem> crowd() {
    std::vector<ZipItem> items{manifest_item()};
    for (int i = 0; i < 1001; ++i) items.push_back({"assets/texts/T" + std::to_string(i) + ".json", "{}"});
    return items;
}

// Used both as an entry's content and to work out its packed size for the expected line. That
// number is computed because it depends on the deflate library.
const std::string zeros(10 * 1024 * 1024, '\0');

std::vector<Pack> packs() {
    return {
        {"a path leaving its folder", with({"assets/../../sortie.json", "{}"}),
         "x.zip : assets/../../sortie.json : le chemin sort du dossier du paquet (« .. ») : refusé"},
        {"a script among the pictures", with({"assets/sprites/Piege.js", "alert(1)"}),
         "x.zip : assets/sprites/Piege.js : fichier « .js » refusé : un paquet ne porte que des données (sous assets/sprites/ : .svg, .png, .webp)"},
        {"a picture claiming 200 MB", with(claiming({"assets/sprites/Grande.png", "png"}, 200u << 20)),
         "x.zip : assets/sprites/Grande.png : 200 Mio une fois décompressé, au-delà de 20 Mio par fichier : non lu"},
        {"a zip bomb", with({"assets/sprites/Zeros.png", zeros}),
         "x.zip : assets/sprites/Zeros.png : 10 Mio décompressés pour " + std::to_string(deflated(zeros).size()) +
             " octets compressés (plus de 100 fois moins) : bombe de décompression, non lu"},
        {"a symbolic link", with(with_mode({"assets/sprites/Lien.svg", "/etc/passwd"}, 0120777)),
         "x.zip : assets/sprites/Lien.svg : lien symbolique : refusé"},
        {"an encrypted file", with(with_flags({"assets/texts/A.json", "{}"}, 0x0001)), "x.zip : assets/texts/A.json : fichier chiffré : refusé"},
        {"a file twice", with({"assets/texts/Commun.json", "{}"}), "x.zip : assets/texts/Commun.json : deux entrées de ce nom"},
        {"too many entries", crowd(), "x.zip : 1002 entrées, au-delà de 1000"},
        {"no manifest", {{"assets/texts/Commun.json", "{}"}},
         "x.zip : pack.json : manifeste manquant : pack.json (title, author, date, gameVersion) à la racine du zip"},
        {"a manifest without its date", {{"pack.json", R"({"title": "Essai", "author": "IFSI", "gameVersion": "0.1.0"})"}},
         "x.zip : pack.json : « date » manquant : une date AAAA-MM-JJ attendu"},
        {"a page named as a picture", with({"assets/sprites/Faux.png", "<html><script>alert(1)</script>"}),
         "x.zip : assets/sprites/Faux.png : contenu refusé : pas une image PNG"},
        {"a drawing with an event handler", with({"assets/sprites/Dessin.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"/>"}),
         "x.zip : assets/sprites/Dessin.svg : contenu refusé : dessin qui contient un gestionnaire d'évènement « onload » (du code, pas une image)"},
    };
}

class ListedPack : public ::testing::TestWithParam<Pack> {};

TEST_P(ListedPack, HasTheSameLineInThePageAsOnTheDesktop) {
    // A vector of one line is compared, so a missing line or a second one fails as surely as a
    // wrong word.
    const std::vector<std::string> line{GetParam().line};
    EXPECT_EQ(desktop_lines(GetParam().items), line);
    EXPECT_EQ(page_lines(GetParam().items), line);
}

INSTANTIATE_TEST_SUITE_P(Faults, ListedPack, ::testing::ValuesIn(packs()));

// A plain TEST may share this name because the parameterised suite is registered as
// Faults/ListedPack. The items cover a folder entry, an accented path and a stored entry.
TEST(ListedPack, DataUnderTheGamePathsAreTakenOnBothSides) {
    const std::vector<ZipItem> items{manifest_item(),
                                     {"assets/texts/", ""},
                                     {"assets/scenes/common/Brulure.json", "{}"},
                                     {"assets/sprites/Résumer/Brulure-Résumer.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
                                     {"assets/sounds/Cri.ogg", "OggS", ZipItem::Method::Stored}};
    EXPECT_EQ(desktop_lines(items), std::vector<std::string>{});
    EXPECT_EQ(page_lines(items), std::vector<std::string>{});
}

// A zip broken in itself: the page's reader names the flaw by its word
// (web/js/packs/zip.js), the content module says it as the desktop's reader does.
struct BrokenZip {
    const char* what;
    std::string zip;
    // Written by hand: the page's zip reader does not run here, so a word changed there must be
    // changed in this table too.
    const char* word;
    // Empty when the flaw concerns the whole archive and not one entry.
    std::string entry;
};

void PrintTo(const BrokenZip& b, std::ostream* os) { *os << b.what; }

std::vector<BrokenZip> broken_zips() {
    ZipItem wrong_crc{"assets/texts/A.json", "{}"};
    wrong_crc.claimed_crc = 12345;
    ZipItem shorter{"assets/texts/A.json", "{}"};
    // The content is 2 bytes and the header claims 40.
    shorter.claimed_size = 40;
    ZipItem lying{"assets/sprites/Menteur.png", std::string(1024, '\0')};
    // The data gives a claimed size of 1024 bytes, while the stream put in its place inflates to
    // 1048576.
    lying.raw_deflated = deflated(std::string(1024 * 1024, '\0'));
    const std::string whole = make_zip({manifest_item(), {"assets/texts/A.json", "{}"}});
    return {
        {"bytes that are no zip", "PK\3\4 pas un zip", "not-a-zip", ""},
        {"a wrong checksum", make_zip({manifest_item(), wrong_crc}), "wrong-crc", "assets/texts/A.json"},
        {"a stream shorter than claimed", make_zip({manifest_item(), shorter}), "smaller-than-claimed", "assets/texts/A.json"},
        {"a stream bigger than claimed", make_zip({manifest_item(), lying}), "bigger-than-claimed", "assets/sprites/Menteur.png"},
    };
}

class ListedZip : public ::testing::TestWithParam<BrokenZip> {};

TEST_P(ListedZip, HasTheSameLineInThePageAsOnTheDesktop) {
    const PackRead read = read_pack("x.zip", GetParam().zip);
    // Both sides must hold exactly one fault before index 0 is read. ASSERT ends the test here,
    // where EXPECT would go on to read past an empty list.
    ASSERT_EQ(read.faults.size(), 1u);
    const json page = listed_zip_problem(GetParam().word, GetParam().entry, 0);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ("x.zip : " + page[0].at("line").get<std::string>(), describe("x.zip", read.faults[0]));
}

INSTANTIATE_TEST_SUITE_P(Flaws, ListedZip, ::testing::ValuesIn(broken_zips()));

} // namespace
} // namespace pediachir::testing
