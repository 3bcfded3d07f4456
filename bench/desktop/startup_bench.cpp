// Start-up time of the desktop game against bare SDL2 programs (a window, a
// window showing one picture), in one run on one display: from launching the
// program to its first presented frame.
//   desktop_startup_bench PROBE.so RUNS BARE [ARGS...] [-- BARE [ARGS...]]... -- GAME [ARGS...]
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
    // The commands between the "--": the bare programs, then the game last.
    std::vector<std::vector<std::string>> commands(1);
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--") commands.emplace_back();
        else commands.back().push_back(args[i]);
    }
    if (args.size() < 5 || commands.size() < 2 ||
        std::any_of(commands.begin(), commands.end(), [](const auto& c) { return c.empty(); })) {
        std::cerr << "usage: desktop_startup_bench PROBE.so RUNS BARE [ARGS...] [-- BARE [ARGS...]]... -- GAME [ARGS...]\n";
        return 2;
    }
    const std::string probe = args[0];
    const int runs = std::max(1, std::stoi(args[1]));

    std::vector<std::vector<double>> ms(commands.size());
    // Alternated, so that a slower moment of the machine weighs on every program.
    for (int i = 0; i < runs; ++i)
        for (std::size_t c = 0; c < commands.size(); ++c) {
            ms[c].push_back(time_to_first_present(commands[c], probe));
            if (ms[c].back() < 0) {
                std::cerr << "a run of " << commands[c].front() << " did not present a frame\n";
                return 1;
            }
        }
    const double game = median(ms.back());
    std::printf("first presented frame, median of %d runs: %s %.1f ms\n", runs, commands.back().front().c_str(), game);
    for (std::size_t c = 0; c + 1 < commands.size(); ++c) {
        const double bare = median(ms[c]);
        std::printf("  against %s: %.1f ms, ratio %.2f\n", commands[c].front().c_str(), bare, game / bare);
    }
    return 0;
}
