// Keyboard play: the focus order, key presses that the game cannot tell from
// pointer presses, the crosshair over a picture answered by a place, and what
// a screen reader is told.
#include "engine/announcer.hpp"
#include "engine/keyboard_play.hpp"
#include "engine/keys.hpp"
#include "engine/script.hpp"
#include "recording_components.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pediachir::testing {
namespace {

using Lines = std::vector<std::string>;

// The fixture game with keyboard play and an announcer, frame by frame as a backend drives them.
struct KeyboardRig {
    std::unique_ptr<TestGame> g = fixture_game();
    KeyboardPlay play;
    Announcer announcer;
    Lines said;

    explicit KeyboardRig(const std::string& scene = "Clavier") {
        g->load(scene);
        frame({});
        said.clear();
        g->log.lines.clear();
    }
    void frame(const InputFrame& raw) {
        Game& game = g->game();
        game.frame(TestGame::dt, play.before_frame(game, raw));
        play.after_frame(game);
        if (auto s = announcer.after_frame(game, play); !s.empty()) said.push_back(s);
    }
    void key(std::string_view k, int frames_after = 1) {
        InputFrame input;
        input.keys_down.push_back(key_name(k));
        frame(input);
        for (int i = 0; i < frames_after; ++i) frame({});
    }
    void pointer_press(WorldPoint at) {
        const ScreenPoint on_screen = g->game().camera().world_to_screen(at);
        frame(pointer_down_at(on_screen));
        frame(pointer_up_at(on_screen));
    }
    [[nodiscard]] std::string focused() const {
        const SceneObject* o = g->scene().get(play.focused());
        return o ? o->name : "";
    }
    ObjectId id(const std::string& name) { return g->object(name).id(); }
    // An object of the tree, shown or not.
    SceneObject& any(const std::string& name) {
        SceneObject* found = nullptr;
        g->scene().walk([&](SceneObject& o) {
            if (!found && o.name == name) found = &o;
        });
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
};

TEST(KeyboardPlay, TabVisitsWhatAPressCanUseInReadingOrderAndWrapsAround) {
    KeyboardRig rig;
    Lines tab, back_tab;
    for (int i = 0; i < 8; ++i) {
        rig.key("Tab");
        tab.push_back(rig.focused());
    }
    // Columns from left to right, each from the top, then the tools; the inert, hidden, covered and untagged ones are left out.
    EXPECT_EQ(tab, (Lines{"Haut", "Bas", "Image", "Case1", "Fermer", "Quitter", "Icone", "Haut"}));
    KeyboardRig again;
    for (int i = 0; i < 3; ++i) {
        again.key("Shift+Tab");
        back_tab.push_back(again.focused());
    }
    EXPECT_EQ(back_tab, (Lines{"Icone", "Quitter", "Fermer"}));
}

TEST(KeyboardPlay, ArrowsMoveTheFocusLikeTabOutsideAPicture) {
    KeyboardRig rig;
    Lines seen;
    for (const char* k : {"Down", "Down", "Up", "Right", "Left", "Left"}) {
        rig.key(k);
        seen.push_back(rig.focused());
    }
    EXPECT_EQ(seen, (Lines{"Haut", "Bas", "Haut", "Bas", "Haut", "Icone"}));
}

TEST(KeyboardPlay, EnterAndSpacePressExactlyAsThePointerDoes) {
    // The same button pressed by the pointer at its press point, then by each key.
    KeyboardRig pointer;
    SceneObject& bas = pointer.g->object("Bas");
    pointer.pointer_press(*press_point(pointer.g->game(), bas));
    const Lines by_pointer = pointer.g->log.lines;
    ASSERT_EQ(by_pointer, (Lines{"press nothing", "touch cible with bas"}));
    for (const char* k : {"Enter", "Space"}) {
        KeyboardRig keys;
        keys.key("Tab");
        keys.key("Tab", 0);
        keys.g->log.lines.clear();
        keys.key(k, 3);
        EXPECT_EQ(keys.g->log.lines, by_pointer) << k;
    }
}

TEST(KeyboardPlay, APressWithNothingFocusedOrAnotherKeyDoesNothing) {
    KeyboardRig rig;
    rig.key("Enter", 2);
    rig.key("i", 2);
    rig.key("x", 2);
    EXPECT_EQ(rig.g->log.lines, Lines{});
    EXPECT_EQ(rig.focused(), "");
}

TEST(KeyboardPlay, TheKeyIStillReachesTheGameAndMovesNothing) {
    KeyboardRig rig;
    rig.key("Tab", 0);
    InputFrame raw;
    raw.keys_down = {"i"};
    const InputFrame out = rig.play.before_frame(rig.g->game(), raw);
    EXPECT_EQ(out.keys_down, Lines{"i"});
    EXPECT_FALSE(out.pointer_went_down);
    EXPECT_EQ(rig.focused(), "Haut");
}

TEST(KeyboardPlay, EscapePressesTheCloserWhereverTheFocusIs) {
    KeyboardRig rig;
    rig.key("Tab");
    rig.key("Escape", 2);
    EXPECT_EQ(lines_starting(rig.g->log.lines, "touch"), Lines{"touch cible with fermer"});
    EXPECT_EQ(rig.focused(), "Haut");
}

TEST(KeyboardPlay, ACheckBoxIsSaidWithItsCaptionAndStateOnFocusAndToggle) {
    KeyboardRig rig;
    ASSERT_TRUE(rig.play.focus_on(rig.g->game(), rig.id("Case1")));
    rig.key("Shift+Tab");
    rig.key("Tab");
    rig.key("Space", 2);
    rig.key("Enter", 2);
    EXPECT_EQ(rig.said, (Lines{"Image. en haut", "Première case, non coché", "Première case, coché", "Première case, non coché"}));
}

// A mark that notes a check box (a correction after a wrong answer) is said
// with the box when it comes, and again whenever the focus lands on the box.
TEST(KeyboardPlay, AMarkNotingACheckBoxIsSaidWithItOnArrivalAndOnFocus) {
    KeyboardRig rig;
    SceneObject& note = rig.g->scene().create("Correction1");
    note.access.label = "à cocher";
    note.access.announce = Accessible::Announce::Status;
    note.access.notes = rig.id("Case1");
    rig.frame({});
    ASSERT_TRUE(rig.play.focus_on(rig.g->game(), rig.id("Case1")));
    rig.key("Shift+Tab");
    rig.key("Tab");
    EXPECT_EQ(rig.said, (Lines{"Première case, non coché, à cocher", "Image. en haut", "Première case, non coché, à cocher"}));
    rig.g->game().remove(note.id());
    rig.frame({});
    EXPECT_EQ(spoken_name(rig.g->scene(), rig.any("Case1")), "Première case, non coché");
}

TEST(KeyboardPlay, TheCrosshairStartsAtThePictureCentreMovesByStepsAndStaysOnIt) {
    KeyboardRig rig;
    ASSERT_TRUE(rig.play.focus_on(rig.g->game(), rig.id("Image")));
    ASSERT_TRUE(rig.play.crosshair());
    EXPECT_EQ(rig.play.crosshair()->x, 0);
    EXPECT_EQ(rig.play.crosshair()->y, -50);
    rig.key("Right");
    rig.key("Shift+Up");
    EXPECT_EQ(rig.play.crosshair()->x, KeyboardPlay::crosshair_step);
    EXPECT_EQ(rig.play.crosshair()->y, -50 + KeyboardPlay::crosshair_long_step);
    for (int i = 0; i < 10; ++i) rig.key("Shift+Left");
    EXPECT_EQ(rig.play.crosshair()->x, -100);  // the picture's left edge
    EXPECT_EQ(rig.focused(), "Image");
}

TEST(KeyboardPlay, EnterPressesWhereTheCrosshairStands) {
    KeyboardRig rig;
    ASSERT_TRUE(rig.play.focus_on(rig.g->game(), rig.id("Image")));
    rig.key("Enter", 2);
    // Right and up to the small zone at (50, 0) in the world.
    rig.key("Shift+Right");
    for (int i = 0; i < 5; ++i) rig.key("Up");
    rig.key("Space", 2);
    EXPECT_EQ(lines_starting(rig.g->log.lines, "press"), (Lines{"press Zone", "press ZoneJuste"}));
}

// A place is said as the crosshair enters it, once however many steps it
// takes inside; a step stopped by the picture's edge says the edge.
TEST(KeyboardPlay, TheCrosshairIsSaidByThePlaceItEntersAndAtTheEdge) {
    KeyboardRig rig;
    rig.key("Tab");
    rig.key("Tab");
    rig.said.clear();
    rig.key("Tab");  // onto the picture, crosshair at its centre: the upper region's lower edge
    for (const char* k : {"Shift+Down", "Shift+Up", "Shift+Up", "Shift+Up", "Shift+Up"}) rig.key(k);
    rig.key("Shift+Left");  // still in the upper region: nothing said
    rig.key("Shift+Left");  // off the regions, on the picture's left edge
    rig.key("Shift+Left");  // clamped: not moved
    EXPECT_EQ(rig.said, (Lines{"Image. en haut", "en bas", "en haut", "bord de l'image", "hors de la silhouette",
                               "bord de l'image"}));
}

// A zone that names itself is a place of its own, over the regions drawn
// round it: what is heard there is what a press there is judged by.
TEST(KeyboardPlay, PageDownAndPageUpJumpFromPlaceToPlaceInReadingOrder) {
    KeyboardRig rig;
    ASSERT_TRUE(rig.play.focus_on(rig.g->game(), rig.id("Image")));
    rig.key("Enter", 2);
    rig.said.clear();
    for (const char* k : {"PageDown", "PageDown", "PageDown", "PageUp", "PageUp"}) rig.key(k);
    EXPECT_EQ(rig.said, (Lines{"le point", "en bas", "en haut", "en bas", "le point"}));
    rig.key("Space", 2);
    EXPECT_EQ(lines_starting(rig.g->log.lines, "press"), (Lines{"press Zone", "press ZoneJuste"}));
}

TEST(KeyboardPlay, APictureThatOpensTakesTheFocusAndAClosedOneGivesItBack) {
    KeyboardRig rig;
    rig.key("Tab");
    SceneObject& image = rig.g->object("Image");
    image.access.aim->examined = false;
    rig.frame({});
    rig.key("Tab");
    rig.key("Tab");
    EXPECT_EQ(rig.focused(), "Case1");  // the picture is skipped while presses on it are not examined
    image.access.aim->examined = true;
    rig.frame({});
    EXPECT_EQ(rig.focused(), "Image");
    EXPECT_EQ(rig.play.crosshair()->y, -50);
    image.active = false;
    rig.frame({});
    EXPECT_EQ(rig.focused(), "Case1");
}

TEST(KeyboardPlay, WhenTheFocusedButtonStopsTakingPressesTheFocusGoesOn) {
    KeyboardRig rig;
    rig.key("Tab");
    rig.g->object("Haut").button->interactable = false;
    rig.frame({});
    EXPECT_EQ(rig.focused(), "Bas");
    EXPECT_EQ(rig.said.back(), "Continuer");
}

TEST(KeyboardPlay, APointerPressHidesTheRingUntilTheNextKey) {
    KeyboardRig rig;
    rig.key("Tab");
    std::vector<DrawCommand> drawn;
    rig.play.draw_over(rig.g->game(), drawn);
    EXPECT_EQ(drawn.size(), 2u);  // two bands round "Haut"
    rig.pointer_press({0, -300});
    drawn.clear();
    rig.play.draw_over(rig.g->game(), drawn);
    EXPECT_TRUE(drawn.empty());
    rig.key("Tab");
    rig.play.draw_over(rig.g->game(), drawn);
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_EQ(rig.focused(), "Bas");
}

double luminance(const Colour& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(const Colour& a, const Colour& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

TEST(KeyboardPlay, TheRingStandsOutByThreeToOneOnAnyBackground) {
    KeyboardRig rig;
    rig.key("Tab");
    std::vector<DrawCommand> drawn;
    rig.play.draw_over(rig.g->game(), drawn);
    ASSERT_EQ(drawn.size(), 2u);
    const Colour outer = std::get<DrawRect>(drawn[0]).shape.outline, inner = std::get<DrawRect>(drawn[1]).shape.outline;
    for (float grey = 0; grey <= 1.0f; grey += 0.05f) {
        const Colour background{grey, grey, grey, 1};
        EXPECT_GE(std::fmax(contrast(outer, background), contrast(inner, background)), 3.0) << grey;
    }
    for (const Colour& background : {colours::yellow, colours::green, colours::cyan, colours::magenta})
        EXPECT_GE(std::fmax(contrast(outer, background), contrast(inner, background)), 3.0);
}

TEST(KeyboardPlay, TheCrosshairIsDrawnWithTheMarkerOfItsPicture) {
    KeyboardRig rig;
    ASSERT_TRUE(rig.play.focus_on(rig.g->game(), rig.id("Image")));
    rig.key("Right");
    std::vector<DrawCommand> drawn;
    rig.play.draw_over(rig.g->game(), drawn);
    ASSERT_EQ(drawn.size(), 3u);
    const auto& marker = std::get<DrawSprite>(drawn[2]);
    EXPECT_EQ(marker.sprite, "Ui/Cible");
    EXPECT_EQ(marker.x, KeyboardPlay::crosshair_step);
    EXPECT_EQ(marker.y, -50);
}

TEST(KeyboardPlay, AQuestionIsSaidWhenItComesIntoViewAndTheLatestInViewNamesTheWindow) {
    KeyboardRig rig;
    EXPECT_EQ(rig.announcer.question(), "Une question ?");
    SceneObject& next = rig.any("Suite");
    next.active = true;
    rig.frame({});
    EXPECT_EQ(rig.announcer.question(), "Et la suite ?");
    next.active = false;
    rig.frame({});
    EXPECT_EQ(rig.announcer.question(), "Une question ?");
    rig.g->object("Titre").active = false;
    rig.frame({});
    EXPECT_EQ(rig.announcer.question(), "");
    EXPECT_EQ(rig.said, Lines{"Et la suite ?"});
}

TEST(KeyboardPlay, AStatusIsSaidBeforeTheFocusThatMovedInTheSameFrame) {
    KeyboardRig rig;
    rig.key("Tab");
    rig.said.clear();
    rig.any("Verdict").active = true;
    rig.g->object("Haut").button->interactable = false;
    rig.frame({});
    EXPECT_EQ(rig.said, Lines{"Bravo. Continuer"});
}

// --- What follows the game's own changes --------------------------------

TEST(KeyboardPlay, BoxesTheGameClearsAtOnceAreEachSaidUnchecked) {
    KeyboardRig rig("Suites");
    rig.g->object("Coche1").active = false;
    rig.g->object("Coche2").active = false;
    rig.frame({});
    EXPECT_EQ(rig.said, Lines{"Première case, non coché. Deuxième case, non coché"});
}

TEST(KeyboardPlay, AVerdictIsSaidBeforeItsExplanationAndTheFocusItMovesIsNotSaid) {
    KeyboardRig rig("Suites");
    rig.key("Tab");
    rig.said.clear();
    // The explanation comes first in the scene; the verdict is still said first.
    rig.any("Explication").active = true;
    rig.any("Verdict").active = true;
    rig.g->object("Case1").active = false;  // the focused box goes with the verdict
    rig.frame({});
    EXPECT_EQ(rig.said, Lines{"Bravo ! Voici pourquoi."});
}

TEST(KeyboardPlay, AFocusWithNothingToGoToWaitsForTheNextStepInsteadOfFallingOnATool) {
    KeyboardRig rig("Suites");
    for (int i = 0; i < 3 && rig.focused() != "Valider"; ++i) rig.key("Tab");
    ASSERT_EQ(rig.focused(), "Valider");
    rig.said.clear();
    rig.g->object("Valider").active = false;
    rig.frame({});
    EXPECT_NE(rig.focused(), "Son");
    EXPECT_EQ(rig.said, Lines{});
    // The next step, said to be usable when it becomes so, takes the waiting focus.
    rig.g->object("Etape2").button->interactable = true;
    rig.frame({});
    EXPECT_EQ(rig.focused(), "Etape2");
    EXPECT_EQ(rig.said, Lines{"Question suivante disponible\u00a0: C'est quoi ?"});
}

TEST(KeyboardPlay, ASwitchIsSaidWithItsStateAndItsNewStateWhenItChanges) {
    KeyboardRig rig("Suites");
    for (int i = 0; i < 6 && rig.focused() != "Son"; ++i) rig.key("Tab");
    EXPECT_EQ(rig.said.back(), "Couper le son, son activé");
    rig.g->object("Son").sprite->sprite = "LogoSon/SoundOff";
    rig.frame({});
    EXPECT_EQ(rig.said.back(), "son coupé");
}

TEST(KeyNames, WrittenNamesBecomeTheGameNames) {
    const std::vector<std::pair<const char*, std::string_view>> table = {
        {"Tab", keys::tab},         {"Shift+Tab", keys::back_tab}, {"Enter", keys::enter}, {"Return", keys::enter},
        {"Space", keys::space},     {" ", keys::space},            {"Escape", keys::escape}, {"ArrowUp", keys::up},
        {"Down", keys::down},       {"Shift+ArrowLeft", "shift+left"}, {"I", "i"},
    };
    for (const auto& [written, name] : table) EXPECT_EQ(key_name(written), name) << written;
}

} // namespace
} // namespace pediachir::testing
