// The draw list's fingerprint: the front-ends redraw only when it changes, so
// every field that shows on screen must change it, and an equal list never.
#include "engine/draw_list.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace pediachir {
namespace {

// Builds one small list with a rectangle, a picture and a text, and compares fingerprints of it
// before and after single changes. Each call returns a new list, so a test can alter its own copy
// freely. The table of changes relies on the order here: rectangle at 0, picture at 1, text at 2.
std::vector<DrawCommand> screen() {
    return {
        DrawRect{0, 0, 1366, 768, Shape{{0.9f, 0.95f, 0.97f, 1}, 8, {0, 0, 0, 1}, 2}},
        DrawSprite{"Ui/Bouton", -565, 132, 200, 60, 0, colours::white},
        DrawText{"C'est quoi ?", -565, 132, 200, 60, 27, {0.149f, 0.275f, 0.325f, 1}, TextAlign::Centre, false},
    };
}

TEST(DrawListFingerprint, IsTheSameForTheSameList) {
    // The two lists are built separately, so the fingerprint must depend on their contents and not
    // on where they are stored.
    EXPECT_EQ(fingerprint(screen()), fingerprint(screen()));
    EXPECT_NE(fingerprint(screen()), fingerprint({}));
}

struct Change {
    const char* what;
    std::function<void(std::vector<DrawCommand>&)> apply;
};

// std::get throws when the command at that index is of another kind, so reordering the base list
// fails the test instead of changing the wrong field.
template <typename T>
T& command(std::vector<DrawCommand>& list, std::size_t n) { return std::get<T>(list[n]); }

// Each row must really alter the list: a value already in the base list would leave the
// fingerprint equal and fail. Some steps are small on purpose, such as 0.001 off a height or a
// green of 0.94 for 0.95.
const Change changes[] = {
    {"rect x", [](auto& l) { command<DrawRect>(l, 0).x += 1; }},
    {"rect height", [](auto& l) { command<DrawRect>(l, 0).h -= 0.001f; }},
    {"rect fill", [](auto& l) { command<DrawRect>(l, 0).shape.fill.g = 0.94f; }},
    {"rect corner", [](auto& l) { command<DrawRect>(l, 0).shape.corner_radius = 9; }},
    {"rect outline colour", [](auto& l) { command<DrawRect>(l, 0).shape.outline.a = 0.5f; }},
    {"rect outline width", [](auto& l) { command<DrawRect>(l, 0).shape.outline_width = 3; }},
    {"sprite picture", [](auto& l) { command<DrawSprite>(l, 1).sprite = "Ui/BoutonVert"; }},
    {"sprite y", [](auto& l) { command<DrawSprite>(l, 1).y = 131; }},
    {"sprite width", [](auto& l) { command<DrawSprite>(l, 1).w = 201; }},
    {"sprite rotation", [](auto& l) { command<DrawSprite>(l, 1).rotation = 0.5f; }},
    {"sprite tint (a blink)", [](auto& l) { command<DrawSprite>(l, 1).tint = colours::yellow; }},
    {"sprite fading", [](auto& l) { command<DrawSprite>(l, 1).tint.a = 0.99f; }},
    {"text", [](auto& l) { command<DrawText>(l, 2).text = "C'est quoi ?!"; }},
    {"text size", [](auto& l) { command<DrawText>(l, 2).font_size = 23; }},
    {"text colour", [](auto& l) { command<DrawText>(l, 2).colour = colours::white; }},
    {"text alignment", [](auto& l) { command<DrawText>(l, 2).align = TextAlign::Left; }},
    {"text weight", [](auto& l) { command<DrawText>(l, 2).bold = true; }},
    {"order", [](auto& l) { std::swap(l[1], l[2]); }},
    {"one command less", [](auto& l) { l.pop_back(); }},
    {"one more", [](auto& l) { l.push_back(l[1]); }},
    // The same numbers in a command of another kind draw something else.
    {"kind", [](auto& l) {
         // Copied, not referenced, because the assignment below destroys the sprite. Its rotation
         // goes in as the font size and its tint as the text colour, so the numbers stay the same
         // and in the same order.
         const DrawSprite s = command<DrawSprite>(l, 1);
         l[1] = DrawText{s.sprite, s.x, s.y, s.w, s.h, s.rotation, s.tint, TextAlign::Left, false};
     }},
};

TEST(DrawListFingerprint, ChangesWithEveryFieldThatShows) {
    const DrawListFingerprint before = fingerprint(screen());
    for (const Change& change : changes) {
        // A fresh list for each row keeps changes from piling up, so a failure points to one
        // field.
        std::vector<DrawCommand> list = screen();
        change.apply(list);
        EXPECT_NE(fingerprint(list), before) << change.what;
    }
}

} // namespace
} // namespace pediachir
