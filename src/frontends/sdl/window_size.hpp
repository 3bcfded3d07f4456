#pragma once

namespace pediachir {

struct WindowSize {
    int width{}, height{};
};

// The window's first size: the game's own, or smaller when the screen's
// usable area (less the title bar the window manager adds) cannot hold it,
// the proportions kept so that no edge button is cut off.
WindowSize fitted_window_size(WindowSize wanted, WindowSize usable);

// What a window manager's title bar and borders take, in the usable area's height.
inline constexpr int window_decoration_allowance = 40;

} // namespace pediachir
