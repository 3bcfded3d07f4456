#pragma once

#include "platform/types.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace pediachir {

// One condition as the home screen sees it: where its score is stored, the
// button its post-it sits beside, the scene its button opens, and what the
// summary viewer shows for it.
struct HomeCondition {
    std::string_view score_key;
    std::string_view anchor_button;
    std::string_view loader;
    std::string_view scene;
    std::string_view summary_picture;
    std::string_view title;
    std::optional<Position> beacon;
};

// In the order the home screen places the post-its. The inguinal hernia's
// scene is spelt with a lower-case "i", unlike its score key.
inline constexpr std::array<HomeCondition, 7> home_conditions{{
    {"AppendicectomieScore", "Button1", "loadSceneAppendicectomieAccueil", "AppendicectomieAccueil",
     "Résumer/Appendicite-Résumer", "Appendicectomie", Position{70, 140, 0}},
    {"HernieInguinaleScore", "Button2", "loadSceneHernieinguinaleAccueil", "HernieinguinaleAccueil",
     "Résumer/HernieInguinale-Résumer", "Hernie Inguinale", std::nullopt},
    {"InvaginationIntestinaleScore", "Button3", "loadSceneInvaginationIntestinaleAccueil", "InvaginationIntestinaleAccueil",
     "Résumer/InvaginationIntestinale-Résumer", "Invagination Intestinale aiguë", Position{70, 140, 0}},
    {"OcclusionIntestinaleScore", "Button4", "loadSceneOcclusionIntestinaleAccueil", "OcclusionIntestinaleAccueil",
     "Résumer/OcclusionIntestinale-Résumer", "Occlusion Intestinale aiguë", Position{376, -186, 0}},
    {"StenoseDuPyloreScore", "Button5", "loadSceneStenoseDuPylore", "StenoseDuPyloreAccueil",
     "Résumer/StenoseDuPylore-Résumer", "Stenose Du Pylore", Position{125, -160, 0}},
    {"AmygdalectomieScore", "Button6", "loadSceneAmygdalectomie", "AmygdalectomieAccueil",
     "Résumer/Amygdalectomie-Résumer", "Amygdalectomie", std::nullopt},
    {"AdenoidectomieScore", "Button7", "loadSceneAdenoidectomie", "AdenoidectomieAccueil",
     "Résumer/Adenoidectomie-Résumer", "Adenoidectomie", std::nullopt},
}};

} // namespace pediachir
