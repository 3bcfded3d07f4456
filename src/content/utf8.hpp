#pragma once

#include <string>
#include <string_view>

namespace pediachir {

// Code points of a UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);

} // namespace pediachir
