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

// Scenes that ask a catalogue condition's quiz in another form. They have no
// row of their own on the home screen: a small control beside their
// condition's button opens them, and they store that condition's score.
inline constexpr std::array<CatalogueEntry, 1> variant_scenes{{
    {"Appendicite", "Script_SceneAppendicectomieold", "loadSceneAppendicectomieoldAccueil"},
}};

} // namespace pediachir
