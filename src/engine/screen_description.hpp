#pragma once

#include <nlohmann/json.hpp>

namespace pediachir {

class Announcer;
class Game;
class KeyboardPlay;

// What the screen offers, for a page that mirrors it to assistive technology:
// the question in view and the objects a press can use now, in reading order,
// each with its object id, name, role ("button", "checkbox" or "picture"),
// its state when it is a check box, what a picture is in the scene's words
// ("role_description") and whether it has the keyboard focus.
nlohmann::json describe_screen(const Game& game, const KeyboardPlay& play, const Announcer& announcer);

} // namespace pediachir
