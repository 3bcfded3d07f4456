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
    if (const std::string notes = notes_on(scene, object); !notes.empty()) name += ", " + notes;
    return name;
}

std::string Announcer::after_frame(const Game& game, KeyboardPlay& play) {
    const Scene& scene = game.scene();
    std::string said;
    std::set<ObjectId> announced;
    std::map<ObjectId, bool> boxes;
    std::string toggled;
    int toggles = 0;
    std::set<ObjectId> in_view;
    scene.walk_shown([&](SceneObject& o) {
        if (o.access.announce != Accessible::Announce::Never) {
            announced.insert(o.id());
            const bool is_new = !announced_.count(o.id());
            if (o.access.announce == Accessible::Announce::Question) {
                in_view.insert(o.id());
                if (is_new) questions_.push_back(o.id());
            }
            // A mark that notes an object says it of that object: "Propos 2, non coché, à cocher".
            const SceneObject* noted = scene.get(o.access.notes);
            if (is_new) append_sentence(said, noted ? spoken_name(scene, *noted) : spoken_name(scene, o));
        }
        if (auto checked = check_state(scene, o)) {
            boxes[o.id()] = *checked;
            if (auto before = check_boxes_.find(o.id()); before != check_boxes_.end() && before->second != *checked) {
                toggled = spoken_name(scene, o);
                ++toggles;
            }
        }
    });
    std::erase_if(questions_, [&](ObjectId id) { return !in_view.count(id); });
    question_ = questions_.empty() ? "" : spoken_name(scene, *scene.get(questions_.back()));
    announced_ = std::move(announced);
    check_boxes_ = std::move(boxes);
    // One box toggled is the player's doing; several at once are the game clearing them.
    if (toggles > 1) toggled.clear();
    append_sentence(said, toggled);

    const bool focus_moved = play.take_focus_moved();
    const std::string crosshair_news = play.take_crosshair_news();
    const SceneObject* focused = scene.get(play.focused());
    if (!focused || !play.ring_shown()) return said;
    // A focus that lands on what was just said (a question that opens) is not said twice.
    if (const std::string name = spoken_name(scene, *focused); focus_moved && toggled.empty() && said.find(name) == std::string::npos)
        append_sentence(said, name);
    // The crosshair's place, said as it enters it.
    append_sentence(said, crosshair_news);
    return said;
}

} // namespace pediachir
