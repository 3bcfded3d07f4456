/*
 * Switches the platform between windowed and full-screen display, either on a press on the object
 * tagged "LogoFullSreen" or through the two registered operations.
 */
#include "script_full_sreen.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"

namespace pediachir {

void ScriptFullSreen::fields(FieldVisitor& v) {
    v.field("FullScreenStatus", Access::Scene, FullScreenStatus);
    v.field("TestOnClick", Access::Scene, TestOnClick);
}

void ScriptFullSreen::update() {
    if (!game().input().pointer_went_down) return;
    const auto hit = game().pick_pointer();
    if (!hit) return;
    // The tag is kept for any object hit, not only the switch.
    TestOnClick = hit->tag;
    if (TestOnClick == "LogoFullSreen") FullSreenAction();
}

// FullScreenStatus picks the direction, without asking the platform: false requests Fullscreen and
// becomes true, so the next call requests Windowed.
void ScriptFullSreen::FullSreenAction() {
    if (FullScreenStatus) {
        game().platform().set_display_mode(DisplayMode::Windowed);
        FullScreenStatus = false;
    } else {
        game().platform().set_display_mode(DisplayMode::Fullscreen);
        FullScreenStatus = true;
    }
}

void ScriptFullSreen::setFullscreen(bool fullscreen) {
    game().platform().set_display_mode(fullscreen ? DisplayMode::Fullscreen : DisplayMode::Windowed);
}

void register_full_screen_switch(ComponentRegistry& registry) {
    using S = ScriptFullSreen;
    registry.add<S>("ScriptFullSreen").op("FullSreenAction", &S::FullSreenAction).op("setFullscreen", &S::setFullscreen);
}

} // namespace pediachir
