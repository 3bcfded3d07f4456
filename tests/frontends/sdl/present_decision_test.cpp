// The desktop loop presents a frame only when its picture changed: the real
// game, stepped in simulated time at 60 frames a second, with the loop's
// decision counting the presents it would make.
#include "frontends/sdl/present_decision.hpp"

#include "engine/script.hpp"
#include "session/session.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace pediachir {
namespace {

class QuietPlatform final : public PlatformServices {
public:
    void play_sound(const std::string&, float, std::string_view) override {}
    void set_display_mode(DisplayMode) override {}
    void quit() override {}
    void evaluate_script(const std::string&) override {}
};

class QuietLog final : public Log {
public:
    void write(const std::string&) override {}
};

// The desktop loop's present decision, over a session stepped by hand.
class DesktopFrames {
public:
    explicit DesktopFrames(const std::string& scene) {
        session_.game().camera().set_screen(1366, 768);
        if (auto why = session_.start(scene)) ADD_FAILURE() << *why;
    }

    // One frame: what the loop does between polling the events and waiting.
    void frame(const InputFrame& input = {}, WindowPicture window = WindowPicture::Kept) {
        session_.step(1.0 / 60, input);
        ++frames;
        if (shown_.present(fingerprint(session_.draw_list()), window)) ++presents;
    }
    void seconds(double s) {
        for (int n = static_cast<int>(s * 60 + 0.5); n > 0; --n) frame();
    }
    // A click where the named object takes presses: down in one frame, up in the next.
    void press(const std::string& name) {
        Game& game = session_.game();
        const SceneObject* object = game.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto at = press_point(game, *object);
        ASSERT_TRUE(at.has_value()) << name;
        const ScreenPoint on_screen = game.camera().world_to_screen(*at);
        frame(pointer_down_at(on_screen));
        frame(pointer_up_at(on_screen));
    }
    // Counts from here.
    void recount() { frames = presents = 0; }

    int frames{0};
    int presents{0};

private:
    QuietLog log_;
    QuietPlatform platform_;
    Session session_{{PEDIACHIR_ASSETS, std::make_unique<MemorySettingsStore>(), log_, platform_, StoredSettings::Found}};
    PresentDecision shown_;
};

// The appendicitis scene up to its definition question, left alone.
void open_definition_question(DesktopFrames& loop) {
    loop.seconds(1);
    loop.press("Button1");
    loop.seconds(1.5);
    loop.press("ZoneReponse");
    loop.seconds(5.2);
    loop.press("Button2");
    loop.seconds(1);
}

TEST(DesktopPresents, NothingWhileAQuizScreenStaysStill) {
    DesktopFrames loop("AppendicectomieAccueil");
    open_definition_question(loop);
    loop.recount();
    loop.seconds(2);
    EXPECT_EQ(loop.frames, 120);
    EXPECT_EQ(loop.presents, 0);
    // A tick shows at once.
    loop.press("CaseAcocher1");
    EXPECT_GE(loop.presents, 1);
}

TEST(DesktopPresents, NothingWhileTheHomeScreenStaysStill) {
    DesktopFrames loop("Accueil");
    loop.seconds(8);  // past the opening animation and the hint
    loop.recount();
    loop.seconds(2);
    EXPECT_EQ(loop.presents, 0);
}

TEST(DesktopPresents, TheBlinkingButtonOnlyAtItsChanges) {
    DesktopFrames loop("AppendicectomieAccueil");
    loop.seconds(1);
    loop.press("Button1");
    loop.seconds(1.5);
    loop.press("ZoneReponse");
    loop.seconds(6);  // the mark is placed and "C'est quoi ?" blinks
    loop.recount();
    loop.seconds(2.4);
    // Four turns of the blink in 2.4 s: a few presents each, never one a frame.
    EXPECT_GE(loop.presents, 4);
    EXPECT_LE(loop.presents, loop.frames / 4);
}

TEST(DesktopPresents, AWindowThatLostItsPictureGetsItAgain) {
    DesktopFrames loop("AppendicectomieAccueil");
    open_definition_question(loop);
    loop.recount();
    loop.frame({}, WindowPicture::Lost);
    loop.frame();
    EXPECT_EQ(loop.presents, 1);
}

} // namespace
} // namespace pediachir
