#pragma once

// Small components for the engine's tests. Each writes what happens to it
// to the game's log, so a test reads the frame loop's order as one list.
#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"
#include "support/test_game.hpp"

#include <string>
#include <vector>

namespace pediachir::testing {

// Logs "wake L", "start L" and, when `updates` is set, "update L".
class Recorder final : public ComponentBase<Recorder> {
public:
    std::string_view class_name() const override { return "Recorder"; }
    void fields(FieldVisitor& v) override {
        v.field("label", Access::Scene, label);
        v.field("updates", Access::Scene, updates);
    }
    void wake() override { game().log("wake " + label); }
    void start() override { game().log("start " + label); }
    void update() override {
        if (updates) game().log("update " + label);
    }

    std::string label;
    bool updates{false};
};

// The target of button bindings and object references.
class Target final : public ComponentBase<Target> {
public:
    std::string_view class_name() const override { return "Target"; }
    void fields(FieldVisitor& v) override {
        v.field("label", Access::Scene, label);
        v.field("other", Access::Scene, RefKind::Object, other);
        v.field("button", Access::Scene, RefKind::Button, button);
        v.field("model", Access::Scene, RefKind::Template, model);
        v.field("count", Access::Scene, count);
        v.field("clicks", Access::Runtime, clicks);
    }
    void Touch() {
        ++clicks;
        game().log("touch " + label);
    }
    void TouchWith(std::string what) { game().log("touch " + label + " with " + what); }
    // Stops half-way, as a controller does when a lookup finds nothing.
    void Fail() {
        game().log("fail begins");
        game().scene().find_or_fail("Nowhere");
        game().log("fail goes on");
    }

    std::string label;
    ObjectRef other;
    ObjectRef button;
    ObjectRef model;
    std::int32_t count{0};
    std::int32_t clicks{0};
};

// Holds a reference to another object's Target component.
class Follower final : public ComponentBase<Follower> {
public:
    std::string_view class_name() const override { return "Follower"; }
    void fields(FieldVisitor& v) override { v.field("leader", Access::Scene, "Target", leader); }

    ComponentRef leader;
};

// From its scene-start, logs "tick L" every 0.6 s: the step buttons' blink cadence.
// Durations stay in double, as the game's own are: a float 0.6 drifts by a frame within a minute.
class Ticker final : public ComponentBase<Ticker> {
public:
    std::string_view class_name() const override { return "Ticker"; }
    void fields(FieldVisitor& v) override { v.field("label", Access::Scene, label); }
    void start() override {
        game().scheduler().add_repeating(0.6, 0.6, object_id(), [this] { game().log("tick " + label); });
    }

    std::string label;
};

// Logs when its frame goes, so a test sees a waiting sequence being dropped.
class FrameWitness {
public:
    FrameWitness(Game& game, std::string label) : game_(game), label_(std::move(label)) {}
    FrameWitness(const FrameWitness&) = delete;
    FrameWitness& operator=(const FrameWitness&) = delete;
    ~FrameWitness() { game_.log("frame gone " + label_); }

private:
    Game& game_;
    std::string label_;
};

// From its scene-start, a timed sequence: "before L", a wait, "after L".
class Waiter final : public ComponentBase<Waiter> {
public:
    std::string_view class_name() const override { return "Waiter"; }
    void fields(FieldVisitor& v) override {
        v.field("seconds", Access::Scene, seconds);
        v.field("label", Access::Scene, label);
    }
    void start() override {
        run();
        game().log("started " + label);
    }

    float seconds{1};
    std::string label;

private:
    Sequence run() {
        FrameWitness witness(game(), label);
        game().log("before " + label);
        co_await Wait{seconds};
        game().log("after " + label);
    }
};

// Asks for a scene load in its first per-frame call.
class SceneSwitcher final : public ComponentBase<SceneSwitcher> {
public:
    std::string_view class_name() const override { return "SceneSwitcher"; }
    void fields(FieldVisitor& v) override { v.field("scene", Access::Scene, scene); }
    void update() override {
        if (asked_) return;
        asked_ = true;
        game().log("asks for " + scene);
        game().request_scene_load(scene);
    }

    std::string scene;

private:
    bool asked_{false};
};

// Logs every pointer press as the game's controllers see it: "press TAG" or "press nothing".
class PressLogger final : public ComponentBase<PressLogger> {
public:
    std::string_view class_name() const override { return "PressLogger"; }
    void update() override {
        if (!game().input().pointer_went_down) return;
        const auto hit = game().pick_pointer();
        game().log(hit ? "press " + hit->tag : "press nothing");
    }
};

// A check box as the quiz has them: a press on the tag "Case" places its mark, or takes it away.
class CheckToggler final : public ComponentBase<CheckToggler> {
public:
    std::string_view class_name() const override { return "CheckToggler"; }
    void fields(FieldVisitor& v) override { v.field("mark", Access::Scene, RefKind::Template, mark); }
    void update() override {
        if (!game().input().pointer_went_down) return;
        const auto hit = game().pick_pointer();
        if (!hit || hit->tag != "Case") return;
        const SceneObject& box = *game().scene().get(hit->object);
        if (SceneObject* placed = game().scene().find("Coche1")) {
            game().remove(placed->id());
            return;
        }
        game().copy(mark, game().scene().world_position(box)).name = "Coche1";
    }

    ObjectRef mark;
};

inline void register_recording_components(ComponentRegistry& registry) {
    registry.add<Recorder>("Recorder");
    registry.add<Target>("Target").op("Touch", &Target::Touch).op("TouchWith", &Target::TouchWith).op("Fail", &Target::Fail);
    registry.add<Ticker>("Ticker");
    registry.add<Follower>("Follower");
    registry.add<Waiter>("Waiter");
    registry.add<SceneSwitcher>("SceneSwitcher");
    registry.add<PressLogger>("PressLogger");
    registry.add<CheckToggler>("CheckToggler");
}

inline std::filesystem::path engine_fixtures() { return fixtures() / "engine"; }

// A game on the engine's fixture scenes.
inline std::unique_ptr<TestGame> fixture_game() {
    return std::make_unique<TestGame>(engine_fixtures(), register_recording_components);
}

// The log lines that start with `prefix`, in order.
inline std::vector<std::string> lines_starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

} // namespace pediachir::testing
