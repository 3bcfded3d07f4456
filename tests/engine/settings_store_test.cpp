/*
 * Puts chosen bytes, links, folders or pipes on disk, opens a FileSettingsStore on them, and
 * compares the values read, the lines reported and the files left in the folder. The fixture gives
 * each test a new folder and gathers the reports of its stores in one list, so a test that opens
 * twice sees the lines of both in order. What a save wrote is checked by reading the bytes back or
 * by opening a second store. Two parameterised suites run tables of contents through the same
 * fixture: in one the whole file is refused, in the other a single key.
 */
#include "engine/settings_store.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pediachir {
namespace {

namespace fs = std::filesystem;

// Returns the raw bytes, NULs and line ends included. A file that can't be opened also gives an
// empty string, so absence has to be checked with fs::exists.
std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, embedded NULs included, because the string's own length is written.
// The stream closes on return, so a store opened next sees the finished file.
void write_file(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Appends to the full name without a separator: settings.json and .tmp give settings.json.tmp,
// where operator/ would add a path component and replace_extension would drop .json.
fs::path with_suffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// file_ does not exist when a test body starts; a test that needs content writes it before open().
// reports_ grows over the whole test, so counting lines after a reopen means clearing it first or
// counting both stores.
class FileSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two random draws in the name make it unlikely that test processes running at the same
        // time share a folder.
        std::random_device seed;
        folder_ = fs::temp_directory_path() /
                  ("pediachir-settings-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        fs::create_directories(folder_);
        file_ = folder_ / "settings.json";
    }

    void TearDown() override {
        // The error_code overload reports a failed clean-up through its argument instead of
        // throwing, so it can't fail a test that passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    FileSettingsStore open() { return open(file_); }

    // The callback captures the fixture, so a store must not outlive its test. The returned
    // temporary is built directly in the caller's variable, with no copy or move of the store.
    FileSettingsStore open(const fs::path& file) {
        return FileSettingsStore(file, [this](const std::string& line) { reports_.push_back(line); });
    }

    // The line expected when a whole file is put aside. It names file_, so it fits only stores
    // opened on that path.
    std::string corrupt_report(const std::string& reason, const fs::path& aside) const {
        return "settings: fichier de réglages illisible " + file_.string() + " (" + reason +
               "), mis de côté sous " + aside.string() + " ; le jeu repart avec des réglages vides";
    }

    fs::path folder_;
    fs::path file_;
    std::vector<std::string> reports_;
};

TEST_F(FileSettingsStoreTest, ValuesSurviveAReopenInPrettyPrintedJson) {
    // Both ends of the 32-bit range have to come back unchanged, so neither saving nor reading may
    // narrow or refuse them.
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    {
        auto store = open();
        EXPECT_FALSE(store.existed_at_open());
        store.set("Volume", 1);
        store.set("AppendicectomieScore", 4);
        store.set("StenoseDuPylore-Sténose", -7);
        store.set("Plus", highest);
        store.set("Moins", lowest);
        store.set("Volume", 3); // overwrites
    }
    // The first store is gone by now, so the values below can only come from the file.
    auto reopened = open();
    EXPECT_TRUE(reopened.existed_at_open());
    const std::map<std::string, std::int32_t> expected{{"AppendicectomieScore", 4},
                                                       {"Moins", lowest},
                                                       {"Plus", highest},
                                                       {"StenoseDuPylore-Sténose", -7},
                                                       {"Volume", 3}};
    EXPECT_EQ(reopened.all(), expected);
    EXPECT_EQ(reopened.get("Volume"), 3);
    // The exact bytes count: keys in sorted order whatever order they were set in, two spaces of
    // indent, accents kept as UTF-8 rather than escaped, and one final line break.
    EXPECT_EQ(read_file(file_), "{\n"
                                "  \"AppendicectomieScore\": 4,\n"
                                "  \"Moins\": -2147483648,\n"
                                "  \"Plus\": 2147483647,\n"
                                "  \"StenoseDuPylore-Sténose\": -7,\n"
                                "  \"Volume\": 3\n"
                                "}\n");
    EXPECT_TRUE(reports_.empty());
}

// get() alone can't tell an absent key from a stored 0; has() can. Setting 0 therefore has to
// store the key rather than skip it as a default.
TEST_F(FileSettingsStoreTest, AbsentKeyReadsZero) {
    auto store = open();
    EXPECT_FALSE(store.has("HernieInguinaleScore"));
    EXPECT_EQ(store.get("HernieInguinaleScore"), 0);

    store.set("HernieInguinaleScore", 0);
    EXPECT_TRUE(store.has("HernieInguinaleScore"));
    EXPECT_FALSE(store.has("AmygdalectomieScore"));
}

// A reset keeps the file and writes an empty object into it, so existed_at_open() is true at the
// next start: a reset is told apart from a first launch.
TEST_F(FileSettingsStoreTest, DeleteAllLeavesAnEmptyObjectOnDisk) {
    {
        auto store = open();
        store.set("Volume", 2);
        store.set("AdenoidectomieScore", 3);
        store.delete_all();
        EXPECT_TRUE(store.all().empty());
    }
    EXPECT_EQ(read_file(file_), "{}\n");
    auto reopened = open();
    EXPECT_TRUE(reopened.existed_at_open());
    EXPECT_TRUE(reopened.all().empty());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(FileSettingsStoreTest, CreatesTheMissingFolderAndLeavesNoTemporaryFile) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const fs::path nested = folder_ / "PediaChir" / "profil" / "settings.json";
    {
        auto store = open(nested);
        store.set("Volume", 5);
        store.set("InvaginationIntestinaleScore", 2);
    }
    EXPECT_FALSE(fs::exists(with_suffix(nested, ".tmp")));
    // Listing the folder catches a leftover under whatever name, where the check above knows only
    // the plain .tmp suffix.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(nested.parent_path())) {
        entries.push_back(entry.path());
    }
    EXPECT_EQ(entries, std::vector<fs::path>{nested});
    EXPECT_EQ(open(nested).get("Volume"), 5);
}

TEST_F(FileSettingsStoreTest, StaleTemporaryFileFromACrashIsIgnored) {
    write_file(file_, "{\"OcclusionIntestinaleScore\": 4}");
    // JSON cut off in the middle of a key: reading this instead of the real file would lose the
    // score or bring a report.
    write_file(with_suffix(file_, ".tmp"), "{\"OcclusionIntest");

    auto store = open();
    EXPECT_TRUE(store.existed_at_open());
    EXPECT_EQ(store.get("OcclusionIntestinaleScore"), 4);
    EXPECT_TRUE(reports_.empty());

    store.set("Volume", 1);
    EXPECT_FALSE(fs::exists(with_suffix(file_, ".tmp")));
    EXPECT_EQ(open().get("OcclusionIntestinaleScore"), 4);
}

TEST_F(FileSettingsStoreTest, FailedWriteIsReportedAndTheValueKept) {
    // A regular file where the folder should be: no user, root included, can
    // write below it.
    write_file(folder_ / "occupe", "");
    const fs::path blocked = folder_ / "occupe" / "settings.json";
    auto store = open(blocked);
    // Opening finds no file and says nothing; the one line expected comes from the save that
    // follows.
    ASSERT_TRUE(reports_.empty());

    store.set("Volume", 4);
    EXPECT_EQ(store.get("Volume"), 4);
    ASSERT_EQ(reports_.size(), 1U);
    // rfind from position 0 tests for a prefix. What follows the opening parenthesis is left free,
    // and the whole line is printed if the match fails.
    EXPECT_EQ(reports_[0].rfind("settings: impossible d'enregistrer les réglages dans " +
                                    blocked.string() + " (",
                                0),
              0U)
        << reports_[0];
}

// One unreadable file. The name becomes part of the test's name, where GoogleTest takes only
// letters, digits and underscores; the content is a std::string so that it can carry NUL bytes;
// the reason is the text expected between the report's parentheses.
struct CorruptCase {
    const char* name;
    std::string content;
    std::string reason;
};

// WithParamInterface adds only the parameter; TestWithParam would bring a second ::testing::Test
// base beside the fixture's own.
class CorruptSettingsTest : public FileSettingsStoreTest,
                            public ::testing::WithParamInterface<CorruptCase> {};

// The unreadable file is moved, not copied: nothing is left at its path, and existed_at_open() is
// false as on a first launch. The next save creates a new file and must leave the one set aside
// byte for byte as it was.
TEST_P(CorruptSettingsTest, FileIsKeptAsideAndTheStoreStartsEmpty) {
    const CorruptCase& bad = GetParam();
    write_file(file_, bad.content);
    const fs::path aside = with_suffix(file_, ".corrupt-1");

    auto store = open();

    EXPECT_FALSE(store.existed_at_open());
    EXPECT_TRUE(store.all().empty());
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(read_file(aside), bad.content);
    EXPECT_EQ(reports_, std::vector<std::string>{corrupt_report(bad.reason, aside)});

    store.set("Volume", 2);
    EXPECT_EQ(read_file(aside), bad.content);
    EXPECT_EQ(open().get("Volume"), 2);
}

// Byte positions count from 1. Truncated has 28 bytes, so its error falls at 29, one past the end;
// an empty file gives 1 the same way. In TrailingGarbage the object closes at byte 13 and a space
// follows, so the second brace is byte 15. TextAfterANul is 13 bytes of object, two NULs and 13
// bytes more, 28 in all; the length is passed because a string built from the literal alone would
// stop at the first NUL, byte 14.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptSettingsTest,
    ::testing::Values(
        CorruptCase{"NotJson", "Volume=3\n", "JSON invalide vers l'octet 1"},
        CorruptCase{"Empty", "", "JSON invalide vers l'octet 1"},
        CorruptCase{"Truncated", "{\n  \"Volume\": 3,\n  \"Appendic",
                    "JSON invalide vers l'octet 29"},
        CorruptCase{"TrailingGarbage", "{\"Volume\": 3} {", "JSON invalide vers l'octet 15"},
        CorruptCase{"BrokenUtf8Key", "{\"Vol\xff\": 3}", "JSON invalide vers l'octet 6"},
        CorruptCase{"Array", "[1, 2]", "un objet JSON est attendu, pas un tableau"},
        CorruptCase{"BareNumber", "4", "un objet JSON est attendu, pas une valeur isolée"},
        CorruptCase{"TextAfterANul", std::string("{\"Volume\": 1}\0\0{\"Volume\": 0}", 28),
                    "octet nul à l'octet 14, suivi d'autre chose"}),
    [](const ::testing::TestParamInfo<CorruptCase>& param_info) { return std::string(param_info.param.name); });

