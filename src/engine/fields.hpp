#pragma once

#include "references.hpp"
#include "types.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// Public fields are set in the scene file; run-time fields are the
// component's own state. Both appear in the simulator's dump.
enum class Access { Scene, Runtime };

// A component describes its fields once, in declaration order, to this
// visitor: the scene loader sets them, the dump reads them, copying a
// template remaps the references among them.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, Access, bool&) = 0;
    virtual void field(std::string_view name, Access, std::int32_t&) = 0;
    virtual void field(std::string_view name, Access, float&) = 0;
    virtual void field(std::string_view name, Access, std::string&) = 0;
    virtual void field(std::string_view name, Access, Position&) = 0;
    virtual void field(std::string_view name, Access, ColourSet&) = 0;
    virtual void field(std::string_view name, Access, RefKind, ObjectRef&) = 0;
    virtual void field(std::string_view name, Access, RefKind, std::vector<ObjectRef>&) = 0;
    virtual void field(std::string_view name, Access, std::string_view component_class, ComponentRef&) = 0;
};

} // namespace pediachir
