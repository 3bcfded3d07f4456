// Start-up time of the desktop game against a bare SDL2 window, in one run
// on one display: from launching the program to its first presented frame.
//   desktop_startup_bench PROBE.so RUNS BARE_PROGRAM -- GAME [ARGS...]
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from the launch to the first present; negative on failure.
double time_to_first_present(const std::vector<std::string>& command, const std::string& probe) {
    const std::string stamp_file = "/tmp/pediachir-first-present-" + std::to_string(monotonic_ns());
    std::vector<std::string> env_strings{"LD_PRELOAD=" + probe, "FIRST_PRESENT_FILE=" + stamp_file};
    for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
    std::vector<char*> env, argv;
    for (auto& s : env_strings) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> args = command;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    const long long start = monotonic_ns();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    long long presented = 0;
    std::ifstream(stamp_file) >> presented;
    std::remove(stamp_file.c_str());
    return presented > 0 ? static_cast<double>(presented - start) / 1e6 : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto dashes = std::find(args.begin(), args.end(), "--");
    if (args.size() < 5 || dashes != args.begin() + 3 || dashes + 1 == args.end()) {
        std::cerr << "usage: desktop_startup_bench PROBE.so RUNS BARE_PROGRAM -- GAME [ARGS...]\n";
        return 2;
    }
    const std::string probe = args[0];
    const int runs = std::max(1, std::stoi(args[1]));
    const std::vector<std::string> bare{args[2]};
    const std::vector<std::string> game(dashes + 1, args.end());

    std::vector<double> bare_ms, game_ms;
    // Alternated, so that a slower moment of the machine weighs on both.
    for (int i = 0; i < runs; ++i) {
        bare_ms.push_back(time_to_first_present(bare, probe));
        game_ms.push_back(time_to_first_present(game, probe));
        if (bare_ms.back() < 0 || game_ms.back() < 0) {
            std::cerr << "a run did not present a frame\n";
            return 1;
        }
    }
    const double b = median(bare_ms), g = median(game_ms);
    std::printf("first presented frame, median of %d runs: bare SDL2 %.1f ms, pediachir %.1f ms, ratio %.2f (target <= 2)\n",
                runs, b, g, g / b);
    return 0;
}
