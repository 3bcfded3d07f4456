/*
 * Creates components by class name and runs their named operations from one table of registered
 * classes. The lookups answer null or false for an unknown name, whereas invoke throws.
 */
#include "component_registry.hpp"

namespace pediachir {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name, const ComponentContext& context) const {
    auto it = classes_.find(name);
    if (it == classes_.end()) return nullptr;
    return it->second.factory(context);
}

bool ComponentRegistry::has_operation(const std::string& class_name, const std::string& op) const {
    auto it = classes_.find(class_name);
    return it != classes_.end() && it->second.operations.count(op) > 0;
}

bool ComponentRegistry::operation_needs_argument(const std::string& class_name, const std::string& op) const {
    auto it = classes_.find(class_name);
    if (it == classes_.end()) return false;
    auto n = it->second.needs_argument.find(op);
    // An operation without an entry here counts as needing no argument, and so does one the class
    // does not have.
    return n != it->second.needs_argument.end() && n->second;
}

void ComponentRegistry::invoke(Component& c, const std::string& op, const OperationArgument& arg) const {
    // The component names its own class, which must match the name it was registered under.
    auto it = classes_.find(std::string(c.class_name()));
    if (it == classes_.end()) throw std::invalid_argument("classe inconnue " + std::string(c.class_name()));
    auto o = it->second.operations.find(op);
    if (o == it->second.operations.end()) throw std::invalid_argument("opération inconnue " + op);
    o->second(c, arg);
}

} // namespace pediachir
