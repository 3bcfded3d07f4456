#pragma once

#include "camera.hpp"
#include "input.hpp"

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace pediachir {

class Game;
class SceneObject;

// The play-script language shared by the simulator and the desktop game:
//   wait SECONDS | press X Y | press-object NAME | press-tag TAG | key K | dump
// Blank lines and lines starting with '#' are ignored.
struct ScriptLine {
    enum class Kind { Wait, Press, PressObject, PressTag, Key, Dump };
    Kind kind;
    int number;        // 1-based line number in the file
    std::string text;  // the line as written
    double seconds{0};
    WorldPoint point;
    std::string argument;  // object name, tag or key
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& text, const std::string& why)
        : std::runtime_error("ligne " + std::to_string(line) + " « " + text + " » : " + why) {}
};

// Throws ScriptError on the first line that cannot be read.
std::vector<ScriptLine> parse_script(std::istream& in);

// Why a path given as a script cannot be one (a folder opens, then reads as
// nothing); nothing when it can be tried.
std::optional<std::string> unreadable_script(const std::filesystem::path& file);

// A point of a shown object where a press reaches it: its centre when nothing
// covers it there, otherwise another point of its collider or rectangle where
// it is the topmost. Nothing when no such point exists.
std::optional<WorldPoint> press_point(const Game& game, const SceneObject& object);

// Plays a script frame by frame: before each frame it says what the player
// does in that frame, or that the script is over.
class ScriptPlayer {
public:
    struct Hooks {
        std::function<void(const ScriptLine&)> on_line;  // when a line takes effect
        std::function<void()> on_dump;
    };
    ScriptPlayer(std::vector<ScriptLine> lines, Hooks hooks);

    // Throws ScriptError when a line cannot be carried out.
    std::optional<InputFrame> before_frame(const Game& game);
    [[nodiscard]] bool finished() const { return next_ >= lines_.size() && !busy(); }

private:
    [[nodiscard]] bool busy() const { return phase_ != Phase::Idle; }
    void begin(const Game& game, const ScriptLine& line);
    enum class Phase { Idle, Waiting, PressDown, PressUp, Key };

    std::vector<ScriptLine> lines_;
    Hooks hooks_;
    std::size_t next_{0};
    Phase phase_{Phase::Idle};
    double wait_until_{0};
    ScreenPoint press_at_;
    std::string key_;
};

} // namespace pediachir
