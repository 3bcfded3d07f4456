/*
 * Reduces the spellings of a key to one lower-case name, setting a leading "shift+" aside first so
 * that "Shift+Return" and "Return" go through the same synonyms.
 */
#include "keys.hpp"

#include <cctype>

namespace pediachir {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Other names of the same keys: SDL's and the browser's.
std::string plain_key(const std::string& k) {
    if (k == "return" || k == "keypad enter") return std::string(keys::enter);
    if (k == " " || k == "spacebar") return std::string(keys::space);
    if (k == "esc") return std::string(keys::escape);
    // A bare "arrow" has nothing after the prefix and stays as it is.
    if (k.rfind("arrow", 0) == 0 && k.size() > 5) return k.substr(5);
    return k;
}

} // namespace

std::string key_name(std::string_view written) {
    std::string k = lower(written);
    if (k.rfind(keys::shift_prefix, 0) == 0) return std::string(keys::shift_prefix) + plain_key(k.substr(keys::shift_prefix.size()));
    return plain_key(k);
}

bool is_known_key(std::string_view name) {
    if (name.rfind(keys::shift_prefix, 0) == 0) name.remove_prefix(keys::shift_prefix.size());
    // A blank fails isgraph, so that key is known only as "space"; a name left empty after
    // "shift+" fails both tests.
    if (name.size() == 1) return std::isgraph(static_cast<unsigned char>(name[0])) != 0;
    for (std::string_view named : {keys::tab, keys::enter, keys::space, keys::escape, keys::up, keys::down, keys::left,
                                   keys::right, keys::page_down, keys::page_up})
        if (name == named) return true;
    return false;
}

} // namespace pediachir
