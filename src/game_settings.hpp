#pragma once

#include "pathology/found_conditions.hpp"
#include "engine/settings_store.hpp"

#include <vector>

namespace pediachir {

// The values the game itself stores: each condition's score from 0 to 4,
// the volume 0 or 1. A settings file holding others is told about when it
// is opened. A sheet that does not read still names its score, so that the
// score is kept as it is.
std::vector<SettingRange> game_setting_ranges(const FoundConditions& conditions);

} // namespace pediachir
