// Saving the settings while being killed, or while another copy of the game
// saves to the same file: whoever reads the file, at any moment, finds one
// complete save, never a mix, a truncation or nothing.
#include "engine/settings_store.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace pediachir {
namespace {

namespace fs = std::filesystem;

// Enough keys that one save is tens of kilobytes, written in several pieces.
constexpr int filler_keys = 2000;

std::string filler_key(int i) { return "Remplissage" + std::to_string(i); }

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one complete save holds: every filler key with its value, the
// writer's number and its round. Empty when the text is anything else.
struct Save {
    int writer{-1};
    int round{-1};
};

std::optional<Save> complete_save(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || doc.size() != filler_keys + 2 || !doc.contains("Ecrivain") || !doc.contains("Tour"))
        return std::nullopt;
    for (int i = 0; i < filler_keys; ++i)
        if (doc.value(filler_key(i), -1) != i) return std::nullopt;
    return Save{doc["Ecrivain"].get<int>(), doc["Tour"].get<int>()};
}

// Runs in a child process: opens the store, then saves round after round
// until `rounds` (or for ever). Exits 1 on any report of the store.
[[noreturn]] void writer(const fs::path& file, int number, int rounds) {
    bool reported = false;
    FileSettingsStore store(file, [&](const std::string&) { reported = true; });
    store.set("Ecrivain", number);
    for (int round = 1; rounds == 0 || round <= rounds; ++round) store.set("Tour", round);
    ::_exit(reported ? 1 : 0);
}

// Runs in a child process: one key of its own per round, as a quiz saves the
// score of its own condition. Exits 1 on any report of the store.
[[noreturn]] void own_keys_writer(const fs::path& file, int number, int rounds) {
    bool reported = false;
    FileSettingsStore store(file, [&](const std::string&) { reported = true; });
    for (int round = 1; round <= rounds; ++round)
        store.set("Ecrivain" + std::to_string(number) + "Tour" + std::to_string(round), round);
    ::_exit(reported ? 1 : 0);
}

pid_t start_writer(const fs::path& file, int number, int rounds) {
    const pid_t pid = ::fork();
    if (pid == 0) writer(file, number, rounds);
    return pid;
}

class SettingsDurability : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("pediachir-durability-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
        file_ = folder_ / "settings.json";
        FileSettingsStore first(file_, {});
        for (int i = 0; i < filler_keys; ++i) first.set(filler_key(i), i);
        first.set("Ecrivain", 0);
        first.set("Tour", 0);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Reads the file `times` times while writers run; each read must be one complete save.
    void read_while_writing(int times) {
        for (int i = 0; i < times; ++i) {
            const std::string text = read_file(file_);
            ASSERT_TRUE(complete_save(text).has_value()) << "lu pendant l'écriture : " << text.substr(0, 200);
        }
    }

    std::vector<fs::path> leftovers() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path() != file_) out.push_back(entry.path());
        return out;
    }

    fs::path folder_;
    fs::path file_;
    std::mt19937 random_{20261223};
};

TEST_F(SettingsDurability, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewSave) {
    int last_round = 0;
    for (int kill = 0; kill < 300; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid = start_writer(file_, 1, 0);
        ASSERT_GT(pid, 0);
        // The moment of the kill: after a random number of reads, each a check too.
        read_while_writing(std::uniform_int_distribution<int>(0, 6)(random_));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        const auto save = complete_save(read_file(file_));
        ASSERT_TRUE(save.has_value()) << read_file(file_).substr(0, 200);
        // Each writer starts from what the last one left and counts from 1.
        if (save->writer == 1) last_round = save->round;
        EXPECT_GE(save->round, 0);
    }
    // The next start clears what the killed writers left half-written.
    FileSettingsStore after(file_, {});
    EXPECT_EQ(after.get("Tour"), last_round);
    EXPECT_EQ(leftovers(), std::vector<fs::path>{});
}

TEST_F(SettingsDurability, TwoWritersAtOnceNeverMixTheirSavesAndTheLastCompleteOneWins) {
    constexpr int rounds = 150;
    const pid_t first = start_writer(file_, 1, rounds);
    const pid_t second = start_writer(file_, 2, rounds);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    int running = 2;
    while (running > 0) {
        read_while_writing(1);
        for (pid_t pid : {first, second}) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                --running;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "un écrivain a signalé une erreur";
            }
        }
        if (HasFatalFailure()) {
            ::kill(first, SIGKILL);
            ::kill(second, SIGKILL);
            return;
        }
    }
    const auto save = complete_save(read_file(file_));
    ASSERT_TRUE(save.has_value());
    EXPECT_TRUE(save->writer == 1 || save->writer == 2);
    EXPECT_EQ(save->round, rounds);
    EXPECT_EQ(leftovers(), std::vector<fs::path>{});

    // And killed together at random moments.
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t a = start_writer(file_, 1, 0), b = start_writer(file_, 2, 0);
        read_while_writing(std::uniform_int_distribution<int>(0, 6)(random_));
        ::kill(a, SIGKILL);
        ::kill(b, SIGKILL);
        ::waitpid(a, nullptr, 0);
        ::waitpid(b, nullptr, 0);
        ASSERT_TRUE(complete_save(read_file(file_)).has_value());
    }
}

// Each save writes its own change over what is stored now: no writer's key
// is lost to another's save of its older copy.
TEST_F(SettingsDurability, EightWritersAtOnceLoseNoKey) {
    constexpr int writers = 8, rounds = 20;
    std::vector<pid_t> pids;
    for (int n = 1; n <= writers; ++n) {
        const pid_t pid = ::fork();
        if (pid == 0) own_keys_writer(file_, n, rounds);
        ASSERT_GT(pid, 0);
        pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "un écrivain a signalé une erreur";
    }
    FileSettingsStore after(file_, {});
    std::vector<std::string> missing;
    for (int n = 1; n <= writers; ++n)
        for (int round = 1; round <= rounds; ++round) {
            const std::string key = "Ecrivain" + std::to_string(n) + "Tour" + std::to_string(round);
            if (after.get(key) != round) missing.push_back(key);
        }
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(after.get(filler_key(filler_keys - 1)), filler_keys - 1);
    EXPECT_EQ(leftovers(), std::vector<fs::path>{});
}

} // namespace
} // namespace pediachir
