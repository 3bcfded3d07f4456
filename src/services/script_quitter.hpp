#pragma once

#include "engine/component.hpp"
#include "engine/scheduler.hpp"

namespace pediachir {

class ComponentRegistry;

// Quitting: the quit panel shows for 2 seconds, the display goes back to a
// window, then the program ends. Nothing cancels it once started.
class ScriptQuitter final : public ComponentBase<ScriptQuitter> {
public:
    std::string_view class_name() const override { return "ScriptQuitter"; }
    void fields(FieldVisitor& v) override;

    void QuitGame();
    Sequence FonduQuitter();

    ObjectRef CanvasQuitterObj;
};

void register_quitter(ComponentRegistry& registry);

} // namespace pediachir
