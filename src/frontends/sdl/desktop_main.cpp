// pediachir: the desktop game, in an SDL window.
#include "assets_folder.hpp"
#include "desktop_game.hpp"
#include "settings_location.hpp"
#include "stderr_log.hpp"

#include <SDL.h>

#include <iostream>
#include <string_view>
#include <vector>

using namespace pediachir;

namespace {
// The same status as a script that cannot be read or played; 1 is for a game that cannot start.
constexpr int status_bad_option = 2;

std::filesystem::path program_folder() {
    // SDL hands over a string the caller must free, so it is copied into the path first. With no
    // answer the path is empty, and locate_assets then skips both places relative to the program.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const CommandLine command = parse_command_line(args);
    switch (command.action) {
    case CommandLine::Action::Reject:
        std::cerr << "pediachir: " << command.error << '\n';
        return status_bad_option;
    case CommandLine::Action::ShowHelp:
        // Shows the paths worked out from this process's environment, whatever --settings says.
        std::cout << desktop_usage << "Réglages et scores : " << state_settings_file(process_environment()).string()
                  << "\nPaquets de contenu : " << packs_folder(process_environment()).string() << '\n';
        return 0;
    case CommandLine::Action::ShowVersion:
        std::cout << "pediachir " << PEDIACHIR_VERSION << '\n';
        return 0;
    case CommandLine::Action::Run:
        break;
    }
    // Reached for Run alone: help, version and a rejected line have already returned, before any
    // window opens.
    StderrLog log(command.options.debug ? StderrLog::Debug::Shown : StderrLog::Debug::Hidden);
    const DesktopSetup setup{command.options, locate_assets(command.options.assets, program_folder(),
                                                                PEDIACHIR_ASSETS_FROM_PROGRAM, PEDIACHIR_INSTALLED_ASSETS)};
    return run_desktop_game(setup, log);
}
