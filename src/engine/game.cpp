/*
 * Owns the running scene and drives it: a load puts a prepared scene in place, attach hands its
 * components their game and object id, and frame then calls them step by step. Wake, start, update
 * and click calls go through guarded, so their exceptions end in the log. Removals and scene loads
 * that components ask for wait until the end of the frame. pressed_button_ ties a press to a later
 * release and is forgotten when its object goes.
 */
#include "game.hpp"

#include "collider_contains.hpp"
#include "not_found.hpp"

#include <cmath>
#include <set>

namespace pediachir {

// Looked up by id on each call, so a component whose object is gone gets an error from require.
// attach sets game_ and object_, so neither accessor works in a component's constructor.
SceneObject& Component::object() const { return require(game_->scene().get(object_), "objet du composant disparu"); }
Scheduler& Component::scheduler() const { return game_->scheduler(); }

Game::Game(const ComponentRegistry& registry, SceneLoader& loader, SettingsStore& settings, Log& log,
           PlatformServices& platform)
    : registry_(registry), loader_(loader), settings_(settings), log_(log), platform_(platform),
      scheduler_([this](const std::string& line) { log_.write(line); }) {}

// scene_ is declared after scheduler_ and so is destroyed first; dropping the tasks here leaves
// none waiting on objects already destroyed.
Game::~Game() { scheduler_.drop_all(); }

// A failing step is logged and the caller goes on to the next one. Only exceptions derived from
// std::exception stop here.
void Game::guarded(const std::string& where, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        log_.write(where + " : " + e.what());
    }
}

// --- Scene loads ----------------------------------------------------------

std::optional<SceneFileError> Game::load_scene_now(const std::string& name) {
    auto prepared = loader_.prepare(name);
    if (auto* error = std::get_if<SceneFileError>(&prepared)) return *error;
    auto plan = std::get<std::shared_ptr<ScenePlan>>(std::move(prepared));

    const auto gone = scene_.clear_except_survivors();
    const std::set<ObjectId> gone_set(gone.begin(), gone.end());
    // Ownerless tasks go too, such as the timers of remove_after; tasks owned by surviving objects
    // stay.
    scheduler_.drop_if([&](ObjectId owner) { return owner == no_object || gone_set.count(owner) > 0; });
    pressed_button_ = no_object;

    const auto roots = loader_.build(*plan, scene_);
    // Told before any wake-up, so what the new scene does at once follows its load in a trace.
    platform_.scene_loaded(name);
    for (ObjectId r : roots) attach(*scene_.get(r));
    for (ObjectId t : scene_.templates()) attach(*scene_.get(t));
    // Every wake-up of the new scene has run; now each scene-start, before the first frame.
    wake_and_start_new();
    return std::nullopt;
}

void Game::apply_pending_load() {
    if (!pending_load_) return;
    const std::string name = *pending_load_;
    // Cleared before the load, because wake-ups and scene-starts run inside load_scene_now and may
    // request another scene; a later reset would lose that request.
    pending_load_.reset();
    if (!loader_.exists(name)) {
        log_.write("Scène inconnue : « " + name + " »");
        return;
    }
    if (auto error = load_scene_now(name)) log_.write("Scène « " + name + " » non chargée : " + error->describe());
}

// Gives components their game and wakes those whose object is shown.
void Game::attach(SceneObject& root) {
    // Two passes: each component of the subtree has its game and id before the first wake runs, so
    // a wake may already use its neighbours.
    scene_.walk_subtree(root, [&](SceneObject& o) {
        for (auto& c : o.components) {
            c->game_ = this;
            c->object_ = o.id();
            c->woken_ = false;
            c->started_ = false;
        }
    });
    scene_.walk_subtree(root, [&](SceneObject& o) {
        if (!scene_.shown(o)) return;
        for (auto& c : o.components) {
            if (c->woken_) continue;
            // Set before the call, so a wake that throws is not tried again. Components of hidden
            // objects stay unwoken until wake_and_start_new finds them shown.
            c->woken_ = true;
            guarded(std::string(c->class_name()) + " (réveil)", [&] { c->wake(); });
        }
    });
}

SceneObject& Game::copy(ObjectRef original, Position at) {
    SceneObject& from = require(scene_.get(original), "modèle absent");
    SceneObject& made = scene_.copy(from, at);
    attach(made);
    return made;
}

void Game::remove_after(ObjectId id, double seconds) {
    // Owned by no_object, so the timer outlives the component that asked for it; a scene load
    // still drops it.
    scheduler_.add_once(seconds, no_object, [this, id] { scene_.remove_later(id); });
}

Component* Game::first_component_answering(const std::string& name) const {
    Component* found = nullptr;
    scene_.walk([&](SceneObject& o) {
        for (auto& c : o.components)
            if (!found && registry_.answers_to(c->class_name(), name)) found = c.get();
    });
    return found;
}

Component* Game::first_component_of_class(std::string_view class_name) const {
    Component* found = nullptr;
    scene_.walk([&](SceneObject& o) {
        if (found) return;
        for (auto& c : o.components)
            if (c->class_name() == class_name) {
                found = c.get();
                return;
            }
    });
    return found;
}

// --- The frame ------------------------------------------------------------

void Game::frame(double dt, const InputFrame& input) {
    time_ += dt;
    scheduler_.advance_to(time_);
    input_ = input;
    wake_and_start_new();
    // Picked after the wake-ups, so what they changed counts, and before handle_buttons, whose
    // click may hide what was pressed. A frame without a press clears the last pick.
    press_pick_ = input_.pointer_went_down ? pick_at(camera_.screen_to_world(input_.pointer)) : std::nullopt;
    handle_buttons();
    run_updates();
    scheduler_.run_due();
    advance_animations(dt);
    flush_removals();
    // Last, so no walk or component call of this frame is under way when the old scene is cleared.
    apply_pending_load();
    ++frame_count_;
}