// One wrongly typed value costs only its own key: every score beside it is
// read, the line names the key and its line, and the file as it was is kept
// in a copy before it is rewritten without the bad key.
struct BadValueCase {
    const char* name;
    // Raw text of the bad member without its comma, which the test adds.
    std::string content;
    // Where the key stands in the assembled file, counted from 1.
    std::size_t line;
    std::string reason;
};

class BadValueTest : public FileSettingsStoreTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, OnlyTheBadKeyIsSetAsideWithItsLine) {
    const BadValueCase& bad = GetParam();
    const std::string content = "{\n  \"AppendicectomieScore\": 3,\n" + bad.content + ",\n  \"HernieInguinaleScore\": 2\n}\n";
    write_file(file_, content);
    const fs::path copy = with_suffix(file_, ".corrupt-1");

    auto store = open();

    // Good keys were read, so the file counts as present, unlike one refused whole.
    EXPECT_TRUE(store.existed_at_open());
    EXPECT_EQ(store.all(), (std::map<std::string, std::int32_t>{{"AppendicectomieScore", 3}, {"HernieInguinaleScore", 2}}));
    EXPECT_EQ(reports_, std::vector<std::string>{"settings: " + file_.string() + " ligne " + std::to_string(bad.line) +
                                                 " : " + bad.reason +
                                                 " ; cette clé seule est mise de côté (le fichier d'origine est copié "
                                                 "sous " + copy.string() + "), les autres réglages sont lus"});
    // Here the original is copied, and opening alone rewrites the settings file without the bad
    // key, before any set().
    EXPECT_EQ(read_file(copy), content);
    EXPECT_EQ(read_file(file_), "{\n  \"AppendicectomieScore\": 3,\n  \"HernieInguinaleScore\": 2\n}\n");

