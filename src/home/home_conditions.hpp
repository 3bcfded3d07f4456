#pragma once

#include "pathology/found_conditions.hpp"
#include "engine/types.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pediachir {

// One condition as the home screen sees it: its button (name, text, icon,
// the operation it calls, the scene it opens), where its score is stored,
// and what the summary viewer shows for it. Read from the condition's sheet;
// a sheet that does not read gives a disabled button and says why.
struct HomeCondition {
    std::string pathologie;
    std::string score_key;
    std::string anchor_button;
    std::string label;
    std::string icon;
    std::string loader;  // the home controller's operation bound to the button
    std::string scene;
    std::string summary_picture;
    std::string title;
    std::optional<Position> beacon;
    std::optional<std::string> broken;  // the sheet's error, naming file, entry and line

    [[nodiscard]] bool playable() const { return !broken; }
};

// A scene that asks a condition's quiz in another form: a small control
// beside that condition's button.
struct HomeVariant {
    std::string of;  // the condition's pathologie
    std::string button, label, loader, scene;
    std::optional<std::string> broken;
};

// The conditions found, in the order the home screen places them.
std::vector<HomeCondition> home_conditions(const FoundConditions& found);
std::vector<HomeVariant> home_variants(const FoundConditions& found);

// What a page hosting the game is told, to grade every condition there is:
// [{"key": "AppendicectomieScore", "title": "Appendicectomie"}, …] in JSON.
std::string conditions_for_page(const FoundConditions& found);

// The same, read afresh from the sheets under `assets`.
std::vector<HomeCondition> read_home_conditions(const std::filesystem::path& assets);

// Named after its condition in test reports and diagnostics.
inline void PrintTo(const HomeCondition& c, std::ostream* out) { *out << c.pathologie; }

} // namespace pediachir
