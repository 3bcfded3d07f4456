#pragma once

#include "engine/draw_list.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// Writes a frame's draw list as the web page's renderer takes it (the flat
// list of src/frontends/web/draw_encoder.hpp), in JSON: {"strings": [the
// text of each string id, in id order], "commands": [the floats]}. The web
// build draws the home screen's first frame from it before the game's module
// has arrived. Returns why the file could not be written, if it could not.
[[nodiscard]] std::optional<std::string> write_draw_list(const std::vector<DrawCommand>& commands,
                                                         const std::filesystem::path& file);

} // namespace pediachir
