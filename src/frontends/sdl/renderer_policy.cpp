/*
 * Answers both questions from names alone, a driver's and a folder's entries, without starting SDL
 * or OpenGL.
 */
#include "renderer_policy.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace pediachir {

// Case is folded first, so "LLVMpipe" matches too. An empty name matches nothing and gives false.
bool gl_draws_on_the_processor(std::string_view gl_renderer) {
    std::string name(gl_renderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 4> software{"llvmpipe", "softpipe", "software rasterizer", "swrast"};
    return std::any_of(software.begin(), software.end(), [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

// A missing or unreadable folder sets the error and counts as having no node.
bool has_render_node(const std::filesystem::path& dri_folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(dri_folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

} // namespace pediachir
