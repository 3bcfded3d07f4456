/*
 * Speaks the differences between two frames: what is in view now is compared with what the member
 * lists kept from the frame before, and the changes become one string of sentences. after_frame
 * drives this. It brings objects_ up to date first, since the three steps after it read its lists.
 * Then newly_in_view, toggled_boxes and changed_controls each fill their "now" lists, compare them
 * with the kept ones and swap the two. Focus and crosshair come last, and only when no verdict was
 * given.
 */
#include "announcer.hpp"

#include "game.hpp"

#include <algorithm>

namespace pediachir {

namespace {

// Joins with a space when the text so far ends in closing punctuation or a colon, else with a full
// stop: "Bravo" then "Suite" gives "Bravo. Suite". An empty sentence adds no separator, so callers
// can pass empty results straight in. The ellipsis takes more than one char, hence ends_with
// rather than a look at the last one.
void append_sentence(std::string& to, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!to.empty()) {
        const char last = to.back();
        to += (last == '.' || last == '!' || last == '?' || last == ':' || to.ends_with("…")) ? " " : ". ";
    }
    to += sentence;
}

// The shown texts of an object and of what it holds, in tree order, one space
// between them (after what `to` held from `start` on).
void append_own_texts(std::string& to, std::size_t start, const Scene& scene, const SceneObject& object) {
    if (object.text && !object.text->text.empty() && scene.shown(object)) {
        if (to.size() != start) to += ' ';
        to += object.text->text;
    }
    for (ObjectId id : object.children)
        if (const SceneObject* child = scene.get(id)) append_own_texts(to, start, scene, *child);
}

void append_object_name(std::string& to, const Scene& scene, const SceneObject& object) {
    if (!object.access.label.empty()) {
        to += object.access.label;
        return;
    }
    // The buffer may already hold other words, so a change of length, not emptiness, tells whether
    // the object had a text of its own.
    const std::size_t start = to.size();
    append_own_texts(to, start, scene, object);
    if (to.size() != start) return;
    const SceneObject* parent = scene.get(object.parent);
    if (!parent) return;
    bool after = false;
    for (ObjectId id : parent->children) {
        const SceneObject* sibling = scene.get(id);
        if (after && sibling && scene.shown(*sibling) && sibling->text && !sibling->text->text.empty()) {
            to += sibling->text->text;
            return;
        }
        // Updated after the test, so the object itself is passed over and only siblings that
        // follow it can give the caption.
        after = after || id == object.id();
    }
}

template <class Entries>
auto entry_of(Entries& entries, ObjectId id) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == id; });
}

bool in_view(const Scene& scene, ObjectId id) {
    const SceneObject* o = scene.get(id);
    return o && scene.shown(*o);
}

