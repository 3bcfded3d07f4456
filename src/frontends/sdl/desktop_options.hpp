#pragma once

#include "engine/platform_services.hpp"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// Whether the game's announcements are also said by a voice (speech-dispatcher).
enum class ReadAloudMode { Off, On };

// Whether what blinks (the next step button) holds still instead.
enum class MotionWish { Full, Reduced };

// What the learner (or a test) asked for on the command line.
struct DesktopOptions {
    std::optional<std::string> scene;  // the first scene; chosen from the settings when absent
    std::optional<std::filesystem::path> settings_file;
    DisplayMode display_mode{DisplayMode::Windowed};
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> assets;
    std::vector<std::filesystem::path> packs;  // laid over the game's data in this order, after the packs folder's
    std::optional<std::string> renderer;  // an SDL renderer's name; chosen from the machine when absent
    bool debug{false};  // the log's lines that follow the play go to the standard error too
    ReadAloudMode read_aloud{ReadAloudMode::Off};
    MotionWish motion{MotionWish::Full};
};

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Reject };
    Action action{Action::Run};
    DesktopOptions options;
    std::string error;  // one line, for Reject
};

// `args` excludes the program name.
CommandLine parse_command_line(std::span<const std::string_view> args);

extern const char* const desktop_usage;

} // namespace pediachir
