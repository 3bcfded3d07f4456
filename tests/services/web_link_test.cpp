// The web link: the script handed to the hosting page, whatever the address holds.
#include "home/home_test_support.hpp"
#include "services/script_redirect_url.hpp"
#include "services/web_link_script.hpp"
#include "support/assets_copy.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace pediachir::testing {
namespace {

namespace fs = std::filesystem;

// Reads the double-quoted literal at the start of `script` as JavaScript
// would; `end` gets the position just after its closing quote.
std::string read_literal(const std::string& script, std::size_t& end) {
    // EXPECT is used throughout because the ASSERT macros need a function returning void. For
    // "ab") the loop stops at index 3 and `end` becomes 4, so the caller finds ) there.
    EXPECT_EQ(script.at(0), '"');
    std::string out;
    std::size_t i = 1;
    // Only an unescaped quote stops the loop, as an escaped one is consumed together with its
    // backslash. With no closing quote, `end` lands one past the size and the caller's substr
    // throws, which fails the test.
    for (; i < script.size() && script[i] != '"'; ++i) {
        const char c = script[i];
        EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << "raw control character in the literal";
        if (c != '\\') {
            out += c;
            continue;
        }
        // at() throws when the backslash is the last character, so a cut-off escape cannot pass
        // unnoticed.
        const char e = script.at(++i);
        if (e == 'u') {
            // `i` stands on the u, so the four hex digits start at i + 1. Adding 4 leaves it on
            // the last digit, and the loop's own step moves past it.
            const unsigned code = static_cast<unsigned>(std::stoul(script.substr(i + 1, 4), nullptr, 16));
            i += 4;
            // Codes below 0x80 are a single byte. Above that this reader knows only U+2028 and
            // U+2029, given back as their three UTF-8 bytes; another escaped code would need its
            // own branch here.
            if (code < 0x80) out += static_cast<char>(code);
            else out += code == 0x2028 ? "\xE2\x80\xA8" : "\xE2\x80\xA9";
        } else {
            out += e;
        }
    }
    end = i + 1;
    return out;
}

// Reads each script back and wants three things: the same address byte for byte, nothing but the
// closing parenthesis after it, and no "</" that would close a script element in a page.
TEST(WebLinkScript, NoAddressCanEndTheLiteralEarly) {
    // The zero byte is added as a separate char because a C string would end there and drop "fin"
    // from the address.
    const std::string hostile[] = {
        "https://salvoria.example/",
        "https://x/\"); alert(1); (\"",
        "https://x/\\\"); alert(1); //",
        "https://x/\\",
        "https://x/</script><script>alert(1)</script>",
        std::string("https://x/\n\r\t\x01\x7F") + '\0' + "fin",
        "https://x/\xE2\x80\xA8\xE2\x80\xA9",
        "https://é.example/chemin?q=«»",
    };
    for (const std::string& address : hostile) {
        const std::string script = window_open_script(address);
        // rfind from position 0 is a prefix test, and 12 below is the length of "window.open(", so
        // `rest` starts at the opening quote.
        ASSERT_EQ(script.rfind("window.open(", 0), 0u) << script;
        const std::string rest = script.substr(12);
        std::size_t end = 0;
        EXPECT_EQ(read_literal(rest, end), address) << script;
        EXPECT_EQ(rest.substr(end), ")") << script;
        EXPECT_EQ(script.find("</"), std::string::npos) << script;
    }
}

TEST(WebLink, ButtonHandsThePageTheScriptForThePublisher) {
    TestGame g = home_game();
    g.load("Accueil");
    g.press_object("BoutonWeb");
    EXPECT_EQ(g.platform.scripts, (std::vector<std::string>{"window.open(\"https://www.salvoria.fr/\")"}));
}

// Gives each test its own folder holding an empty data directory. The random number in its name
// keeps tests that run at the same time apart.
class PublisherAddress : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("pediachir-liens-" + std::to_string(seed()));
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }
    // The stream is a temporary, so the file is flushed and closed before write returns. Each call
    // replaces the earlier content.
    void write(const std::string& text) { std::ofstream(root_ / "data" / "Liens.json", std::ios::binary) << text; }

    fs::path root_;
};

