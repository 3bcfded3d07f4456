#pragma once

#include <filesystem>
#include <string_view>

namespace pediachir {

// Whether an OpenGL driver, named as it names itself (GL_RENDERER), draws on
// the processor: Mesa's llvmpipe and softpipe, as in virtual machines and
// many school thin clients. There SDL's own software renderer is quicker,
// lighter and draws the same pictures.
[[nodiscard]] bool gl_draws_on_the_processor(std::string_view gl_renderer);

// Whether the kernel drives a graphics card: a render node (renderD128…) in
// `dri_folder` (/dev/dri). Without one OpenGL can only draw on the processor,
// so the software renderer is taken without starting OpenGL first.
[[nodiscard]] bool has_render_node(const std::filesystem::path& dri_folder);

} // namespace pediachir
