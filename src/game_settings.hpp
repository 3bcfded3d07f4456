#pragma once

#include "engine/settings_store.hpp"

#include <filesystem>
#include <vector>

namespace pediachir {

// The values the game itself stores: each condition's score from 0 to 4,
// the volume 0 or 1. A settings file holding others is told about when it
// is opened. The conditions come from their sheets under `assets`.
std::vector<SettingRange> game_setting_ranges(const std::filesystem::path& assets);

} // namespace pediachir
