// libFuzzer target: scene files with their includes and texts, loaded into
// the game as the simulator loads them. One input is up to three files cut
// by a line "---": scenes/Fuzz.json, scenes/fuzz/A.json, scenes/fuzz/B.json
// (so a scene can include "fuzz/A.json"), beside the game's own assets.
#include "frontends/headless/simulator.hpp"
#include "fuzzed_scene_files.hpp"

#include <cstdint>
#include <ostream>
#include <string_view>

using namespace pediachir::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    make_fuzz_assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_scene_files(std::string_view(reinterpret_cast<const char*>(data), size));
    Discard discard;
    std::ostream trace(&discard);
    pediachir::Simulator::Options options;
    options.assets = fuzz_assets();
    pediachir::Simulator sim(options, trace);
    (void)sim.start("Fuzz");
    return 0;
}
