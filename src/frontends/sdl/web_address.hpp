#pragma once

#include <string_view>

namespace pediachir {

// Only web pages are handed to the system's browser: an address from the
// game's data must never start a local program or open a local file.
inline bool is_web_address(std::string_view address) {
    auto starts_with_ci = [&](std::string_view prefix) {
        if (address.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (!starts_with_ci("http://") && !starts_with_ci("https://")) return false;
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

} // namespace pediachir
