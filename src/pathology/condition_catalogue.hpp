#pragma once

#include <array>
#include <string_view>

namespace pediachir {

// The conditions of the game, in the order of the home screen. Everything
// else about a condition is in its sheet, assets/pathologies/<pathologie>.json;
// the loader is the home controller's operation that its button is bound to.
struct CatalogueEntry {
    std::string_view pathologie;
    std::string_view controller_class;
    std::string_view home_loader;
};

inline constexpr std::array<CatalogueEntry, 7> condition_catalogue{{
    {"Appendicectomie", "Script_SceneAppendicectomie", "loadSceneAppendicectomieAccueil"},
    {"HernieInguinale", "Script_SceneHernieInguinale", "loadSceneHernieinguinaleAccueil"},
    {"InvaginationIntestinale", "Script_SceneInvaginationIntestinale", "loadSceneInvaginationIntestinaleAccueil"},
    {"OcclusionIntestinale", "Script_SceneOcclusionIntestinale", "loadSceneOcclusionIntestinaleAccueil"},
    {"StenoseDuPylore", "Script_SceneStenoseDuPylore", "loadSceneStenoseDuPylore"},
    {"Amygdalectomie", "Script_SceneAmygdalectomie", "loadSceneAmygdalectomie"},
    {"Adenoidectomie", "Script_SceneAdenoidectomie", "loadSceneAdenoidectomie"},
}};

} // namespace pediachir
