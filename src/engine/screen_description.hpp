#pragma once

#include <nlohmann/json.hpp>

namespace pediachir {

class Announcer;
class Game;
class KeyboardPlay;
class PictureReadings;

// What the screen offers, for a page that mirrors it to assistive technology:
// the question in view and the objects a press can use now, in reading order,
// each with its object id, name, role ("button", "checkbox" or "picture"),
// its state when it is a check box, what a picture is in the scene's words
// ("role_description"), what a switch's picture says of its state ("state")
// and whether it has the keyboard focus; then every text the screen shows
// ("document", see screen_document.hpp).
nlohmann::json describe_screen(const Game& game, const KeyboardPlay& play, const Announcer& announcer,
                               const PictureReadings& readings);

} // namespace pediachir