bool holds(const std::vector<ObjectId>& ids, ObjectId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

std::string object_name(const Scene& scene, const SceneObject& object) {
    std::string name;
    append_object_name(name, scene, object);
    return name;
}

void append_spoken_name(std::string& to, const Scene& scene, const AccessibleObjects& objects, const SceneObject& object) {
    append_object_name(to, scene, object);
    if (auto checked = objects.check_state(scene, object)) {
        to += ", ";
        to += *checked ? object.access.check_box->checked : object.access.check_box->unchecked;
    }
    if (const std::string& state = switch_state(object); !state.empty()) {
        to += ", ";
        to += state;
    }
    if (const std::string notes = objects.notes_on(scene, object); !notes.empty()) {
        to += ", ";
        to += notes;
    }
}

std::string spoken_name(const Scene& scene, const SceneObject& object) {
    std::string name;
    append_spoken_name(name, scene, AccessibleObjects(scene), object);
    return name;
}

const std::string& switch_state(const SceneObject& object) {
    // Returned by reference, so the empty answer has to outlive the call.
    static const std::string none;
    if (object.access.states.empty() || !object.sprite) return none;
    const auto it = object.access.states.find(object.sprite->sprite);
    return it == object.access.states.end() ? none : it->second;
}

std::string Announcer::newly_in_view(const Scene& scene, bool& verdict) {
    std::string opened, verdicts, rest;
    announced_now_.clear();
    questions_now_.clear();
    for (ObjectId id : objects_.announced()) {
        if (!in_view(scene, id)) continue;
        const SceneObject& o = *scene.get(id);
        announced_now_.push_back(id);
        // announced_ still holds the last frame's ids here, as the swap comes after the loop. An
        // object that left view for a frame therefore counts as new when it returns.
        const bool is_new = !holds(announced_, id);
        if (is_new) append_sentence(opened, o.access.opens);
        // By now the id is recorded and its opening text said, so Never silences only the object's
        // name.
        if (o.access.announce == Accessible::Announce::Never) continue;
        if (o.access.announce == Accessible::Announce::Question) {
            questions_now_.push_back(id);
            // Appended on arrival only, which keeps this list in order of coming into view,
            // whatever the scene's order. The question is still spoken below, with the rest.
            if (is_new) questions_.push_back(id);
        }
        if (!is_new) continue;
        // A mark that notes an object says it of that object: "Propos 2, non coché, à cocher".
        const SceneObject* noted = scene.get(o.access.notes);
        std::string words;
        append_spoken_name(words, scene, objects_, noted ? *noted : o);
        append_sentence(o.access.announce == Accessible::Announce::Verdict ? verdicts : rest, words);
        verdict = verdict || o.access.announce == Accessible::Announce::Verdict;
    }
    // Must come before back() is read: what remains was in view in this frame's loop, so its id
    // still leads to an object. With two questions open, closing the later one brings the earlier
    // one back as the current question.
    std::erase_if(questions_, [&](ObjectId id) { return !holds(questions_now_, id); });
    // Said again into a kept buffer, and taken only when it differs.
    question_now_.clear();
    if (!questions_.empty()) append_spoken_name(question_now_, scene, objects_, *scene.get(questions_.back()));
    if (question_now_ != question_) question_.swap(question_now_);
    announced_.swap(announced_now_);
    append_sentence(opened, verdicts);
    append_sentence(opened, rest);
    return opened;
}

std::string Announcer::toggled_boxes(const Scene& scene) {
    std::string said;
    check_boxes_now_.clear();
    for (ObjectId id : objects_.check_boxes()) {
        if (!in_view(scene, id)) continue;
        const SceneObject& o = *scene.get(id);
        const bool checked = *objects_.check_state(scene, o);
        check_boxes_now_.emplace_back(id, checked);
        // A box with no entry from the last frame has just come into view: its state is recorded
        // without being said. An entry (7, false) followed by a checked box 7 is a toggle, and its
        // name and new state are said.
        if (auto before = entry_of(check_boxes_, id); before != check_boxes_.end() && before->second != checked) {
            std::string words;
            append_spoken_name(words, scene, objects_, o);
            append_sentence(said, words);
        }
    }
    check_boxes_.swap(check_boxes_now_);
    return said;
}

std::string Announcer::changed_controls(const Scene& scene) {
    std::string said;
    switches_now_.clear();
    usable_now_.clear();
    for (ObjectId id : objects_.controls()) {
        if (!in_view(scene, id)) continue;
        const SceneObject& o = *scene.get(id);
        if (const std::string& state = switch_state(o); !state.empty()) {
            switches_now_.emplace_back(id, &state);
            // Compares the words, not the addresses, so two pictures described by the same words
            // make no news.
            if (auto before = entry_of(switches_, id); before != switches_.end() && *before->second != state) append_sentence(said, state);
        }
        if (o.access.when_usable.empty() || scene.removal_pending(id) || (o.button && !o.button->interactable)) continue;
        // Recorded even on a scene's first frame, when nothing is said, so that the next frame
        // does not take it for news.
        usable_now_.push_back(id);
        if (!holds(usable_, id) && !first_frame_) append_sentence(said, o.access.when_usable + "\u00a0: " + object_name(scene, o));
    }
    switches_.swap(switches_now_);
    usable_.swap(usable_now_);
    return said;
}

std::string Announcer::after_frame(const Game& game, KeyboardPlay& play) {
    const Scene& scene = game.scene();
    // What is usable when a scene opens is its content, not news.
    if (scene.name != scene_name_) {
        scene_name_ = scene.name;
        first_frame_ = true;
    }
    objects_.follow(scene);
    bool verdict = false;
    std::string said = newly_in_view(scene, verdict);
    const std::string toggled = toggled_boxes(scene);
    append_sentence(said, toggled);
    append_sentence(said, changed_controls(scene));
    // Cleared only after changed_controls has read it.
    first_frame_ = false;

    // Both are taken ahead of the early returns, so they are asked for every frame. What they give
    // on a frame with a verdict, or with no focus ring, goes unsaid.
    const bool focus_moved = play.take_focus_moved();
    const std::string crosshair_news = play.take_crosshair_news();
    const SceneObject* focused = scene.get(play.focused());
    if (!focused || !play.ring_shown()) return said;
    // A verdict is followed by its explanation and nothing else: the focus
    // that moved with it is said when the learner moves it.
    if (verdict) return said;
    // A focus that lands on what was just said (a question that opens) is not said twice.
    if (focus_moved && toggled.empty()) {
        std::string name;
        append_spoken_name(name, scene, objects_, *focused);
        // An empty name is found in any text, so it adds nothing either.
        if (said.find(name) == std::string::npos) append_sentence(said, name);
    }
    // The crosshair's place, said as it enters it.
    append_sentence(said, crosshair_news);
    return said;
}

} // namespace pediachir
