#pragma once

#include "accessible_objects.hpp"
#include "aim_places.hpp"
#include "camera.hpp"
#include "draw_list.hpp"
#include "input.hpp"
#include "types.hpp"

#include <optional>
#include <string>
#include <vector>

namespace pediachir {

class Game;
class SceneObject;

// Something a press can use right now, as keyboard play offers it.
struct PressTarget {
    ObjectId object{no_object};
    WorldPoint press;  // where a pointer press reaches it
    WorldBox box;      // what the focus ring goes round
    bool aim{false};   // a picture answered by a place: the crosshair's
    bool toolbar{false};
};

// The objects a press can use right now, in reading order: columns from left
// to right, each from top to bottom, the page's content before the tools of
// its edges (sound, full screen, information, quit, web link). Hidden objects, buttons that are not
// interactable, objects covered by a panel and the places of a picture
// answered by a place are left out; that picture itself comes instead.
std::vector<PressTarget> press_targets(const Game& game);

// Playing without a pointer. Tab and Shift+Tab, or the arrows, move the focus
// over the press targets; Enter or Space presses the focused one exactly as a
// pointer would, by a press at its press point in this frame and the release
// in the next, so the game cannot tell the two apart. Escape presses the
// object that closes what is open. While a picture answered by a place has the
// focus, the arrows move a crosshair over it (Shift for long steps) and Enter
// presses where the crosshair stands; Page Down and Page Up jump it from
// place to place of the picture in reading order. A pointer press hides the
// focus ring until the next key.
//
// When the focused object goes, the focus goes where the learner will act
// next: to what has just become usable (a question's first box as it opens,
// the object that had the focus before a panel covered it), else to what
// followed it on the page. It never falls on the tools of the screen's edges
// by itself: it waits, unseen, until something new can be used (the next step
// button, five seconds after a verdict), so that one more Enter never mutes
// the game or leaves the quiz.
class KeyboardPlay {
public:
    static constexpr float crosshair_step = 10, crosshair_long_step = 50;
    // How finely a picture is searched for its places before a jump: finer than any place is narrow.
    static constexpr float place_search_step = 3;

    // This frame's input, with the keys of keyboard play turned into a pointer press.
    InputFrame before_frame(const Game& game, const InputFrame& raw);
    // Follows what the frame changed: the focused object gone, a picture to aim at.
    void after_frame(const Game& game);
    // The focus ring and the crosshair, drawn over everything else.
    void draw_over(const Game& game, std::vector<DrawCommand>& out) const;

    [[nodiscard]] ObjectId focused() const { return focus_; }
    [[nodiscard]] bool ring_shown() const { return ring_shown_; }
    // A key's press waits for its release in the next frame.
    [[nodiscard]] bool pressing() const { return release_at_.has_value(); }
    // Where the crosshair stands while a picture answered by a place has the focus.
    [[nodiscard]] std::optional<WorldPoint> crosshair() const;
    // True once after the focus moved while the ring is shown (by a key or
    // because the focused object went away).
    bool take_focus_moved();
    // What to say of the crosshair once after it moved: the place it has
    // entered, and the picture's edge when a step was stopped there; empty
    // while it stays in one place.
    std::string take_crosshair_news();
    // True once after each move of the crosshair, for its short sound.
    bool take_crosshair_step();

    // Gives the focus to an object that is a press target now; false when it is not one.
    bool focus_on(const Game& game, ObjectId object);

private:
    bool follow_scene(const Game& game);
    void follow_gone_focus(const Game& game);
    void handle_key(const Game& game, const std::string& key, InputFrame& out);
    void move_focus(const Game& game, int step);
    void move_crosshair(const Game& game, float dx, float dy);
    void jump_crosshair(const Game& game, int step);
    void crosshair_now_at(const Game& game, ObjectId area, WorldPoint at, bool stopped_by_edge);
    void press(const Game& game, WorldPoint at, InputFrame& out);
    void set_focus(const Game& game, ObjectId object, const std::vector<PressTarget>& targets);
    [[nodiscard]] bool focus_still_usable(const Game& game) const;

    ObjectId focus_{no_object};
    bool ring_shown_{false};
    bool focus_moved_{false};
    WorldPoint crosshair_{};
    std::string crosshair_place_;  // the place the crosshair stands in, as last said
    std::string crosshair_news_;
    bool crosshair_step_{false};
    std::vector<ObjectId> order_;      // the targets in order when the focus last moved
    std::vector<ObjectId> aim_areas_;  // the pictures open for aiming after the last frame
    std::optional<WorldPoint> release_at_;
    std::string scene_name_;
    // The object whose focus was taken by what opened over it, given back when it returns.
    ObjectId return_to_{no_object};
    bool waiting_{false};  // the focused object went and nothing took its place yet
    std::size_t usable_{0};               // what could take presses after the last frame, in short
    ObjectId checked_focus_{no_object};   // the focus then
    // What could take presses, found again only when the scene's make-up
    // changes, and the pictures open for aiming now (its room kept from
    // frame to frame), so that a frame where nothing changed walks no tree
    // and allocates nothing.
    AccessibleObjects objects_;
    std::vector<ObjectId> open_;
};

} // namespace pediachir
