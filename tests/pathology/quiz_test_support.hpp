/*
 * Loads a condition scene into a TestGame and gives tests short calls to press its objects, run
 * its time and read back texts, places, log lines and sounds. A test calls open first, because the
 * other helpers work on the scene it loaded.
 */
#pragma once

#include "game_components.hpp"
#include "pathology/pathology_quiz.hpp"
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pediachir::testing {

// A condition scene of the game, loaded from the real assets, played by hand.
class ConditionScene : public ::testing::Test {
protected:
    void open(const std::string& scene) {
        game_.settings.set("Volume", 1);
        game_.load(scene);
        game_.frames(1);
    }
    PathologyQuiz& quiz() { return *game_.game().first_component<PathologyQuiz>(); }
    bool shown(const std::string& name) { return game_.scene().find(name) != nullptr; }
    Position at(const std::string& name) { return game_.scene().world_position(game_.object(name)); }
    Button& button(const std::string& name) { return *game_.object(name).button; }
    std::string text(const std::string& name) { return game_.object(name).text->text; }
    bool logged(const std::string& line) {
        // Compares whole log lines: a part of one is not found.
        return std::find(game_.log.lines.begin(), game_.log.lines.end(), line) != game_.log.lines.end();
    }
    int sounds(const std::string& op) {
        return static_cast<int>(std::count_if(game_.platform.sounds.begin(), game_.platform.sounds.end(),
                                              [&](const auto& s) { return s.op == op; }));
    }
    void tick(const std::vector<int>& boxes) {
        // tick({1, 3}) presses CaseAcocher1, then CaseAcocher3. A press toggles, so a box named
        // twice ends as it began.
        for (int n : boxes) game_.press_object("CaseAcocher" + std::to_string(n));
    }
    void validate() { game_.press_object("BoutonValider"); }
    // Opens step button n once it may be pressed, 5 s after the previous result.
    void open_step(int n) {
        // Does not wait for the button to become usable: the test runs that time before the call.
        game_.press_object("Button" + std::to_string(n));
        game_.seconds(0.1);
    }

    TestGame game_{game_assets(), register_game};
};

} // namespace pediachir::testing
