// libFuzzer target: the game's own scenes played at random. An input is a
// scene's name on its first line, then bytes that play it (see fuzz_play.hpp).
#include "fuzz_play.hpp"
#include "fuzzed_scene_files.hpp"

#include <cstdint>
#include <ostream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto end_of_name = input.find('\n');
    if (end_of_name == std::string_view::npos) return 0;
    pediachir::fuzz::Discard discard;
    std::ostream trace(&discard);
    pediachir::Simulator::Options options;
    options.assets = PEDIACHIR_ASSETS;
    pediachir::Simulator sim(options, trace);
    // An unknown or refused name is the loader's to say; nothing to play.
    if (sim.start(std::string(input.substr(0, end_of_name)))) return 0;
    pediachir::fuzz::play_bytes(sim, input.substr(end_of_name + 1));
    return 0;
}
