#include "renderer_choice.hpp"

#include "renderer_policy.hpp"

namespace pediachir {

namespace {

constexpr unsigned gl_renderer_name = 0x1F01;  // GL_RENDERER

std::string driver_name(int index) {
    SDL_RendererInfo info{};
    return SDL_GetRenderDriverInfo(index, &info) == 0 && info.name ? info.name : "";
}

std::optional<int> driver_index(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
        if (driver_name(i) == name) return i;
    return std::nullopt;
}

std::string driver_names() {
    std::string out;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) out += (out.empty() ? "" : ", ") + driver_name(i);
    return out;
}

std::string renderer_name(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && info.name ? info.name : "";
}

// The OpenGL driver's own name, while the renderer's context is current;
// empty for a renderer that is not OpenGL.
std::string gl_renderer_of(SDL_Renderer& renderer) {
    if (renderer_name(renderer).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string ? get_string(gl_renderer_name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// SDL's software renderer draws into the window's surface, which SDL would
// otherwise hand to the screen through an OpenGL texture: OpenGL started
// after all, on the processor too. The surface goes to the display as it is.
RendererHandle software(SDL_Window& window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererHandle(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
}

} // namespace

std::variant<RendererHandle, std::string> choose_renderer(SDL_Window& window, const std::optional<std::string>& asked,
                                                          Log& log) {
    if (asked) {
        const auto index = driver_index(*asked);
        if (!index) return "moteur de rendu inconnu « " + *asked + " » (ici : " + driver_names() + ")";
        RendererHandle r = *asked == "software" ? software(window) : RendererHandle(SDL_CreateRenderer(&window, *index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!r) return "le rendu « " + *asked + " » ne démarre pas : " + SDL_GetError();
        log.debug("rendu : « " + *asked + " », demandé");
        return r;
    }
    std::string why_software = "aucune carte graphique (/dev/dri sans renderD…)";
    if (has_render_node("/dev/dri")) {
        why_software = "aucun rendu accéléré";
        if (RendererHandle r{SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)}) {
            const std::string gl = gl_renderer_of(*r);
            if (!gl_draws_on_the_processor(gl)) {
                log.debug("rendu : « " + renderer_name(*r) + " »" + (gl.empty() ? "" : " (" + gl + ")"));
                return r;
            }
            why_software = "OpenGL n'étant ici que " + gl + ", qui dessine sur le processeur";
        }
    }
    if (RendererHandle s = software(window)) {
        log.debug("rendu : « software », " + why_software);
        return s;
    }
    return "rendu impossible : " + std::string(SDL_GetError());
}

} // namespace pediachir
