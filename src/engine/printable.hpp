#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace pediachir {

// A name from outside (command line, file) fit for a one-line message:
// control characters are written as escapes, so a newline in a scene name
// cannot split an error in two.
inline std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n') out += "\\n";
        else if (ch == '\r') out += "\\r";
        else if (ch == '\t') out += "\\t";
        else if (ch == '\\') out += "\\\\";
        else if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else out += ch;
    }
    return out;
}

} // namespace pediachir
