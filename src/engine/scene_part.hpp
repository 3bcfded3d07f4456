#pragma once

#include "scene_file_context.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace pediachir::scene_file {

// Files included one in another, at most: far beyond what the game's scenes
// use (three or four), and well before the loader's recursion runs out of stack.
inline constexpr std::size_t max_include_depth = 64;

// A scene file included as a part, in the spirit of an instanced scene: the
// including file says what differs (its parameters, its place, the objects it
// changes) and the part is written once. The format is in assets/scenes/README.md.

using json = nlohmann::json;

// Where the values that an include changed in one object were written, so
// that an error in them names the including file and its override rather
// than the part. Keyed by the address of the object's members, which moving
// the document (or the list that holds the object) keeps.
struct ObjectOrigins {
    std::optional<Context> whole;         // an object that the override adds
    std::map<std::string, Context> keys;  // the keys that it sets
    [[nodiscard]] const Context* of(const std::string& key) const;
};
using Origins = std::map<const json::object_t*, ObjectOrigins>;

// What a hostile file could otherwise grow without end (a part that includes
// another one a thousand times, each a thousand times); the game's scenes
// place a dozen parts.
struct PartBudget {
    int copies_left = 256;
    std::size_t characters_left = std::size_t{4} << 20;  // written by parameters
};

// One entry of an `include` list, or an object entry of the form
// {"include": FILE, ...} in a list of objects: the file under scenes/, and the
// object form when written so (nullptr for the plain "common/X.json").
struct IncludeEntry {
    std::string file;
    const json* placed = nullptr;
};
IncludeEntry include_entry(const json& written, const Context& where);

// The part's document as this include places it: its parameters put in, its
// objects whose `if` does not hold left out, the include's overrides applied,
// its root objects moved by the include's `position` and the ones it names
// stored as templates. `part` is the part's file as read; `entry` is the
// object form of the include (nullptr for a plain include or the scene's own
// file) and `entry_place` where it is written.
json instantiate(json part, const Context& part_file, const json* entry, const Context& entry_place, Origins& origins,
                 PartBudget& budget);

} // namespace pediachir::scene_file
