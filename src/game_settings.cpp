#include "game_settings.hpp"

#include "home/home_conditions.hpp"

#include <stdexcept>

namespace pediachir {

std::vector<SettingRange> game_setting_ranges(const std::filesystem::path& assets) {
    std::vector<SettingRange> ranges{{"Volume", 0, 1}};
    try {
        for (const HomeCondition& condition : read_home_conditions(assets)) ranges.push_back({condition.score_key, 0, 4});
    } catch (const std::runtime_error&) {
        // The home scene reports unreadable sheets when it loads; the scores go unchecked until then.
    }
    return ranges;
}

} // namespace pediachir
