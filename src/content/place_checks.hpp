#pragma once

#include "content_check.hpp"
#include "engine/scene.hpp"

#include <string>
#include <vector>

namespace pediachir {

// The places of each picture answered by a place in a condition's scene, as a
// keyboard player hears them, looked at every few units: they cover the
// picture (or it has words for outside them), the regions drawn over it do
// not overlap, and no right zone (`right_tag`) cuts a place, so that the
// name heard at a point tells how a press there is judged. One line per fault.
void check_places(const Scene& scene, const std::string& right_tag, const std::string& file,
                  std::vector<ContentProblem>& problems);

} // namespace pediachir
