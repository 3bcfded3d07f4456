#pragma once

#include <string>
#include <string_view>

namespace pediachir {

// `text` as a double-quoted JavaScript string literal that reads back as
// exactly `text`: quotes, backslashes, control characters, line separators
// and "<" are escaped, so the literal can neither end early nor close the
// page's script element.
std::string javascript_string_literal(std::string_view text);

// The script that asks a hosting page to open `address` in a new window.
std::string window_open_script(std::string_view address);

} // namespace pediachir