void Game::wake_and_start_new() {
    // Gathered first and called afterwards, since a wake or start may copy objects into the tree
    // being walked. Components already woken by attach appear only in to_start.
    std::vector<Component*> to_wake, to_start;
    scene_.walk_shown([&](SceneObject& o) {
        for (auto& c : o.components) {
            if (!c->woken_) to_wake.push_back(c.get());
            if (!c->started_) to_start.push_back(c.get());
        }
    });
    for (Component* c : to_wake) {
        c->woken_ = true;
        guarded(std::string(c->class_name()) + " (réveil)", [&] { c->wake(); });
    }
    for (Component* c : to_start) {
        c->started_ = true;
        guarded(std::string(c->class_name()) + " (début de scène)", [&] { c->start(); });
    }
}

void Game::run_updates() {
    // The id is kept beside the pointer so that an object gone since the walk is skipped. One
    // hidden by an earlier update still gets its own in this frame.
    std::vector<std::pair<ObjectId, Component*>> due;
    scene_.walk_shown([&](SceneObject& o) {
        for (auto& c : o.components)
            if (c->started_) due.emplace_back(o.id(), c.get());
    });
    for (auto& [id, c] : due) {
        if (!scene_.get(id)) continue;
        Component* component = c;  // Emscripten's clang cannot capture a structured binding
        guarded(std::string(component->class_name()), [&] { component->update(); });
    }
}

std::optional<PickHit> Game::pick_at(WorldPoint p) const {
    const SceneObject* top = nullptr;
    // Later in the tree is drawn later, so it is on top.
    scene_.walk_shown([&](SceneObject& o) {
        if (!o.collider) return;
        const Position w = scene_.world_position(o);
        if (collider_contains(*o.collider, {w.x, w.y}, p)) top = &o;
    });
    if (!top) return std::nullopt;
    return PickHit{top->id(), top->tag, top->name, p};
}

// A panel without a button is tested by its size even if it has a collider. When such a panel is
// on top, hovered_button gives no_object.
SceneObject* Game::pointer_target_at(WorldPoint p) const {
    SceneObject* top = nullptr;
    scene_.walk_shown([&](SceneObject& o) {
        if (!o.button && !o.blocks_pointer) return;
        const Position w = scene_.world_position(o);
        // A button with a collider takes presses where a pick finds it (a check
        // box and its caption), so that the two never disagree about a press.
        const bool inside = o.button && o.collider ? collider_contains(*o.collider, {w.x, w.y}, p)
                            : rect_contains({w.x, w.y}, o.button && o.button->reach ? *o.button->reach : o.size, p);
        if (inside) top = &o;
    });
    return top;
}

ObjectId Game::hovered_button() const {
    SceneObject* target = pointer_target_at(camera_.screen_to_world(input_.pointer));
    return target && target->button ? target->id() : no_object;
}

void Game::handle_buttons() {
    const WorldPoint at = camera_.screen_to_world(input_.pointer);
    if (input_.pointer_went_down) {
        SceneObject* target = pointer_target_at(at);
        // A disabled button still takes the press from what lies beneath, but is not remembered,
        // so its release clicks nothing.
        pressed_button_ = target && target->button && target->button->interactable ? target->id() : no_object;
    }
    if (input_.pointer_went_up && pressed_button_ != no_object) {
        const ObjectId pressed = pressed_button_;
        // Forgotten wherever the release lands, and before click, so the operation no longer sees
        // the button as pressed.
        pressed_button_ = no_object;
        SceneObject* target = pointer_target_at(at);
        if (target && target->id() == pressed && target->button->interactable) click(*target);
    }
}

void Game::click(SceneObject& button_object) {
    if (!button_object.button->on_click) return;
    // Copied because the operation may change the button while it runs.
    const ButtonBinding binding = *button_object.button->on_click;
    const std::string where = "Bouton « " + button_object.name + " » (" + binding.describe() + ")";
    Component* target = first_component_answering(binding.component_class);
    if (!target) {
        log_.write(where + " : aucun composant " + binding.component_class + " dans la scène");
        return;
    }
    guarded(where, [&] { registry_.invoke(*target, binding.operation, binding.argument); });
}


void Game::advance_animations(double dt) {
    scene_.walk_shown([&](SceneObject& o) {
        if (!o.animator) return;
        for (auto& sample : o.animator->advance(dt)) {
            SceneObject* target = &o;
            if (!sample.target.empty()) {
                // The first object of that name in the animated subtree is used; a sample whose
                // target is missing is skipped.
                target = nullptr;
                scene_.walk_subtree(o, [&](SceneObject& d) {
                    if (!target && d.name == sample.target) target = &d;
                });
            }
            if (!target) continue;
            target->pose = sample.pose;
            if (sample.sprite && target->sprite) target->sprite->sprite = *sample.sprite;
        }
    });
}

bool Game::animating() const {
    bool moving = false;
    scene_.walk_shown([&](SceneObject& o) { moving = moving || (o.animator && o.animator->moving()); });
    return moving;
}

void Game::flush_removals() {
    const auto gone = scene_.flush_removals();
    if (gone.empty()) return;
    const std::set<ObjectId> gone_set(gone.begin(), gone.end());
    // Unlike a scene load, this keeps ownerless tasks.
    scheduler_.drop_if([&](ObjectId owner) { return owner != no_object && gone_set.count(owner) > 0; });
    if (gone_set.count(pressed_button_)) pressed_button_ = no_object;
}

} // namespace pediachir
