#include "file_writer.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace pediachir {

std::optional<std::string> write_whole_file(const std::filesystem::path& file, std::span<const unsigned char> bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return std::generic_category().message(errno);
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    const int write_error = errno;
    errno = 0;
    const bool closed = std::fclose(out) == 0;
    if (written && closed) return std::nullopt;
    const int error = write_error ? write_error : errno;
    // A cut-off or empty image is worse than none: whoever looks for it
    // would take it for the real one.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return error ? std::generic_category().message(error) : std::string("écriture incomplète");
}

} // namespace pediachir
