/*
 * Finds component classes by name, to make components and to run the operations bound to them.
 * Questions about a binding accept a class or a role and go through classes_named, while create
 * and invoke work on one concrete class.
 */
#include "component_registry.hpp"

namespace pediachir {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name, const ComponentContext& context) const {
    auto it = classes_.find(name);
    if (it == classes_.end()) return nullptr;
    return it->second.factory(context);
}

std::vector<const ComponentRegistry::Class*> ComponentRegistry::classes_named(const std::string& name) const {
    std::vector<const Class*> found;
    if (auto it = classes_.find(name); it != classes_.end()) found.push_back(&it->second);
    if (auto r = roles_.find(name); r != roles_.end())
        for (const std::string& cls : r->second)
            if (auto it = classes_.find(cls); it != classes_.end()) found.push_back(&it->second);
    return found;
}

bool ComponentRegistry::answers_to(std::string_view class_name, const std::string& name) const {
    if (class_name == name) return true;
    auto r = roles_.find(name);
    return r != roles_.end() && r->second.count(std::string(class_name)) > 0;
}

bool ComponentRegistry::has_operation(const std::string& class_name, const std::string& op) const {
    const auto classes = classes_named(class_name);
    // Without this, an unknown name would pass the loop below and seem to have every operation.
    if (classes.empty()) return false;
    for (const Class* c : classes)
        if (!c->operations.count(op)) return false;
    return true;
}

// One class that needs the argument is enough, since a binding to a role may reach any class that
// has it.
bool ComponentRegistry::operation_needs_argument(const std::string& class_name, const std::string& op) const {
    for (const Class* c : classes_named(class_name)) {
        auto n = c->needs_argument.find(op);
        if (n != c->needs_argument.end() && n->second) return true;
    }
    return false;
}

// Goes by the component's own class name, never a role, so that name must be the registered one.
// Throws std::invalid_argument for an unknown class or operation, and the operation itself may
// throw it for a missing or mistyped argument.
void ComponentRegistry::invoke(Component& c, const std::string& op, const OperationArgument& arg) const {
    auto it = classes_.find(std::string(c.class_name()));
    if (it == classes_.end()) throw std::invalid_argument("classe inconnue " + std::string(c.class_name()));
    auto o = it->second.operations.find(op);
    if (o == it->second.operations.end()) throw std::invalid_argument("opération inconnue " + op);
    o->second(c, arg);
}

} // namespace pediachir
