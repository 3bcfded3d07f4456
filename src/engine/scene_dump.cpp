/*
 * Turns the running scene into JSON for reading from outside. `dump_scene` walks the tree once and
 * fills two lists side by side, one of objects and one of their components, whose values are
 * collected by a field visitor. Objects are referred to by name rather than id, so objects sharing
 * a name look alike in the output. Templates are not listed, since the walk leaves them out.
 */
#include "scene_dump.hpp"

namespace pediachir {

using json = nlohmann::ordered_json;

namespace {

json colour(const Colour& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Each overload writes one kind of field under its own name. The visitor interface passes the
// values by modifiable reference, but here they are only read. It keeps references to the scene
// and the output, so both must outlive it.
class DumpFields final : public FieldVisitor {
public:
    DumpFields(const Scene& scene, json& out) : scene_(scene), out_(out) {}
    void field(std::string_view n, Access, bool& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, Access, std::int32_t& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, Access, float& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, Access, std::string& v) override { out_[std::string(n)] = v; }
    void field(std::string_view n, Access, Position& p) override { out_[std::string(n)] = json::array({p.x, p.y, p.z}); }
    void field(std::string_view n, Access, ColourSet& c) override {
        out_[std::string(n)] = {{"normal", colour(c.normal)},         {"highlighted", colour(c.highlighted)},
                                {"pressed", colour(c.pressed)},       {"selected", colour(c.selected)},
                                {"disabled", colour(c.disabled)},     {"multiplier", c.multiplier},
                                {"fade_duration", c.fade_duration}};
    }
    void field(std::string_view n, Access, RefKind, ObjectRef& r) override { out_[std::string(n)] = name(r.id); }
    void field(std::string_view n, Access, RefKind, std::vector<ObjectRef>& rs) override {
        json a = json::array();
        for (auto& r : rs) a.push_back(name(r.id));
        out_[std::string(n)] = a;
    }
    void field(std::string_view n, Access, std::string_view, ComponentRef& r) override { out_[std::string(n)] = name(r.object); }

private:
    // An empty reference and one to an object already removed both give null.
    json name(ObjectId id) const {
        const SceneObject* o = scene_.get(id);
        return o ? json(o->name) : json(nullptr);
    }
    const Scene& scene_;
    json& out_;
};

// Position is the world one, not the offset from the parent. "active" is the object's own switch
// while "shown" also counts its ancestors: an active object under an inactive parent has true,
// then false.
json dump_object(const Scene& scene, const SceneObject& o) {
    const Position w = scene.world_position(o);
    const SceneObject* parent = scene.get(o.parent);
    json j = {{"name", o.name},
              {"tag", o.tag},
              {"active", o.active},
              {"shown", scene.shown(o)},
              {"x", w.x},
              {"y", w.y},
              {"z", w.z},
              {"parent", parent ? json(parent->name) : json(nullptr)},
              {"template", o.template_name.empty() ? json(nullptr) : json(o.template_name)}};
    if (o.button) {
        j["interactable"] = o.button->interactable;
        j["image_colour"] = colour(o.button->image_colour);
        j["normal_colour"] = colour(o.button->colours.normal);
        // The key is left out when the button has no click action.
        if (o.button->on_click) j["onclick"] = o.button->on_click->describe();
    }
    if (o.text) j["text"] = o.text->text;
    if (o.sprite) {
        j["sprite"] = o.sprite->sprite;
        // The sprite's own size takes precedence over the object's. Without a sprite, a size of 0
        // by 0 gives no "size" key, while 0 by 5 is written.
        j["size"] = json::array({o.sprite->size.w, o.sprite->size.h});
    } else if (o.size.w > 0 || o.size.h > 0) {
        j["size"] = json::array({o.size.w, o.size.h});
    }
    if (o.animator) {
        // Starting from an explicit object makes an animator without parameters give {} instead of
        // null.
        json a = json::object();
        for (const auto& [k, v] : o.animator->parameters) a[k] = v;
        j["anim"] = a;
    }
    return j;
}

} // namespace

// `component` is not const because `fields` hands out modifiable references. The game's scene must
// be the one holding the objects the component refers to, as names are looked up there.
json dump_fields(const Game& game, Component& component) {
    json fields = json::object();
    DumpFields visitor(game.scene(), fields);
    component.fields(visitor);
    return fields;
}

json dump_scene(const Game& game) {
    const Scene& scene = game.scene();
    json objects = json::array();
    json components = json::array();
    scene.walk([&](SceneObject& o) {
        objects.push_back(dump_object(scene, o));
        // Components follow the order of the walk, then their order on the object, and those on
        // hidden objects are included.
        for (auto& c : o.components)
            components.push_back({{"class", std::string(c->class_name())}, {"object", o.name}, {"fields", dump_fields(game, *c)}});
    });
    // nlohmann keeps keys sorted; field order is the declaration order only in the visitor.
    return {{"scene", scene.name}, {"objects", objects}, {"components", components}};
}

} // namespace pediachir
