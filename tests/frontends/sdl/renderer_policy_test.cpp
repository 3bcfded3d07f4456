#include "frontends/sdl/renderer_policy.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace pediachir;

// GL_RENDERER as drivers name themselves: the processor's own only for Mesa's software ones.
TEST(RendererPolicy, OnlyASoftwareOpenGLGoesToSdlsSoftwareRenderer) {
    const struct {
        const char* gl_renderer;
        bool on_the_processor;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
        {"virgl (ANGLE)", false},
        {"", false},  // not OpenGL at all: the renderer SDL chose stays
    };
    for (const auto& c : cases) EXPECT_EQ(gl_draws_on_the_processor(c.gl_renderer), c.on_the_processor) << c.gl_renderer;
}

TEST(RendererPolicy, AGraphicsCardIsARenderNode) {
    const auto dri = std::filesystem::temp_directory_path() / ("pediachir-dri-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dri);
    std::ofstream(dri / "card0");  // a display controller alone draws nothing
    EXPECT_FALSE(has_render_node(dri));
    std::ofstream(dri / "renderD128");
    EXPECT_TRUE(has_render_node(dri));
    std::filesystem::remove_all(dri);
    EXPECT_FALSE(has_render_node(dri));  // no folder at all
}
