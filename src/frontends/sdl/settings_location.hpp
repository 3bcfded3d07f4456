#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pediachir {

// The environment variables that place the settings, as read at start.
struct SettingsEnvironment {
    std::optional<std::string> xdg_state_home, xdg_data_home, home;
};

// HOME and the XDG base directories of this process.
SettingsEnvironment process_environment();

// Where the settings file lives. The scores are state, not configuration:
// $XDG_STATE_HOME/pediachir/settings.json, ~/.local/state/… by default.
// Empty when neither variable gives an absolute folder.
std::filesystem::path state_settings_file(const SettingsEnvironment& env);

// Where versions before this one kept it (SDL's preference folder):
// $XDG_DATA_HOME/Salvoria/PediaChir/settings.json, ~/.local/share/… by default.
std::filesystem::path former_settings_file(const SettingsEnvironment& env);

// Where the learner's content packs are: they are data the learner adds,
// so under XDG_DATA_HOME: $XDG_DATA_HOME/pediachir/packs/, ~/.local/share/…
// by default. Empty when neither variable gives an absolute folder.
std::filesystem::path packs_folder(const SettingsEnvironment& env);

// Moves a file of the former place to the new one, once: only when the new
// place has none. The line to log, when there is something to say; a move
// that fails leaves the former file where it was, and says so.
std::optional<std::string> move_former_settings(const std::filesystem::path& former, const std::filesystem::path& now);

} // namespace pediachir
