#pragma once

#include "engine/component.hpp"

#include <string>

namespace pediachir {

class ComponentRegistry;

// The display-mode switch: a press on the tag "LogoFullSreen" toggles between
// exclusive full screen and a window. `FullScreenStatus` remembers only what
// this switch itself last set.
class ScriptFullSreen final : public ComponentBase<ScriptFullSreen> {
public:
    std::string_view class_name() const override { return "ScriptFullSreen"; }
    void fields(FieldVisitor& v) override;
    void update() override;

    void FullSreenAction();
    void setFullscreen(bool fullscreen);

    bool FullScreenStatus{false};
    std::string TestOnClick;
};

void register_full_screen_switch(ComponentRegistry& registry);

} // namespace pediachir
