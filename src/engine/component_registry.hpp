#pragma once

#include "component.hpp"
#include "widgets.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace pediachir {

using OperationArgument = std::optional<std::variant<bool, int, std::string>>;

// What a component may read when it is made: the game's data folder, for the
// controllers whose values live in data files beside the scenes.
struct ComponentContext {
    std::filesystem::path assets;
};

// Every component class the scene files may name, with the operations that
// buttons may be bound to.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>(const ComponentContext&)>;
    using Operation = std::function<void(Component&, const OperationArgument&)>;

    template <class T>
    class ClassEntry {
    public:
        ClassEntry(ComponentRegistry& r, std::string name) : registry_(r), name_(std::move(name)) {}

        ClassEntry& op(const std::string& name, void (T::*method)()) {
            registry_.classes_[name_].operations[name] = [method](Component& c, const OperationArgument&) {
                (static_cast<T&>(c).*method)();
            };
            return *this;
        }
        template <class Arg>
        ClassEntry& op(const std::string& name, void (T::*method)(Arg)) {
            using Plain = std::remove_cvref_t<Arg>;
            registry_.classes_[name_].operations[name] = [method, name](Component& c, const OperationArgument& a) {
                if (!a || !std::holds_alternative<Plain>(*a))
                    throw std::invalid_argument("argument manquant ou de mauvais type pour " + name);
                (static_cast<T&>(c).*method)(std::get<Plain>(*a));
            };
            registry_.classes_[name_].needs_argument[name] = true;
            return *this;
        }

        // An operation that is not a method of its own: one the class gains
        // from data, such as a loader per condition found.
        ClassEntry& op(const std::string& name, std::function<void(T&)> action) {
            registry_.classes_[name_].operations[name] = [action = std::move(action)](Component& c, const OperationArgument&) {
                action(static_cast<T&>(c));
            };
            return *this;
        }

        // The class also answers a binding made to `role`, so that a part
        // shared by several scenes can call "Role.Operation" on whichever
        // class of that role its scene holds.
        ClassEntry& role(const std::string& role_name) {
            registry_.roles_[role_name].insert(name_);
            return *this;
        }

    private:
        ComponentRegistry& registry_;
        std::string name_;
    };

    // A class made from data rather than by its type alone: several names
    // may share one type, each with its own factory (a condition's quiz from its sheet).
    template <class T>
    ClassEntry<T> add(const std::string& class_name, Factory factory) {
        classes_[class_name].factory = std::move(factory);
        return ClassEntry<T>(*this, class_name);
    }

    template <class T>
    ClassEntry<T> add(const std::string& class_name) {
        classes_[class_name].factory = [](const ComponentContext& context) -> std::unique_ptr<Component> {
            if constexpr (std::is_constructible_v<T, const ComponentContext&>) return std::make_unique<T>(context);
            else return std::make_unique<T>();
        };
        return ClassEntry<T>(*this, class_name);
    }

    // A class name, or a role that classes answer to.
    [[nodiscard]] bool has_class(const std::string& name) const { return classes_.count(name) > 0 || roles_.count(name) > 0; }
    // Whether a component of `class_name` answers a binding to `name` (its class or one of its roles).
    [[nodiscard]] bool answers_to(std::string_view class_name, const std::string& name) const;
    // May throw when the component's own data cannot be read.
    [[nodiscard]] std::unique_ptr<Component> create(const std::string& name, const ComponentContext& context = {}) const;
    [[nodiscard]] bool has_operation(const std::string& class_name, const std::string& op) const;
    [[nodiscard]] bool operation_needs_argument(const std::string& class_name, const std::string& op) const;
    void invoke(Component& c, const std::string& op, const OperationArgument& arg) const;

private:
    struct Class {
        Factory factory;
        std::map<std::string, Operation> operations;
        std::map<std::string, bool> needs_argument;
    };
    // Every class of the role must have an operation for a binding to name it.
    [[nodiscard]] std::vector<const Class*> classes_named(const std::string& name) const;

    std::map<std::string, Class> classes_;
    std::map<std::string, std::set<std::string>> roles_;
};

} // namespace pediachir
