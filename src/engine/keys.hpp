#pragma once

#include <string>
#include <string_view>

namespace pediachir {

// The names under which keys reach the game, whatever the backend: letters
// as themselves ("i"), and the keys of keyboard play. Shift is written as a
// prefix where it changes what a key does ("shift+tab", "shift+left").
namespace keys {
inline constexpr std::string_view tab = "tab", back_tab = "shift+tab", enter = "enter", space = "space",
                                  escape = "escape", up = "up", down = "down", left = "left", right = "right",
                                  page_down = "pagedown", page_up = "pageup";
inline constexpr std::string_view shift_prefix = "shift+";
} // namespace keys

// A key name as a person writes it ("Shift+Tab", "Return", "ArrowUp", " ")
// turned into the game's name for it.
std::string key_name(std::string_view written);

// True for a name key_name() gives that some key of a keyboard sends and the
// game can tell apart: one printable character, or a named key of keyboard
// play, with "shift+" or not. "f13" or "entr" is a slip in a script.
bool is_known_key(std::string_view name);

} // namespace pediachir
