/*
 * Builds a script call from an address: window_open_script wraps the quoted literal from
 * javascript_string_literal, which walks the text byte by byte and copies what needs no escape.
 */
#include "web_link_script.hpp"

#include <cstdio>

namespace pediachir {

namespace {

void append_unicode_escape(std::string& out, unsigned code) {
    char buffer[7];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", code);
    out += buffer;
}

} // namespace

std::string javascript_string_literal(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '<') append_unicode_escape(out, c);
        else if (c < 0x20 || c == 0x7F) append_unicode_escape(out, c);
        // U+2028 and U+2029 (E2 80 A8/A9 in UTF-8) end a line in older JavaScript.
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            append_unicode_escape(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            // The loop's own increment passes the 0xE2 byte and this passes the other two, so
            // three bytes give one escape.
            i += 2;
        } else out += static_cast<char>(c);
    }
    out += '"';
    return out;
}

std::string window_open_script(std::string_view address) { return "window.open(" + javascript_string_literal(address) + ")"; }

} // namespace pediachir
