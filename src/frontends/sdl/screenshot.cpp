/*
 * Copies the renderer's pixels into a surface, encodes it as PNG into a growing byte buffer, then
 * hands that buffer to write_whole_file. The buffer poses as an SDL stream: its callbacks find it
 * again through the stream's hidden data pointer, so it must outlive the stream. A step that fails
 * here ends the save with the library's error text.
 */
#include "screenshot.hpp"

#include "file_writer.hpp"
#include "sdl_handles.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace pediachir {

namespace {

// The PNG is made in memory first: SDL_image does not tell when the file's
// writes fail (a full disk), so the file is written here, every error checked.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    // Where the next write goes; after a seek it may lie past the end.
    std::size_t at{0};
};

MemoryFile& memory_of(SDL_RWops* rw) { return *static_cast<MemoryFile*>(rw->hidden.unknown.data1); }

Sint64 memory_size(SDL_RWops* rw) { return static_cast<Sint64>(memory_of(rw).bytes.size()); }

Sint64 memory_seek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryFile& m = memory_of(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at) : memory_size(rw);
    if (base + offset < 0) return -1;
    m.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(m.at);
}

std::size_t memory_read(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

// Grows the buffer only when the write reaches past its end: with 10 bytes and a position of 8,
// writing 4 resizes to 12, overwrites two bytes and adds two. A gap left by a seek is filled with
// zeros.
std::size_t memory_write(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    MemoryFile& m = memory_of(rw);
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t n = size * count;
    if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
    std::copy(bytes, bytes + n, m.bytes.begin() + static_cast<std::ptrdiff_t>(m.at));
    m.at += n;
    return count;
}

int memory_close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

std::optional<std::string> save_screenshot(SDL_Renderer& renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0) return SDL_GetError();
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return SDL_GetError();
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0)
        return SDL_GetError();

    MemoryFile png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return SDL_GetError();
    rw->size = memory_size;
    rw->seek = memory_seek;
    rw->read = memory_read;
    rw->write = memory_write;
    rw->close = memory_close;
    rw->hidden.unknown.data1 = &png;
    // The last argument, 1, has SDL_image close the stream, so memory_close frees rw and nothing
    // frees it here.
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) return IMG_GetError();
    return write_whole_file(file, png.bytes);
}

} // namespace pediachir
