/*
 * Reads through one descriptor, so the type and size checks apply to the very file whose bytes are
 * then read. The caller's `text` is emptied first and can hold a partial read after a failure, so
 * it counts only when nothing is returned.
 */
#include "regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pediachir {

std::optional<std::string> read_regular_file(const std::filesystem::path& file, std::string& text) {
    text.clear();
    // Opening without blocking: a named pipe opens at once, then is refused.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::string("fichier introuvable ou illisible");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::string("pas un fichier ordinaire (tube nommé, périphérique ou dossier) : non lu");
    }
    const std::string too_large = "fichier de plus de " + std::to_string(content_file_limit / (1024 * 1024)) + " Mio : non lu";
    if (static_cast<std::uintmax_t>(info.st_size) > content_file_limit) {
        ::close(fd);
        return too_large;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            // The size seen at opening may be outdated if the file grows meanwhile, so the running
            // total is checked too. Exactly 64 Mio passes, one byte more is refused.
            if (text.size() > content_file_limit) {
                ::close(fd);
                return too_large;
            }
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return std::string("fichier illisible");
        }
    }
    ::close(fd);
    return std::nullopt;
}

} // namespace pediachir
