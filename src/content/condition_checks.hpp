#pragma once

#include "content_check.hpp"
#include "pathology/pathology_sheet.hpp"
#include "engine/scene.hpp"

#include <string>
#include <vector>

namespace pediachir {

// What a condition's scene must hold for its quiz, beyond the references its
// scene file sets (which the loader checks): the objects and tags the quiz
// looks up by name while playing, boxes that each count in their question's
// key, and frames wide enough for the sheet's texts (added to `labels`).
void check_condition_scene(const PathologySheet& sheet, const Scene& scene, std::vector<ContentProblem>& problems,
                           std::vector<SceneLabel>& labels);

// What the home screen and its services look up by name and tag.
void check_home_scene(const Scene& scene, std::vector<ContentProblem>& problems);

// An object or template of that name (and tag, when given), active or not.
bool has_object(const Scene& scene, const std::string& name, const char* tag = nullptr);

} // namespace pediachir
