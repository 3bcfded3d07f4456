#pragma once

#include "engine/component.hpp"

#include <string>

namespace pediachir {

class ComponentRegistry;

// The information switch: every press on the tag "Information" shows or hides
// the information panel.
class ScriptInformation final : public ComponentBase<ScriptInformation> {
public:
    std::string_view class_name() const override { return "ScriptInformation"; }
    void fields(FieldVisitor& v) override;
    void update() override;

    void VerifReponseInfo();

    ObjectRef InformationMenuObj;

private:
    bool ActiveInformation{false};
    std::string TestOnClickInfo;
    std::string TestOnClickInfoName;
};

void register_information_switch(ComponentRegistry& registry);

} // namespace pediachir
