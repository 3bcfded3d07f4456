#pragma once

#include "content_check.hpp"
#include "pathology/found_conditions.hpp"
#include "engine/scene_loader.hpp"
#include "scene_scan.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pediachir {

// How the check says a scene that does not load: at the place of the real
// fault, with what to do, and once. A texts file that does not parse is
// said with the texts; a scene whose sheet does not read, by its sheet; a
// file not there, a text key not there and a controller no sheet names are
// said with the file to create or to add to.
class SceneFailures {
public:
    SceneFailures(const std::filesystem::path& assets, const FoundConditions& conditions,
                  const std::map<std::string, ContentJson>& texts);

    // Adds to `problems` what there is to say of `scene` (its file "scenes/X.json") failing with `error`.
    void say(const std::string& scene, const SceneFileError& error, const SceneScanResult& scan,
             std::vector<ContentProblem>& problems);

    // Sheets proposed for creation, by name: "Appendicectomie".
    [[nodiscard]] const std::set<std::string>& sheets_to_create() const { return sheets_to_create_; }
    // False once a part of a scene is missing: a text may then be meant for it.
    [[nodiscard]] bool every_part_at_hand() const { return every_part_at_hand_; }

private:
    const std::filesystem::path& assets_;
    const FoundConditions& conditions_;
    const std::map<std::string, ContentJson>& texts_;
    std::set<std::string> scenes_down_, sheets_to_create_, files_to_create_;
    bool every_part_at_hand_{true};
};

} // namespace pediachir
