/*
 * Derives the ranges from the home screen's rows, so a condition without a row, such as a variant,
 * adds none.
 */
#include "game_settings.hpp"

#include "home/home_conditions.hpp"

namespace pediachir {

std::vector<SettingRange> game_setting_ranges(const FoundConditions& conditions) {
    std::vector<SettingRange> ranges{{"Volume", 0, 1}};
    for (const HomeCondition& condition : home_conditions(conditions)) ranges.push_back({condition.score_key, 0, 4});
    return ranges;
}

} // namespace pediachir
