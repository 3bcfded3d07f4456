#include "announcer.hpp"

#include "game.hpp"

namespace pediachir {

namespace {

void append_sentence(std::string& to, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!to.empty()) {
        const char last = to.back();
        to += (last == '.' || last == '!' || last == '?' || last == ':' || to.ends_with("…")) ? " " : ". ";
    }
    to += sentence;
}

std::string own_texts(const Scene& scene, SceneObject& object) {
    std::string out;
    scene.walk_subtree(object, [&](SceneObject& o) {
        if (!o.text || o.text->text.empty() || !scene.shown(o)) return;
        if (!out.empty()) out += ' ';
        out += o.text->text;
    });
    return out;
}

} // namespace

std::optional<bool> check_state(const Scene& scene, const SceneObject& object) {
    if (!object.access.check_box) return std::nullopt;
    const SceneObject* mark = scene.find(object.access.check_box->mark);
    return mark && !scene.removal_pending(mark->id());
}

std::string object_name(const Scene& scene, const SceneObject& object) {
    SceneObject& o = *scene.get(object.id());
    std::string name = o.access.label.empty() ? own_texts(scene, o) : o.access.label;
    if (name.empty())
        if (const SceneObject* parent = scene.get(o.parent)) {
            bool after = false;
            for (ObjectId id : parent->children) {
                SceneObject* sibling = scene.get(id);
                if (after && sibling && scene.shown(*sibling) && sibling->text && !sibling->text->text.empty()) {
                    name = sibling->text->text;
                    break;
                }
                after = after || id == o.id();
            }
        }
    return name;
}

std::string notes_on(const Scene& scene, const SceneObject& object) {
    std::string notes;
    scene.walk_shown([&](SceneObject& o) {
        if (o.access.notes != object.id() || o.access.label.empty() || scene.removal_pending(o.id())) return;
        notes += (notes.empty() ? "" : ", ") + o.access.label;
    });
    return notes;
}

std::string spoken_name(const Scene& scene, const SceneObject& object) {
    std::string name = object_name(scene, object);
    if (auto checked = check_state(scene, object))
        name += ", " + (*checked ? object.access.check_box->checked : object.access.check_box->unchecked);
    if (const std::string state = switch_state(object); !state.empty()) name += ", " + state;
    if (const std::string notes = notes_on(scene, object); !notes.empty()) name += ", " + notes;
    return name;
}

std::string switch_state(const SceneObject& object) {
    if (object.access.states.empty() || !object.sprite) return "";
    const auto it = object.access.states.find(object.sprite->sprite);
    return it == object.access.states.end() ? "" : it->second;
}

std::string Announcer::newly_in_view(const Scene& scene, bool& verdict) {
    std::string opened, verdicts, rest;
    std::set<ObjectId> announced;
    std::set<ObjectId> in_view;
    scene.walk_shown([&](SceneObject& o) {
        const bool is_new = !announced_.count(o.id());
        if (!o.access.opens.empty()) {
            announced.insert(o.id());
            if (is_new) append_sentence(opened, o.access.opens);
        }
        if (o.access.announce == Accessible::Announce::Never) return;
        announced.insert(o.id());
        if (o.access.announce == Accessible::Announce::Question) {
            in_view.insert(o.id());
            if (is_new) questions_.push_back(o.id());
        }
        if (!is_new) return;
        // A mark that notes an object says it of that object: "Propos 2, non coché, à cocher".
        const SceneObject* noted = scene.get(o.access.notes);
        const std::string words = noted ? spoken_name(scene, *noted) : spoken_name(scene, o);
        append_sentence(o.access.announce == Accessible::Announce::Verdict ? verdicts : rest, words);
        verdict = verdict || o.access.announce == Accessible::Announce::Verdict;
    });
    std::erase_if(questions_, [&](ObjectId id) { return !in_view.count(id); });
    question_ = questions_.empty() ? "" : spoken_name(scene, *scene.get(questions_.back()));
    announced_ = std::move(announced);
    append_sentence(opened, verdicts);
    append_sentence(opened, rest);
    return opened;
}

std::string Announcer::toggled_boxes(const Scene& scene) {
    std::map<ObjectId, bool> boxes;
    std::vector<const SceneObject*> toggled;
    scene.walk_shown([&](SceneObject& o) {
        auto checked = check_state(scene, o);
        if (!checked) return;
        boxes[o.id()] = *checked;
        if (auto before = check_boxes_.find(o.id()); before != check_boxes_.end() && before->second != *checked) {
            toggled.push_back(&o);
        }
    });
    check_boxes_ = std::move(boxes);
    std::string said;
    for (const SceneObject* o : toggled) append_sentence(said, spoken_name(scene, *o));
    return said;
}

std::string Announcer::changed_controls(const Scene& scene) {
    std::string said;
    std::map<ObjectId, std::string> switches;
    std::set<ObjectId> usable;
    scene.walk_shown([&](SceneObject& o) {
        if (const std::string state = switch_state(o); !state.empty()) {
            switches[o.id()] = state;
            if (auto before = switches_.find(o.id()); before != switches_.end() && before->second != state)
                append_sentence(said, state);
        }
        if (o.access.when_usable.empty() || scene.removal_pending(o.id()) || (o.button && !o.button->interactable)) return;
        usable.insert(o.id());
        if (!usable_.count(o.id()) && !first_frame_) append_sentence(said, o.access.when_usable + "\u00a0: " + object_name(scene, o));
    });
    switches_ = std::move(switches);
    usable_ = std::move(usable);
    return said;
}

std::string Announcer::after_frame(const Game& game, KeyboardPlay& play) {
    const Scene& scene = game.scene();
    // What is usable when a scene opens is its content, not news.
    if (scene.name != scene_name_) {
        scene_name_ = scene.name;
        first_frame_ = true;
    }
    bool verdict = false;
    std::string said = newly_in_view(scene, verdict);
    const std::string toggled = toggled_boxes(scene);
    append_sentence(said, toggled);
    append_sentence(said, changed_controls(scene));
    first_frame_ = false;

    const bool focus_moved = play.take_focus_moved();
    const std::string crosshair_news = play.take_crosshair_news();
    const SceneObject* focused = scene.get(play.focused());
    if (!focused || !play.ring_shown()) return said;
    // A verdict is followed by its explanation and nothing else: the focus
    // that moved with it is said when the learner moves it.
    if (verdict) return said;
    // A focus that lands on what was just said (a question that opens) is not said twice.
    if (const std::string name = spoken_name(scene, *focused); focus_moved && toggled.empty() && said.find(name) == std::string::npos)
        append_sentence(said, name);
    // The crosshair's place, said as it enters it.
    append_sentence(said, crosshair_news);
    return said;
}

} // namespace pediachir
