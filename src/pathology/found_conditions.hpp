#pragma once

#include "pathology_sheet.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pediachir {

// One sheet of assets/pathologies/: a condition, or a scene that asks another
// condition's quiz in another form. A sheet that does not read keeps its
// condition out of play and no other: what could still be read of it names
// its scene and its controller, so that the scene says why it cannot open
// and the home screen shows its button disabled.
struct FoundCondition {
    std::string pathologie;                       // the file's name: "Appendicectomie"
    std::shared_ptr<const PathologySheet> sheet;  // null when the sheet does not read
    std::string error;                            // why not, naming the file, the entry and the line
    std::string scene;                            // from the sheet, or what a broken one still says
    std::string controller_class;
    HomeEntry home;                               // likewise; a broken sheet's title is its file's name

    [[nodiscard]] bool playable() const { return sheet != nullptr; }
};

// Every sheet found, in the order of the home screen: by « rang », then by name.
struct FoundConditions {
    std::vector<FoundCondition> all;

    [[nodiscard]] const FoundCondition* find(std::string_view pathologie) const;
};

// Reads every assets/pathologies/*.json; never throws for a sheet's content.
std::shared_ptr<const FoundConditions> find_conditions(const std::filesystem::path& assets);

} // namespace pediachir
