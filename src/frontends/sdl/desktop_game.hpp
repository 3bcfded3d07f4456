#pragma once

#include "desktop_options.hpp"
#include "engine/log.hpp"

#include <filesystem>

namespace pediachir {

struct DesktopSetup {
    DesktopOptions options;
    std::filesystem::path assets;
};

// Opens the window and runs the game until the learner quits, the script
// and its screenshot are done, or something fails. Returns the exit status:
// 0, 1 when the game cannot start (a one-line reason on the standard error),
// 2 for a script that cannot be read or played.
int run_desktop_game(const DesktopSetup& setup, Log& log);

} // namespace pediachir
