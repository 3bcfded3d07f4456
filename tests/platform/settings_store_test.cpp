/*
 * Checks a store of named 32-bit integers kept in a JSON file, working on real files in a
 * temporary folder. Most tests write through one store and then open another on the same path, so
 * that what is read back has to come from the disk. The others prepare a damaged, half-written or
 * unreachable file first and look at what the store does with it. Problems arrive as lines through
 * a callback, which the fixture collects, so an empty list means that nothing was reported.
 */
#include "platform/settings_store.hpp"

#include <gtest/gtest.h>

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

// Binary mode keeps the bytes exactly as stored, line ends included. A file that cannot be opened
// reads as an empty string.
std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The += of a path adds text without a separator, giving settings.json.tmp; the / operator would
// name an entry inside settings.json instead.
fs::path with_suffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The folder exists before each test but settings.json does not, so a first open finds no file.
// Stores report through a callback that holds the fixture's address, so they must not outlive the
// test.
class FileSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = fs::temp_directory_path() /
                  ("pediachir-settings-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        fs::create_directories(folder_);
        file_ = folder_ / "settings.json";
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    FileSettingsStore open() { return open(file_); }

    FileSettingsStore open(const fs::path& file) {
        return FileSettingsStore(file, [this](const std::string& line) { reports_.push_back(line); });
    }

    std::string corrupt_report(const std::string& reason, const fs::path& aside) const {
        return "settings: fichier de réglages illisible " + file_.string() + " (" + reason +
               "), mis de côté sous " + aside.string() + " ; le jeu repart avec des réglages vides";
    }

    fs::path folder_;
    fs::path file_;
    std::vector<std::string> reports_;
};

