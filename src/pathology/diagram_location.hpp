#pragma once

#include "location_question.hpp"

#include <memory>

namespace pediachir {

// The location question asked on a diagram: the figure turns, then gives way
// to the diagram, on which the learner presses the organ; after the result a
// magnifier and an explanation panel, which go when the definition opens.
std::shared_ptr<const LocationQuestion> diagram_location();

} // namespace pediachir
