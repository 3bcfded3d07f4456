#pragma once

#include "engine/component.hpp"

#include <string_view>

namespace pediachir {

class ComponentRegistry;

// The information panel in two pages, so that its text stays large enough to
// read on a phone: a press on the tag "InformationPage" (a button on each
// page) turns to the other page; the panel opens on the first page.
class InformationPages final : public ComponentBase<InformationPages> {
public:
    std::string_view class_name() const override { return "InformationPages"; }
    void fields(FieldVisitor& v) override;
    void update() override;

    ObjectRef InformationMenuObj;
    ObjectRef Page1Obj;
    ObjectRef Page2Obj;

private:
    void Show(bool first);
};

void register_information_pages(ComponentRegistry& registry);

} // namespace pediachir