TEST_F(FileSettingsStoreTest, ValuesSurviveAReopenInPrettyPrintedJson) {
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    {
        // The block ends this store's life before the file is opened again, so the second store
        // cannot share anything with it in memory.
        auto store = open();
        EXPECT_FALSE(store.existed_at_open());
        store.set("Volume", 1);
        store.set("AppendicectomieScore", 4);
        store.set("StenoseDuPylore-Sténose", -7);
        store.set("Plus", highest);
        store.set("Moins", lowest);
        store.set("Volume", 3); // overwrites
    }
    auto reopened = open();
    EXPECT_TRUE(reopened.existed_at_open());
    const std::map<std::string, std::int32_t> expected{{"AppendicectomieScore", 4},
                                                       {"Moins", lowest},
                                                       {"Plus", highest},
                                                       {"StenoseDuPylore-Sténose", -7},
                                                       {"Volume", 3}};
    EXPECT_EQ(reopened.all(), expected);
    EXPECT_EQ(reopened.get("Volume"), 3);
    // Fixes the file's exact form: keys sorted and not in the order they were set, two spaces of
    // indent, accents written as they are, and a final line break.
    EXPECT_EQ(read_file(file_), "{\n"
                                "  \"AppendicectomieScore\": 4,\n"
                                "  \"Moins\": -2147483648,\n"
                                "  \"Plus\": 2147483647,\n"
                                "  \"StenoseDuPylore-Sténose\": -7,\n"
                                "  \"Volume\": 3\n"
                                "}\n");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(FileSettingsStoreTest, AbsentKeyReadsZero) {
    auto store = open();
    EXPECT_FALSE(store.has("HernieInguinaleScore"));
    EXPECT_EQ(store.get("HernieInguinaleScore"), 0);

    // A stored 0 and an absent key both read as 0; only has() tells them apart.
    store.set("HernieInguinaleScore", 0);
    EXPECT_TRUE(store.has("HernieInguinaleScore"));
    EXPECT_FALSE(store.has("AmygdalectomieScore"));
}

TEST_F(FileSettingsStoreTest, DeleteAllLeavesAnEmptyObjectOnDisk) {
    {
        auto store = open();
        store.set("Volume", 2);
        store.set("AdenoidectomieScore", 3);
        // Deleting everything empties the file but does not remove it, so the next open still
        // counts it as existing.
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
    const fs::path nested = folder_ / "PediaChir" / "profil" / "settings.json";
    {
        auto store = open(nested);
        store.set("Volume", 5);
        store.set("InvaginationIntestinaleScore", 2);
    }
    EXPECT_FALSE(fs::exists(with_suffix(nested, ".tmp")));
    std::vector<fs::path> entries;
    // Listing the whole folder also catches a leftover under some name other than .tmp.
    for (const auto& entry : fs::directory_iterator(nested.parent_path())) {
        entries.push_back(entry.path());
    }
    EXPECT_EQ(entries, std::vector<fs::path>{nested});
    EXPECT_EQ(open(nested).get("Volume"), 5);
}

TEST_F(FileSettingsStoreTest, StaleTemporaryFileFromACrashIsIgnored) {
    write_file(file_, "{\"OcclusionIntestinaleScore\": 4}");
    // A temporary file cut off in the middle of a key, as an interrupted write would leave it. The
    // complete settings.json must win, and the next set() must leave no .tmp behind.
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
    ASSERT_TRUE(reports_.empty());

    store.set("Volume", 4);
    // The failed write costs only the copy on disk: the store still answers with the new value,
    // and one set() gives one report.
    EXPECT_EQ(store.get("Volume"), 4);
    ASSERT_EQ(reports_.size(), 1U);
    // Only the start of the line is compared; the reason after the parenthesis is left open.
    EXPECT_EQ(reports_[0].rfind("settings: impossible d'enregistrer les réglages dans " +
                                    blocked.string() + " (",
                                0),
              0U)
        << reports_[0];
}

struct CorruptCase {
    const char* name;
    std::string content;
    std::string reason;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class CorruptSettingsTest : public FileSettingsStoreTest,
                            public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettingsTest, FileIsKeptAsideAndTheStoreStartsEmpty) {
    const CorruptCase& bad = GetParam();
    write_file(file_, bad.content);
    const fs::path aside = with_suffix(file_, ".corrupt-1");

    auto store = open();

    EXPECT_FALSE(store.existed_at_open());
    EXPECT_TRUE(store.all().empty());
    // The bad file is moved and not copied: its bytes are now under .corrupt-1, and settings.json
    // is free for the next write.
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(read_file(aside), bad.content);
    EXPECT_EQ(reports_, std::vector<std::string>{corrupt_report(bad.reason, aside)});

    store.set("Volume", 2);
    EXPECT_EQ(read_file(aside), bad.content);
    // The first store is still alive here, so set() itself must have written the file, without
    // waiting for the store to be destroyed.
    EXPECT_EQ(open().get("Volume"), 2);
}

// Byte positions count from 1. The truncated text has 28 bytes, so its error is at 29, just past
// the end; in the trailing-garbage case the object closes at byte 13, a space follows, and the
// second brace is byte 15. The last two rows are one step outside the 32-bit range, whose two ends
// the reopen test stores and reads back.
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
        CorruptCase{"StringValue", "{\"Volume\": \"3\"}",
                    "la valeur de « Volume » n'est pas un nombre entier"},
        CorruptCase{"FractionValue", "{\"Volume\": 1, \"Zoom\": 1.5}",
                    "la valeur de « Zoom » n'est pas un nombre entier"},
        CorruptCase{"NestedObject", "{\"Volume\": {\"Niveau\": 1}}",
                    "la valeur de « Volume » n'est pas un nombre entier"},
        CorruptCase{"OverInt32Max", "{\"Volume\": 2147483648}",
                    "la valeur de « Volume » dépasse les entiers 32 bits"},
        CorruptCase{"UnderInt32Min", "{\"Volume\": -2147483649}",
                    "la valeur de « Volume » dépasse les entiers 32 bits"}),
    [](const ::testing::TestParamInfo<CorruptCase>& param_info) { return std::string(param_info.param.name); });

// Opening is enough to move a bad file aside. The first takes .corrupt-1; the second finds that
// name in use and takes .corrupt-2, so the earlier contents are kept.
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

} // namespace
} // namespace pediachir
