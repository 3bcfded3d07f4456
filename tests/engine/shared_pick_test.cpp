// One pick per press, shared by every component of the frame, and buttons
// bound to a component by the role its class answers to.
#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace pediachir::testing {
namespace {

// Closes the panel its press lands on, as the information switch does.
class PanelCloser final : public ComponentBase<PanelCloser> {
public:
    std::string_view class_name() const override { return "PanelCloser"; }
    // The panel goes inactive in the middle of the frame, so a component searching the scene
    // afresh after this would hit what lies beneath. A press on anything else, or on nothing, is
    // left alone.
    void update() override {
        if (!game().input().pointer_went_down) return;
        const auto hit = game().pick_pointer();
        if (!hit || hit->tag != "Panneau") return;
        game().scene().get(ObjectRef{hit->object})->active = false;
        game().log("closer " + hit->name);
    }
};

// Later in the frame, reads the same press.
class PickReader final : public ComponentBase<PickReader> {
public:
    std::string_view class_name() const override { return "PickReader"; }
    // Logs rien when the press hits nothing, which tells a missed press from a frame without one,
    // where no line is logged.
    void update() override {
        if (!game().input().pointer_went_down) return;
        const auto hit = game().pick_pointer();
        game().log("reader " + (hit ? hit->name : std::string("rien")));
    }
};

// Has no update of its own; Touch is there to be called through a button's binding.
class RoleTarget final : public ComponentBase<RoleTarget> {
public:
    std::string_view class_name() const override { return "RoleTarget"; }
    void Touch() { game().log("touch"); }
};

// The first argument is the class name used in the scene's JSON. The role and the op together make
// up the Cible.Touch of the button's onclick.
void register_pick_components(ComponentRegistry& r) {
    r.add<PanelCloser>("PanelCloser");
    r.add<PickReader>("PickReader");
    r.add<RoleTarget>("RoleTarget").role("Cible").op("Touch", &RoleTarget::Touch);
}

class SharedPick : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("pediachir-pick-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_ / "scenes");
        // The temporary stream closes at the end of this statement, so the scene is complete
        // before load() is called. Dessous and Panneau both lie under the point (0, 0), and the
        // closer is listed ahead of the reader.
        std::ofstream(dir_ / "scenes/Pick.json") << R"({
          "scene": "Pick",
          "objects": [
            {"name": "Dessous", "tag": "Zone", "size": [200, 200], "collider": {}},
            {"name": "Panneau", "tag": "Panneau", "size": [400, 400], "collider": {}},
            {"name": "Fermeur", "components": [{"class": "PanelCloser"}]},
            {"name": "Lecteur", "components": [{"class": "PickReader"}]},
            {"name": "Bouton", "position": [500, 0], "size": [100, 50], "button": {"onclick": "Cible.Touch"}},
            {"name": "Porteur", "components": [{"class": "RoleTarget"}]}
          ]})";
        game_ = std::make_unique<TestGame>(dir_, register_pick_components);
        game_->load("Pick");
        game_->frames(1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::unique_ptr<TestGame> game_;
};

TEST_F(SharedPick, APanelClosedByThePressStillTookItForEveryComponent) {
    // The reader still gets Panneau although the closer has just made it inactive. The second
    // press finds Dessous, whose tag is Zone, so the closer stays silent.
    game_->press(0, 0);
    EXPECT_EQ(game_->log.lines, (std::vector<std::string>{"closer Panneau", "reader Panneau"}));
    // The closer only clears the active flag, yet find() no longer returns the panel.
    EXPECT_EQ(game_->scene().find("Panneau"), nullptr);
    game_->log.lines.clear();
    game_->press(0, 0);
    EXPECT_EQ(game_->log.lines, (std::vector<std::string>{"reader Dessous"}));
}

TEST_F(SharedPick, AFrameWithoutAPressHasNoPick) {
    game_->press(0, 0);
    // A pick kept beyond its own frame would still name Panneau here.
    game_->frames(1);
    EXPECT_FALSE(game_->game().pick_pointer().has_value());
}

TEST_F(SharedPick, ABindingToARoleCallsTheClassThatAnswersToIt) {
    game_->press_object("Bouton");
    // The button has no collider: the pick is empty, yet its onclick runs.
    EXPECT_EQ(game_->log.lines, (std::vector<std::string>{"reader rien", "touch"}));
    EXPECT_TRUE(game_->registry.answers_to("RoleTarget", "Cible"));
    EXPECT_FALSE(game_->registry.answers_to("PickReader", "Cible"));
}

} // namespace
} // namespace pediachir::testing
