#pragma once

#include "pathology_sheet.hpp"
#include "engine/fields.hpp"

#include <algorithm>

namespace pediachir {

// The engine's field list as one controller declares it: the fields that its
// sheet renames go under their own names, the ones it lacks are left out, so
// the scene file sets and the dump shows exactly that controller's data.
class ShapedFields final : public FieldVisitor {
public:
    ShapedFields(FieldVisitor& out, const ControllerShape& shape) : out_(out), shape_(shape) {}

    void field(std::string_view n, Access a, bool& f) override { pass(n, [&](auto name) { out_.field(name, a, f); }); }
    void field(std::string_view n, Access a, std::int32_t& f) override { pass(n, [&](auto name) { out_.field(name, a, f); }); }
    void field(std::string_view n, Access a, float& f) override { pass(n, [&](auto name) { out_.field(name, a, f); }); }
    void field(std::string_view n, Access a, std::string& f) override { pass(n, [&](auto name) { out_.field(name, a, f); }); }
    void field(std::string_view n, Access a, Position& f) override { pass(n, [&](auto name) { out_.field(name, a, f); }); }
    void field(std::string_view n, Access a, ColourSet& f) override { pass(n, [&](auto name) { out_.field(name, a, f); }); }
    void field(std::string_view n, Access a, RefKind k, ObjectRef& f) override {
        pass(n, [&](auto name) { out_.field(name, a, k, f); });
    }
    void field(std::string_view n, Access a, RefKind k, std::vector<ObjectRef>& f) override {
        pass(n, [&](auto name) { out_.field(name, a, k, f); });
    }
    void field(std::string_view n, Access a, std::string_view component_class, ComponentRef& f) override {
        pass(n, [&](auto name) { out_.field(name, a, component_class, f); });
    }

private:
    template <class Visit>
    void pass(std::string_view name, Visit visit) {
        const auto& absent = shape_.absent_fields;
        if (std::find(absent.begin(), absent.end(), name) != absent.end()) return;
        const auto renamed = shape_.renamed_fields.find(name);
        visit(renamed == shape_.renamed_fields.end() ? name : std::string_view(renamed->second));
    }

    FieldVisitor& out_;
    const ControllerShape& shape_;
};

} // namespace pediachir
