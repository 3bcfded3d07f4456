#pragma once

#include "engine/component_registry.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pediachir {

// A file of the assets folder as the problems name it: "assets/texts/X.json".
inline std::string content_path(const std::string& relative) { return "assets/" + relative; }

// One thing wrong in the game's data, named by file and entry.
struct ContentProblem {
    std::string file;   // "assets/texts/Appendicectomie.json"
    std::string entry;  // "clé « QuelsSignes.2 »", "objet « Menu/Case1 »"; empty for the whole file
    std::string message;
    [[nodiscard]] std::string describe() const;  // the French line a teacher reads
};

struct ContentFolders {
    std::filesystem::path game;                       // the assets folder the game reads
    std::optional<std::filesystem::path> summaries;  // the summary sheets' drawings, when they are at hand
    std::optional<std::filesystem::path> fonts;      // where the game's fonts are, when not in game/fonts
};

// A text label of a scene file as the game shows it: its text resolved,
// its font size and weight, its rectangle.
struct SceneLabel {
    std::string file, entry;
    std::string text;
    int size{0};
    bool bold{false};
    float width{0}, height{0};
};

// Every label with a rectangle and a text, in every scene file of the folder.
std::vector<SceneLabel> scene_labels(const std::filesystem::path& game);

// Every check of the game's data that needs no play: each scene loads; every
// text key a label names exists and every key of a texts file is shown
// somewhere; no label's text spills out of its rectangle at its font size,
// measured with the game's font; every sprite and sound named exists; each
// condition's scene holds what its quiz looks up by name and tag, boxes that
// all count in their key and the boxes its key and order name, and a frame
// that holds its sheet's texts; our texts and summary sheets follow French
// typography. Each fault is said once, where it is (a file that is not JSON
// at the line to mend), and not again through what only follows from it; a
// file not there is named with the file to create.
std::vector<ContentProblem> check_content(const ContentFolders& folders, const ComponentRegistry& registry);

// Advice on how the check-box questions are written, for the teacher to
// weigh (see item_writing.hpp): the game plays as well without it.
std::vector<ContentProblem> content_advice(const ContentFolders& folders);

// The check with the game's own components, one line per problem, then one
// per piece of advice (« conseil : … »), and a last line that counts them;
// returns the number of problems (advice is not one).
std::size_t report_content(const ContentFolders& folders, std::ostream& out);

} // namespace pediachir
