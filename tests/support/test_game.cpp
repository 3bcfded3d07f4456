/*
 * Drives a real game by hand, one fixed step per frame, with input built here instead of coming
 * from a window. Presses aimed at an object go through the same pointer path as a learner's, so a
 * covered object fails the test.
 */
#include "test_game.hpp"

#include "engine/script.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pediachir::testing {

std::filesystem::path fixtures() { return PEDIACHIR_FIXTURES; }
std::filesystem::path game_assets() { return PEDIACHIR_ASSETS; }

// Classes are registered before the loader and the game are built on the registry.
TestGame::TestGame(std::filesystem::path assets, std::function<void(ComponentRegistry&)> register_classes) {
    if (register_classes) register_classes(registry);
    loader_ = std::make_unique<SceneLoader>(std::move(assets), registry);
    game_ = std::make_unique<Game>(registry, *loader_, settings, log, platform);
}

// The lambda may hold references because the other constructor calls it before returning.
TestGame::TestGame(std::filesystem::path assets,
                   std::function<void(ComponentRegistry&, const std::filesystem::path&)> register_classes)
    : TestGame(assets, [&](ComponentRegistry& r) { register_classes(r, assets); }) {}

void TestGame::load(const std::string& scene) {
    auto error = game_->load_scene_now(scene);
    ASSERT_FALSE(error.has_value()) << error->describe();
}

void TestGame::frames(int n, const InputFrame& input) {
    for (int i = 0; i < n; ++i) game_->frame(dt, input);
}

// Rounding matters: a quotient just under 120 would otherwise be cut to 119 frames.
void TestGame::seconds(double s) { frames(static_cast<int>(std::lround(s / dt))); }

void TestGame::press(float x, float y) {
    const ScreenPoint at = game_->camera().world_to_screen({x, y});
    game_->frame(dt, pointer_down_at(at));
    game_->frame(dt, pointer_up_at(at));
}

void TestGame::press_object(const std::string& name) {
    SceneObject* o = scene().find(name);
    ASSERT_NE(o, nullptr) << "no shown object " << name;
    auto p = press_point(*game_, *o);
    ASSERT_TRUE(p.has_value()) << "nothing reaches " << name;
    press(p->x, p->y);
}

void TestGame::key(const std::string& k) {
    InputFrame input;
    input.keys_down.push_back(k);
    game_->frame(dt, input);
}

SceneObject& TestGame::object(const std::string& name) {
    SceneObject* o = scene().find(name);
    // It throws because ASSERT cannot be used in a function that returns a reference.
    if (!o) throw std::runtime_error("no shown object " + name);
    return *o;
}

} // namespace pediachir::testing
