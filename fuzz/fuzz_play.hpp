#pragma once
// Bytes turned into play for the fuzz targets that play a scene: presses
// anywhere on the screen, the keys of keyboard play and letters, and waits.
#include "frontends/headless/simulator.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pediachir::fuzz {

// Long enough for every timed sequence of a scene to run, short enough that
// one input stays well inside the fuzzer's timeout.
inline constexpr int frames_per_input = 6000;

// Three bytes a step: what to do, then two bytes of argument.
inline void play_bytes(Simulator& sim, std::string_view bytes) {
    static constexpr std::array<std::string_view, 13> keys{"tab",  "shift+tab", "enter", "space",    "escape",
                                                           "up",   "down",      "left",  "right",    "pagedown",
                                                           "pageup", "i",       "m"};
    int frames = 0;
    auto step = [&](const InputFrame& input) {
        sim.frame(input);
        ++frames;
    };
    for (std::size_t at = 0; at + 3 <= bytes.size() && frames < frames_per_input; at += 3) {
        const auto what = static_cast<unsigned char>(bytes[at]);
        const auto a = static_cast<unsigned char>(bytes[at + 1]), b = static_cast<unsigned char>(bytes[at + 2]);
        switch (what % 3) {
        case 0: {  // a press and its release, over a 256 × 256 grid of the 1366 × 768 screen
            const ScreenPoint at{static_cast<float>(a) * 1366.0F / 256.0F, static_cast<float>(b) * 768.0F / 256.0F};
            step(pointer_down_at(at));
            step(pointer_up_at(at));
            break;
        }
        case 1: {
            InputFrame key;
            key.keys_down.emplace_back(keys[a % keys.size()]);
            step(key);
            break;
        }
        default:  // a wait of up to about four seconds
            for (int i = 0; i <= (a % 240) && frames < frames_per_input; ++i) step({});
            break;
        }
    }
    // Whatever the last step started plays out a little.
    for (int i = 0; i < 120; ++i) step({});
}

} // namespace pediachir::fuzz
