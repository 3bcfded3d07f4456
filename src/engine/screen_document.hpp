#pragma once

#include "keyboard_play.hpp"

#include <nlohmann/json.hpp>

#include <vector>

namespace pediachir {

class Game;
class PictureReadings;

// Every text the screen shows, as a page lays it out for assistive
// technology: a list of blocks in the scene's order, each a heading
// ({"heading": level, "text"}), a paragraph ({"text"}) or a list
// ({"list": name, "items": […]}). The texts of the objects a press can use
// (`targets`, as press_targets finds them) are left out (the page lists those
// as controls), and so are the marks said with the object they note. While a
// screen or panel is open (an object that "opens"), only its own texts are
// there: what it covers is out of reach.
nlohmann::json screen_document(const Game& game, const PictureReadings& readings, const std::vector<PressTarget>& targets);

} // namespace pediachir
