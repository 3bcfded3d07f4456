/*
 * Gathers the registration functions of the separate services into one call on a shared registry,
 * so a caller needs a single entry point; a service left out of register_services is not
 * registered by it.
 */
#include "services.hpp"

#include "information_pages.hpp"
#include "initialise_data.hpp"
#include "script_dont_destroy_this_object.hpp"
#include "script_full_sreen.hpp"
#include "script_information.hpp"
#include "script_quitter.hpp"
#include "script_redirect_url.hpp"

namespace pediachir {

void register_services(ComponentRegistry& registry) {
    register_full_screen_switch(registry);
    register_information_switch(registry);
    register_information_pages(registry);
    register_quitter(registry);
    register_web_link(registry);
    register_initialise_data(registry);
    register_dont_destroy(registry);
}

} // namespace pediachir