    // Reopened: nothing more to say, nothing more set aside.
    reports_.clear();
    EXPECT_EQ(open().get("AppendicectomieScore"), 3);
    EXPECT_TRUE(reports_.empty());
    EXPECT_FALSE(fs::exists(with_suffix(file_, ".corrupt-2")));
}

// The two values out of range are 2147483647 + 1 and -2147483648 - 1. 1.0 is refused although its
// value is whole: the way it is written counts. Braces, commas and quotes inside a nested value or
// a key must not upset the line count or the neighbouring keys, and the key is reported unescaped,
// without the backslash it has in the file.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValueCase{"FractionVolume", "  \"Volume\": 1.0", 3, "la valeur de « Volume » n'est pas un nombre entier"},
        BadValueCase{"StringValue", "  \"Volume\": \"3\"", 3, "la valeur de « Volume » n'est pas un nombre entier"},
        BadValueCase{"Null", "\n\n  \"Volume\": null", 5, "la valeur de « Volume » n'est pas un nombre entier"},
        BadValueCase{"NestedObject", "  \"Volume\": {\"Niveau\": 1, \"Tableau\": [1, {\"x\": 2}]}", 3,
                     "la valeur de « Volume » n'est pas un nombre entier"},
        BadValueCase{"Array", "  \"Volume\": [1, 2]", 3, "la valeur de « Volume » n'est pas un nombre entier"},
        BadValueCase{"KeyWithBracesAndQuotes", "  \"V{o\\\"l,}\": true", 3,
                     "la valeur de « V{o\"l,} » n'est pas un nombre entier"},
        BadValueCase{"OverInt32Max", "  \"Volume\": 2147483648", 3, "la valeur de « Volume » dépasse les entiers 32 bits"},
        BadValueCase{"UnderInt32Min", "  \"Volume\": -2147483649", 3,
                     "la valeur de « Volume » dépasse les entiers 32 bits"}),
    [](const ::testing::TestParamInfo<BadValueCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(FileSettingsStoreTest, TwoBadKeysAreEachNamedAndShareOneCopy) {
    write_file(file_, "{\"Volume\": 1.5,\n\"AppendicectomieScore\": 4,\n\"Zoom\": \"grand\"}");
    auto store = open();
    EXPECT_EQ(store.all(), (std::map<std::string, std::int32_t>{{"AppendicectomieScore", 4}}));
    ASSERT_EQ(reports_.size(), 2U);
    EXPECT_NE(reports_[0].find(" ligne 1 : la valeur de « Volume »"), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[1].find(" ligne 3 : la valeur de « Zoom »"), std::string::npos) << reports_[1];
    EXPECT_TRUE(fs::exists(with_suffix(file_, ".corrupt-1")));
    EXPECT_FALSE(fs::exists(with_suffix(file_, ".corrupt-2")));
}

// Nothing kept: the game starts as on a first launch, and sets its defaults.
TEST_F(FileSettingsStoreTest, AFileWhoseOnlyKeyIsBadCountsAsNoFile) {
    write_file(file_, "{\"Volume\": 1.0}");
    auto store = open();
    EXPECT_FALSE(store.existed_at_open());
    EXPECT_EQ(read_file(with_suffix(file_, ".corrupt-1")), "{\"Volume\": 1.0}");
    EXPECT_EQ(reports_.size(), 1U);
}

TEST_F(FileSettingsStoreTest, AnOversizedFileIsSetAsideUnread) {
    {
        std::ofstream out(file_, std::ios::binary);
        // Valid JSON at the start of the file, so that an empty store afterwards shows the size
        // decided, not the content.
        out << "{\"Volume\": 1}";
    }
    // Sparse: the size costs no disk, and reading it would cost the memory.
    fs::resize_file(file_, 2ULL * 1024 * 1024 * 1024);
    auto store = open();
    EXPECT_TRUE(store.all().empty());
    const fs::path aside = with_suffix(file_, ".corrupt-1");
    // The file is 2147483648 bytes, 128 times the limit of 16777216, which is 16 MiB.
    EXPECT_EQ(reports_, std::vector<std::string>{corrupt_report(
                            "2147483648 octets, au-delà des 16777216 qu'un fichier de réglages peut faire", aside)});
    EXPECT_EQ(fs::file_size(aside), 2ULL * 1024 * 1024 * 1024);
    store.set("Volume", 1);
    EXPECT_EQ(open().get("Volume"), 1);
}

TEST_F(FileSettingsStoreTest, ASymlinkedFileIsWrittenThroughToItsTarget) {
    const fs::path real_folder = folder_ / "ailleurs";
    fs::create_directories(real_folder);
    const fs::path real = real_folder / "vrai.json";
    write_file(real, "{\"AppendicectomieScore\": 2}");
    // The link's target is relative, so it resolves from the folder holding the link and not from
    // the working directory.
    fs::create_symlink("ailleurs/vrai.json", file_);

    auto store = open();
    EXPECT_EQ(store.get("AppendicectomieScore"), 2);
    store.set("Volume", 0);

    // Renaming a temporary file over the link itself would turn it into a regular file and leave
    // the target with its old content.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(read_file(real), "{\n  \"AppendicectomieScore\": 2,\n  \"Volume\": 0\n}\n");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(FileSettingsStoreTest, ASaveKeepsWhatAnotherGameSavedMeanwhile) {
    // Both stores open before there is a file, so neither reads the other's key at opening.
    auto first = open();
    auto second = open();
    first.set("AppendicectomieScore", 4);
    second.set("HernieInguinaleScore", 3);
    // The first store opened without HernieInguinaleScore. Writing only its own values here would
    // erase that key, so a save has to apply its change to what the file holds now.
    first.set("Volume", 0);
    EXPECT_EQ(open().all(), (std::map<std::string, std::int32_t>{
                                {"AppendicectomieScore", 4}, {"HernieInguinaleScore", 3}, {"Volume", 0}}));
    // A reset clears the whole file, the other game's scores too.
    second.delete_all();
    EXPECT_TRUE(open().all().empty());
}

// The number moves past names already taken, so a file set aside earlier is not overwritten.
TEST_F(FileSettingsStoreTest, EachCorruptFileGetsItsOwnName) {
    write_file(file_, "premier");
    { auto store = open(); }
    write_file(file_, "second");
    { auto store = open(); }

    EXPECT_EQ(read_file(with_suffix(file_, ".corrupt-1")), "premier");
    EXPECT_EQ(read_file(with_suffix(file_, ".corrupt-2")), "second");
    ASSERT_EQ(reports_.size(), 2U);
    EXPECT_EQ(reports_[1], corrupt_report("JSON invalide vers l'octet 1",
                                          with_suffix(file_, ".corrupt-2")));
}

TEST_F(FileSettingsStoreTest, TrailingNulBytesAreReportedAndWhatPrecedesThemIsRead) {
    // 41 bytes of object and line break plus 4 NULs make 45; the length is passed so that the NULs
    // are kept.
    write_file(file_, std::string("{\"Volume\": 1, \"AppendicectomieScore\": 3}\n\0\0\0\0", 45));
    auto store = open();
    EXPECT_TRUE(store.existed_at_open());
    EXPECT_EQ(store.get("AppendicectomieScore"), 3);
    // NULs alone after the object are tolerated; other text behind them makes the whole file
    // unreadable, as in TextAfterANul.
    EXPECT_EQ(reports_, std::vector<std::string>{"settings: " + file_.string() +
                                                 " se termine par 4 octets nuls, ignorés ; les réglages qui les "
                                                 "précèdent sont lus"});
    store.set("Volume", 0);
    EXPECT_EQ(read_file(file_), "{\n  \"AppendicectomieScore\": 3,\n  \"Volume\": 0\n}\n");
}

TEST_F(FileSettingsStoreTest, ValuesOutOfTheirRangeAreReportedByKeyAndKept) {
    write_file(file_, R"({"AppendicectomieScore": -1, "HernieInguinaleScore": 99, "OcclusionIntestinaleScore": 4,
                          "Volume": 7, "Autre": 1000})");
    // Both bounds belong to the range, so the 4 of OcclusionIntestinaleScore passes. A range whose
    // key is not in the file, as for StenoseDuPyloreScore, brings no report, nor does a key
    // without a range, such as Autre.
    const std::vector<SettingRange> ranges{{"AppendicectomieScore", 0, 4},
                                           {"HernieInguinaleScore", 0, 4},
                                           {"OcclusionIntestinaleScore", 0, 4},
                                           {"StenoseDuPyloreScore", 0, 4},
                                           {"Volume", 0, 1}};
    // Built directly because open() passes no ranges.
    FileSettingsStore store(file_, [this](const std::string& line) { reports_.push_back(line); }, ranges);
    const std::string at = "settings: " + file_.string() + " : « ";
    EXPECT_EQ(reports_, (std::vector<std::string>{
                            at + "AppendicectomieScore » vaut -1, hors de 0 à 4 ; valeur gardée telle quelle",
                            at + "HernieInguinaleScore » vaut 99, hors de 0 à 4 ; valeur gardée telle quelle",
                            at + "Volume » vaut 7, hors de 0 à 1 ; valeur gardée telle quelle"}));
    // Nothing is clamped: a caller of get() can receive -1 or 99 for a score declared as 0 to 4.
    EXPECT_EQ(store.get("AppendicectomieScore"), -1);
    EXPECT_EQ(store.get("HernieInguinaleScore"), 99);
    EXPECT_EQ(store.get("Volume"), 7);
    EXPECT_EQ(store.get("Autre"), 1000);
}

