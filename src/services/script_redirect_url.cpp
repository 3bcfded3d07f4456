/*
 * Loads a web address from a JSON data file and opens it on request. The constructor turns a
 * failed read into stored text in problem_ instead of letting the exception out, start reports
 * that text and disables the bound buttons, and RedirectSalvoria does nothing while address_ is
 * empty.
 */
#include "script_redirect_url.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/json_error.hpp"
#include "engine/regular_file.hpp"
#include "web_link_script.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace pediachir {

namespace {

constexpr const char* links_file = "data/Liens.json";
constexpr const char* publisher_key = "SiteEditeur";

bool starts_with(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

} // namespace

std::string read_publisher_address(const std::filesystem::path& assets) {
    const std::string shown = std::string("assets/") + links_file;
    std::string text;
    // A returned value is the reason the read failed; without one, text holds the file's content.
    if (auto unread = read_regular_file(assets / links_file, text)) throw std::runtime_error(shown + " : " + *unread);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Converted to runtime_error because the constructor catches that type, and the JSON
        // library's own exceptions do not derive from it.
        throw std::runtime_error(shown + " : " + json_syntax_fault(e, text).describe());
    }
    const std::string where = shown + " : clé « " + publisher_key + " »";
    if (!doc.is_object() || !doc.contains(publisher_key)) throw std::runtime_error(where + " absente");
    if (!doc[publisher_key].is_string()) throw std::runtime_error(where + " : texte attendu");
    const std::string address = doc[publisher_key].get<std::string>();
    if (!starts_with(address, "https://") && !starts_with(address, "http://"))
        throw std::runtime_error(where + " : adresse « " + address + " » : http:// ou https:// attendu");
    // The unsigned cast keeps UTF-8 bytes such as 0xC3, negative where char is signed, from
    // counting as control characters.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            throw std::runtime_error(where + " : espace ou caractère de contrôle dans l'adresse");
    return address;
}

Script_RedirectUrl::Script_RedirectUrl(const ComponentContext& context) {
    try {
        address_ = read_publisher_address(context.assets);
    } catch (const std::runtime_error& e) {
        problem_ = e.what();
    }
}

void Script_RedirectUrl::start() {
    if (problem_.empty()) return;
    game().log("Lien web : " + problem_ + " ; le bouton du site est désactivé, le reste du jeu se joue");
    // Buttons are matched by the component class of their click binding, not by name, so a renamed
    // button is still disabled.
    game().scene().walk([](SceneObject& o) {
        if (o.button && o.button->on_click && o.button->on_click->component_class == "Script_RedirectUrl")
            o.button->interactable = false;
    });
}

void Script_RedirectUrl::RedirectSalvoria() {
    if (address_.empty()) return;
    game().platform().evaluate_script(window_open_script(address_));
    game().platform().open_address(address_);
}

void register_web_link(ComponentRegistry& registry) {
    registry.add<Script_RedirectUrl>("Script_RedirectUrl").op("RedirectSalvoria", &Script_RedirectUrl::RedirectSalvoria);
}

} // namespace pediachir
