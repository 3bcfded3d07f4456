/*
 * Works out the settings and packs paths from a snapshot of the environment, and moves a settings
 * file from the former path to the new one. The path functions read nothing but their argument, so
 * process_environment is called first and its result passed to them. An empty path means that no
 * usable base folder was found, and move_former_settings accepts one as the former place.
 */
#include "settings_location.hpp"

#include <cstdlib>
#include <system_error>

namespace pediachir {

namespace {

// The XDG base directories count only when absolute; else HOME's default.
std::filesystem::path base_folder(const std::optional<std::string>& variable, const std::optional<std::string>& home,
                                  const char* default_below_home) {
    // A relative value counts as unset: XDG_STATE_HOME "state" with HOME "/home/a" gives
    // "/home/a/.local/state".
    if (variable && !variable->empty() && std::filesystem::path(*variable).is_absolute()) return *variable;
    if (home && !home->empty() && std::filesystem::path(*home).is_absolute())
        return std::filesystem::path(*home) / default_below_home;
    return {};
}

} // namespace

SettingsEnvironment process_environment() {
    auto variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    return {variable("XDG_STATE_HOME"), variable("XDG_DATA_HOME"), variable("HOME")};
}

std::filesystem::path state_settings_file(const SettingsEnvironment& env) {
    const auto base = base_folder(env.xdg_state_home, env.home, ".local/state");
    // An empty base stays empty: appending to it would give a path relative to the working
    // directory.
    return base.empty() ? base : base / "pediachir" / "settings.json";
}

std::filesystem::path former_settings_file(const SettingsEnvironment& env) {
    const auto base = base_folder(env.xdg_data_home, env.home, ".local/share");
    return base.empty() ? base : base / "Salvoria" / "PediaChir" / "settings.json";
}

std::filesystem::path packs_folder(const SettingsEnvironment& env) {
    const auto base = base_folder(env.xdg_data_home, env.home, ".local/share");
    return base.empty() ? base : base / "pediachir" / "packs";
}

std::optional<std::string> move_former_settings(const std::filesystem::path& former, const std::filesystem::path& now) {
    std::error_code error;
    if (former.empty() || !std::filesystem::is_regular_file(former, error)) return std::nullopt;
    // On POSIX, rename would replace a file already there, so the new place wins. It also wins in
    // doubt: when its presence cannot be checked, nothing moves.
    if (std::filesystem::exists(now, error) || error) return std::nullopt;
    std::filesystem::create_directories(now.parent_path(), error);
    if (!error) std::filesystem::rename(former, now, error);
    if (error && error == std::errc::cross_device_link) {
        // Another file system: a copy, then the former file goes.
        error.clear();
        std::filesystem::copy_file(former, now, error);
        // Removed only after the copy has succeeded, so a failed copy loses nothing.
        if (!error) std::filesystem::remove(former, error);
    }
    if (error)
        return "réglages laissés dans " + former.string() + " : déplacement vers " + now.string() + " impossible (" +
               error.message() + ")";
    return "réglages déplacés de " + former.string() + " vers " + now.string();
}

} // namespace pediachir