// A named pipe would block the start; a folder or a device must never be
// renamed aside or replaced by a regular file.
TEST_F(FileSettingsStoreTest, ANonRegularFileIsNeitherReadNorReplacedNorMovedAside) {
    // make puts the object at the path, type is what must still be there after the saves, and kind
    // is its wording in the report.
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        fs::file_type type;
        const char* kind;
    };
    const std::vector<Case> cases{
        {"named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, fs::file_type::fifo,
         "un tube nommé"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, fs::file_type::directory, "un dossier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the path for the next case; on the first pass there is nothing to remove.
        fs::remove_all(file_);
        reports_.clear();
        c.make(file_);
        ASSERT_EQ(not_a_settings_file(file_), file_.string() + " n'est pas un fichier ordinaire mais " + c.kind);

        auto store = open();
        store.set("Volume", 1);
        store.delete_all();
        // Set after the reset, so the value read next has to come from memory.
        store.set("AmygdalectomieScore", 2);
        EXPECT_EQ(store.get("AmygdalectomieScore"), 2);
        // Asking for the type doesn't open the path, so the pipe can't block the test here.
        EXPECT_EQ(fs::symlink_status(file_).type(), c.type);
        EXPECT_FALSE(fs::exists(with_suffix(file_, ".corrupt-1")));
        // One line covers the opening and three changes; it is not repeated at each save.
        EXPECT_EQ(reports_, std::vector<std::string>{"settings: " + file_.string() +
                                                     " n'est pas un fichier ordinaire mais " + c.kind +
                                                     " ; il n'est ni lu ni remplacé, les réglages restent en mémoire "
                                                     "jusqu'à la fermeture du jeu"});
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(folder_)) entries.push_back(entry.path());
        EXPECT_EQ(entries, std::vector<fs::path>{file_});
    }
    fs::remove_all(file_);
    // An absent path is no obstacle, so a first launch is not mistaken for this case.
    EXPECT_EQ(not_a_settings_file(file_), std::nullopt);
}

// A writer killed between creating its temporary file and renaming it leaves
// the file behind; the next start clears it, but not one a live writer holds.
TEST_F(FileSettingsStoreTest, TemporaryFilesOfKilledWritersAreClearedAtOpen) {
    write_file(file_, "{\"Volume\": 1}");
    // Three similar names: the first has no holder, the second is locked below, and the third
    // belongs to another settings file in the same folder.
    const fs::path killed = with_suffix(file_, ".tmp-4242-7");
    const fs::path busy = with_suffix(file_, ".tmp-4343-1");
    const fs::path other = folder_ / "autre.json.tmp-4242-7";
    write_file(killed, "{\"Vol");
    write_file(busy, "{\"Volume\": 0");
    write_file(other, "{}");
    // A flock lock belongs to this open of the file, so it counts against a second open even
    // within the same process, where an fcntl record lock would not.
    const int held = ::open(busy.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    auto store = open();
    EXPECT_EQ(store.get("Volume"), 1);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(other));
    ::close(held);
    EXPECT_TRUE(reports_.empty());
}

} // namespace
} // namespace pediachir
