/*
 * Shows one of two page objects and hides the other. Every update first checks whether the panel
 * is shown: while it is hidden the first page is selected again, and only while it is shown can a
 * press turn the page.
 */
#include "information_pages.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"

namespace pediachir {

void InformationPages::fields(FieldVisitor& v) {
    v.field("InformationMenuObj", Access::Scene, RefKind::Object, InformationMenuObj);
    v.field("Page1Obj", Access::Scene, RefKind::Object, Page1Obj);
    v.field("Page2Obj", Access::Scene, RefKind::Object, Page2Obj);
}

void InformationPages::Show(bool first) {
    require(game().scene().get(Page1Obj), "première page d'information absente").active = first;
    require(game().scene().get(Page2Obj), "seconde page d'information absente").active = !first;
}

void InformationPages::update() {
    const SceneObject& panel = require(game().scene().get(InformationMenuObj), "panneau d'information absent");
    if (!game().scene().shown(panel)) {
        Show(true);
        return;
    }
    if (!game().input().pointer_went_down) return;
    const auto hit = game().pick_pointer();
    if (!hit || hit->tag != "InformationPage") return;
    // Page1Obj's active flag is the only record of the current page: when it is true, Show(false)
    // brings up the second page.
    const bool on_first = require(game().scene().get(Page1Obj), "première page d'information absente").active;
    Show(!on_first);
}

void register_information_pages(ComponentRegistry& registry) {
    registry.add<InformationPages>("InformationPages");
}

} // namespace pediachir
