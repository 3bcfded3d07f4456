// libFuzzer target: a pack's bytes, as a teacher's zip or a hostile one. The
// reader must never crash, hang or inflate past its bounds, and what it takes
// must keep to them: inside assets/, data files only, within the sizes.
#include "packs/content_pack.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small bounds, so that the fuzzer meets them with small inputs.
    pediachir::PackLimits limits;
    limits.entries = 16;
    limits.file_size = 256 * 1024;
    limits.total_size = 512 * 1024;
    limits.ratio_from = 4096;
    const auto read = pediachir::read_pack("fuzz.zip", std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (read.pack.has_value() == !read.faults.empty()) std::abort();
    if (!read.pack) return 0;
    std::uint64_t total = 0;
    for (const auto& file : read.pack->files) {
        if (file.relative.empty() || file.relative.front() == '/' || file.relative.find("..") != std::string::npos ||
            file.relative.find('\\') != std::string::npos || file.bytes.size() > limits.file_size)
            std::abort();
        total += file.bytes.size();
    }
    if (total > limits.total_size || read.pack->manifest.title.empty()) std::abort();
    return 0;
}
