// libFuzzer target: a fuzzed scene loaded, then played. One input is up to
// three files cut by a line "---", as for the scene loader's target
// (scenes/Fuzz.json, scenes/fuzz/A.json, scenes/fuzz/B.json), then after one
// more "---" the bytes that play it (see fuzz_play.hpp); without them, a
// press on every part of a coarse grid of the screen, then keyboard play.
#include "fuzz_play.hpp"
#include "fuzzed_scene_files.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

using namespace pediachir::fuzz;

namespace {

const std::string& default_play() {
    static const std::string bytes = [] {
        std::string out;
        for (int x = 16; x < 256; x += 32)
            for (int y = 16; y < 256; y += 32) out += {'\0', static_cast<char>(x), static_cast<char>(y), '\2', '\10', '\0'};
        for (int key = 0; key < 11; ++key) out += {'\1', static_cast<char>(key), '\0', '\2', '\4', '\0'};
        return out;
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_fuzz_assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view play = write_scene_files(std::string_view(reinterpret_cast<const char*>(data), size));
    Discard discard;
    std::ostream trace(&discard);
    pediachir::Simulator::Options options;
    options.assets = fuzz_assets();
    pediachir::Simulator sim(options, trace);
    if (sim.start("Fuzz")) return 0;
    play_bytes(sim, play.empty() ? default_play() : play);
    return 0;
}
