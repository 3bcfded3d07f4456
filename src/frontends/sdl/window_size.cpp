/*
 * Shrinks the wanted size by a single factor, never enlarging it, and returns it unchanged when a
 * dimension or the remaining room is not positive.
 */
#include "window_size.hpp"

#include <algorithm>
#include <cmath>

namespace pediachir {

WindowSize fitted_window_size(WindowSize wanted, WindowSize usable) {
    const int room_height = usable.height - window_decoration_allowance;
    if (wanted.width <= 0 || wanted.height <= 0 || usable.width <= 0 || room_height <= 0) return wanted;
    // Wanted 1600x1000 in usable 1280x840 leaves 800 of height: the factor is 0.8, giving
    // 1280x800.
    const double scale = std::min({1.0, static_cast<double>(usable.width) / wanted.width,
                                   static_cast<double>(room_height) / wanted.height});
    return {static_cast<int>(std::floor(wanted.width * scale)), static_cast<int>(std::floor(wanted.height * scale))};
}

} // namespace pediachir
