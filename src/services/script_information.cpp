/*
 * Turns pointer presses into a show or hide toggle: update stores the tag and name of the object
 * that was hit, then VerifReponseInfo decides from that stored tag, so it relies on update having
 * filled it.
 */
#include "script_information.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"
#include "show_on_top.hpp"

namespace pediachir {

void ScriptInformation::fields(FieldVisitor& v) {
    v.field("InformationMenuObj", Access::Scene, RefKind::Object, InformationMenuObj);
    v.field("ActiveInformation", Access::Runtime, ActiveInformation);
    v.field("TestOnClickInfo", Access::Runtime, TestOnClickInfo);
    v.field("TestOnClickInfoName", Access::Runtime, TestOnClickInfoName);
}

void ScriptInformation::update() {
    if (!game().input().pointer_went_down) return;
    const auto hit = game().pick_pointer();
    if (!hit) return;
    TestOnClickInfo = hit->tag;
    TestOnClickInfoName = hit->name;
    game().debug("Hit Collider: " + TestOnClickInfo + " sur l'objet " + TestOnClickInfoName);
    VerifReponseInfo();
}

void ScriptInformation::VerifReponseInfo() {
    if (TestOnClickInfo != "Information") return;
    // The lookup comes before the flag flips, so when the panel is gone the error leaves
    // ActiveInformation as it was.
    SceneObject& panel = require(game().scene().get(InformationMenuObj), "panneau d'information absent");
    // The flag starts false: the first press shows, the second hides.
    ActiveInformation = !ActiveInformation;
    if (ActiveInformation) show_on_top(game().scene(), panel);
    else panel.active = false;
}

void register_information_switch(ComponentRegistry& registry) {
    registry.add<ScriptInformation>("ScriptInformation");
}

} // namespace pediachir
