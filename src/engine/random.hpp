#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pediachir {

// The game's one source of chance: the order the check boxes are shown in.
// The front-end seeds it (the desktop and the web from the clock, the
// simulator from `--seed`, fixed by default so that its traces replay). It
// is SplitMix64 rather than a standard engine with a standard distribution,
// whose draws differ between standard libraries: one seed gives one order on
// every platform.
class Random {
public:
    static constexpr std::uint64_t default_seed = 1;

    explicit Random(std::uint64_t seed = default_seed) : state_(seed) {}
    void reseed(std::uint64_t seed) { state_ = seed; }

    // A whole number from 0 to n - 1 (n ≥ 1); the bias of the modulo is
    // below one in a billion for the few items shuffled here.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

    // Fisher and Yates: every order equally likely.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
    }

private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

} // namespace pediachir
