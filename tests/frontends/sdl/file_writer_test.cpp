#include "frontends/sdl/file_writer.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace pediachir {
namespace {

namespace fs = std::filesystem;

class FileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("pediachir-writer-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
    std::vector<unsigned char> bytes_ = std::vector<unsigned char>(100000, 0x5a);
};

TEST_F(FileWriter, WritesTheWholeContent) {
    const fs::path file = folder_ / "capture.png";
    ASSERT_EQ(write_whole_file(file, bytes_), std::nullopt);
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(back, bytes_);
}

TEST_F(FileWriter, AFileThatCannotBeOpenedIsTold) {
    std::ofstream(folder_ / "fichier") << "";
    EXPECT_EQ(write_whole_file(folder_ / "fichier" / "capture.png", bytes_), std::generic_category().message(ENOTDIR));
}

// A disk that fills up during the write, stood in for by a file-size limit
// in a child process: the error must come back, not a silent success.
TEST_F(FileWriter, AWriteThatFailsPartWayIsTold) {
    const fs::path file = folder_ / "capture.png";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto why = write_whole_file(file, bytes_);
        ::_exit(why == std::generic_category().message(EFBIG) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not reported";
    // Nothing cut off is left for a viewer to take for the capture.
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace pediachir
