#pragma once

#include "location_question.hpp"

#include <memory>

namespace pediachir {

// The two forms of the location question asked in two stages.
// The whole figure, then its open mouth seen closely after a zoom effect.
std::shared_ptr<const LocationQuestion> open_mouth_location();
// The whole figure, then an enlarged view after the figure's own zoom animation.
std::shared_ptr<const LocationQuestion> figure_zoom_location();

// What the opening of the definition question hides in both forms: the whole figure's question, the enlarged view
// and the location answer.
void hide_both_stages(LocationScreen& screen);

} // namespace pediachir