TEST_F(PublisherAddress, ReadsAnAddressWithQuotesAsItIs) {
    write(R"j({"SiteEditeur": "https://x.example/a\"b\\c"})j");
    EXPECT_EQ(read_publisher_address(root_), "https://x.example/a\"b\\c");
}

TEST_F(PublisherAddress, UnusableDataIsNamedWithFileAndKey) {
    struct Case {
        const char* content;
        const char* expected;
    };
    // Each expected text is only searched for inside the message, so a case pins the part that
    // tells the reader what to mend.
    const Case cases[] = {
        {"{", "assets/data/Liens.json : ligne 1 : accolade « } » manquante en fin de fichier"},
        {R"j({"Autre": "https://x/"})j", "assets/data/Liens.json : clé « SiteEditeur » absente"},
        {R"j({"SiteEditeur": 3})j", "clé « SiteEditeur » : texte attendu"},
        {R"j({"SiteEditeur": "javascript:alert(1)"})j", "http:// ou https:// attendu"},
        {R"j({"SiteEditeur": "file:///etc/passwd"})j", "http:// ou https:// attendu"},
        {R"j({"SiteEditeur": "https://x/ y"})j", "espace ou caractère de contrôle"},
    };
    for (const Case& c : cases) {
        write(c.content);
        try {
            (void)read_publisher_address(root_);
            ADD_FAILURE() << c.content << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// SetUp creates the data directory but not Liens.json, so this test writes nothing before reading.
TEST_F(PublisherAddress, MissingFileIsNamed) {
    try {
        (void)read_publisher_address(root_);
        ADD_FAILURE() << "no file was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("assets/data/Liens.json : fichier introuvable"), std::string::npos) << e.what();
    }
}

// Without its data the web link alone is down: the home screen loads, says
// why in one line, and its other buttons still work.
TEST(WebLink, WithoutItsDataTheLinkIsDisabledAndTheHomeScreenPlays) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "broken");
        // Both passes use the same folder name, which works because the first copy is destroyed at
        // the end of its pass.
        AssetsCopy assets("liens-absents");
        // The copy links the game's data folder: a folder of its own, without the links.
        fs::remove(assets.root() / "data");
        // Removing a symbolic link leaves its target alone, so the game's own data folder is
        // untouched and a real one takes the link's place.
        fs::create_directory(assets.root() / "data");
        for (const auto& entry : fs::directory_iterator(game_assets() / "data"))
            if (entry.path().filename() != "Liens.json") fs::copy(entry.path(), assets.root() / "data" / entry.path().filename());
        if (missing) fs::remove(assets.root() / "data" / "Liens.json");
        else std::ofstream(assets.root() / "data" / "Liens.json", std::ios::binary) << "{\"SiteEditeur\": 3}";
        // Declared after `assets`, the game is destroyed first, while its folder still exists.
        TestGame g(assets.root(), register_game);
        g.load("Accueil");
        const std::string expected = missing ? "assets/data/Liens.json : fichier introuvable ou illisible"
                                             : "assets/data/Liens.json : clé « SiteEditeur » : texte attendu";
        // The whole log is compared, so a second line about the same trouble would fail too.
        EXPECT_EQ(g.log.lines, std::vector<std::string>{"Lien web : " + expected +
                                                        " ; le bouton du site est désactivé, le reste du jeu se joue"});
        EXPECT_FALSE(g.object("BoutonWeb").button->interactable);
        // The disabled button must still be on screen and within reach for press_object, yet the
        // press must hand no script to the page.
        g.press_object("BoutonWeb");
        EXPECT_TRUE(g.platform.scripts.empty());
        EXPECT_TRUE(g.object("BoutonQuitter").button->interactable);
    }
}

} // namespace
} // namespace pediachir::testing
