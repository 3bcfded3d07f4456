// Preloaded into the game by the desktop benchmark: writes the monotonic
// clock (nanoseconds) of every SDL_RenderPresent, one a line, to the file
// named by PRESENT_TIMES_FILE, so that the gaps between frames can be read.
#include <SDL.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static FILE* out = std::getenv("PRESENT_TIMES_FILE") ? std::fopen(std::getenv("PRESENT_TIMES_FILE"), "w") : nullptr;
    real(renderer);
    if (!out) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(out);
}
