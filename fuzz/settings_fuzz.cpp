// libFuzzer target: the settings file's text. Whatever is read must be
// written back as a text that reads as the same values.
#include "engine/settings_store.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = pediachir::parse_settings(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.problem.empty()) return 0;
    const auto again = pediachir::parse_settings(pediachir::settings_text(read.values));
    if (!again.problem.empty() || again.values != read.values || again.trailing_nuls != 0) std::abort();
    return 0;
}
