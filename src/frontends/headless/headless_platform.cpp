/*
 * Turns each request the game makes of its platform into one trace event, so that a run can be
 * read back without a window or speakers. No sound is played and no script is run. Only quit also
 * keeps state: a flag that the simulator's play loop looks at after each frame.
 */
#include "headless_platform.hpp"

#include <cmath>

namespace pediachir {

void HeadlessPlatform::play_sound(const std::string& clip, float volume, std::string_view operation) {
    trace_.event("sound", {{"op", std::string(operation)}, {"clip", clip}, {"volume", volume}});
}

void HeadlessPlatform::set_sound_volume(float volume) { trace_.event("sound-volume", {{"volume", volume}}); }

void HeadlessPlatform::set_display_mode(DisplayMode mode) {
    trace_.event("display-mode", {{"mode", mode == DisplayMode::Fullscreen ? "fullscreen" : "windowed"}});
}

void HeadlessPlatform::quit() {
    quit_ = true;
    trace_.event("quit");
}

void HeadlessPlatform::evaluate_script(const std::string& script) { trace_.event("eval-script", {{"script", script}}); }

void HeadlessPlatform::scene_loaded(const std::string& name) { trace_.event("scene-load", {{"name", name}}); }

// A choice names its rows as shown; a location, the places pressed in words.
void HeadlessPlatform::question_answered(const AnsweredQuestion& answer) {
    // The latency is rounded to six decimals, so 1.23456789 is written as 1.234568. The ordered
    // object keeps the fields in the order they are added, which puts the rows or places last.
    nlohmann::ordered_json fields{{"condition", answer.condition},
                          {"question", answer.question},
                          {"form", answer.form == QuestionForm::Choice ? "choice" : "location"},
                          {"response", answer.response},
                          {"result", answer.result == AnswerResult::Correct ? "correct" : "wrong"},
                          {"latency", std::round(answer.latency * 1e6) / 1e6}};
    if (answer.form == QuestionForm::Choice) {
        fields["ticked_rows"] = answer.ticked_rows;
        fields["right_rows"] = answer.right_rows;
    } else {
        fields["places"] = answer.places;
    }
    trace_.event("answer", fields);
}

} // namespace pediachir
