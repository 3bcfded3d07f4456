/*
 * Gathers the registration of the seven condition controllers behind one inline call, which passes
 * the same registry to each function in turn, in the order of condition_catalogue.
 */
#pragma once

#include "platform/component_registry.hpp"

namespace pediachir {

// The controllers of the condition scenes, one unit each.
void register_appendicectomie(ComponentRegistry& registry);
void register_hernie_inguinale(ComponentRegistry& registry);
void register_invagination_intestinale(ComponentRegistry& registry);
void register_occlusion_intestinale(ComponentRegistry& registry);
void register_stenose_du_pylore(ComponentRegistry& registry);
void register_amygdalectomie(ComponentRegistry& registry);
void register_adenoidectomie(ComponentRegistry& registry);

// Declaring a function above registers nothing by itself: a condition takes part only once it is
// also called here.
inline void register_condition_scenes(ComponentRegistry& registry) {
    register_appendicectomie(registry);
    register_hernie_inguinale(registry);
    register_invagination_intestinale(registry);
    register_occlusion_intestinale(registry);
    register_stenose_du_pylore(registry);
    register_amygdalectomie(registry);
    register_adenoidectomie(registry);
}

} // namespace pediachir
