#pragma once

#include "accessible_objects.hpp"
#include "keyboard_play.hpp"
#include "types.hpp"

#include <string>
#include <utility>
#include <vector>

namespace pediachir {

class Game;
class Scene;
class SceneObject;

// What an object is called: its label, else its own texts and those of what
// it holds, else the caption written just after it (a check box's line).
std::string object_name(const Scene& scene, const SceneObject& object);
// The same aloud: a check box adds its state, then what the marks shown
// beside it say of it.
std::string spoken_name(const Scene& scene, const SceneObject& object);
// The same, appended, with the scene's objects already found (`objects` follows `scene`).
void append_spoken_name(std::string& to, const Scene& scene, const AccessibleObjects& objects, const SceneObject& object);
// What a switch's picture says of its state ("son activé"); empty for other objects.
const std::string& switch_state(const SceneObject& object);

// The French texts a screen reader is given, frame by frame: a question or
// a status (a verdict, an explanation) as it comes into view, a check box's
// line and state as it is toggled, otherwise where the keyboard focus or the
// crosshair has gone.
class Announcer {
public:
    // What to say after this frame; empty when nothing is new.
    std::string after_frame(const Game& game, KeyboardPlay& play);
    // The question that came into view last and is still in view, for a
    // window title or a heading; empty when none.
    [[nodiscard]] const std::string& question() const { return question_; }

private:
    // What came into view: screens that open, then verdicts, then the rest in the scene's order.
    std::string newly_in_view(const Scene& scene, bool& verdict);
    // Check boxes whose state changed: one is the player's toggle; several at once, the game clearing them.
    std::string toggled_boxes(const Scene& scene);
    // Switches whose state changed, and objects that have just become usable.
    std::string changed_controls(const Scene& scene);

    // What is looked at each frame, found again only when the scene's make-up
    // changes; the lists below keep their room from frame to frame, so that a
    // frame where nothing changed allocates nothing.
    AccessibleObjects objects_;
    std::vector<ObjectId> announced_, announced_now_;  // objects to announce that were in view after the last frame, and now
    std::vector<std::pair<ObjectId, bool>> check_boxes_, check_boxes_now_;  // check boxes in view, and their state
    std::vector<ObjectId> questions_;  // questions in view, in the order they came
    std::vector<ObjectId> questions_now_;
    std::string question_, question_now_;
    // Switches in view, and their state: one of the object's own words, held by
    // address, which stays good while an object of that id is there (ids are never reused).
    std::vector<std::pair<ObjectId, const std::string*>> switches_, switches_now_;
    std::vector<ObjectId> usable_, usable_now_;  // objects said when they become usable that were usable after the last frame, and now
    std::string scene_name_;
    bool first_frame_{true};
};

} // namespace pediachir
