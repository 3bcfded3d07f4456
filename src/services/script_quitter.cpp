/*
 * Runs the exit as a coroutine: QuitGame is the operation bound in the registry, and FonduQuitter
 * holds the steps before and after the timed wait.
 */
#include "script_quitter.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"
#include "show_on_top.hpp"

namespace pediachir {

namespace {
constexpr double fade_time = 2;
} // namespace

void ScriptQuitter::fields(FieldVisitor& v) { v.field("CanvasQuitterObj", Access::Scene, RefKind::Object, CanvasQuitterObj); }

void ScriptQuitter::QuitGame() { FonduQuitter(); }

Sequence ScriptQuitter::FonduQuitter() {
    // When the panel is gone, require throws here and the steps after the wait are not reached.
    show_on_top(game().scene(), require(game().scene().get(CanvasQuitterObj), "panneau de sortie absent"));
    co_await Wait{fade_time};
    game().platform().set_display_mode(DisplayMode::Windowed);
    game().platform().quit();
}

void register_quitter(ComponentRegistry& registry) {
    registry.add<ScriptQuitter>("ScriptQuitter").op("QuitGame", &ScriptQuitter::QuitGame);
}

} // namespace pediachir
