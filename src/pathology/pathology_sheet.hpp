#pragma once

#include "answer_key.hpp"
#include "platform/references.hpp"
#include "platform/types.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// Box numbers (1 to 7), each once.
using BoxOrder = std::vector<int>;

// When the patient figure leaves the scene.
enum class FigureRemoval { AtLocationFeedback, AtDefinitionQuestion, AtZoom };
// When the location question object is hidden.
enum class LocationHiding { AtLocationResult, AtDefinitionQuestion };
// Whether a press places the target marker only while the location question is open.
enum class TargetMarker { DuringLocation, AtEveryPress };
// The home button's two departures: pressable during the summary's wait, and
// held off from the last validation until its result is shown.
enum class HomeButtonInSummary { Locked, Pressable };
enum class HomeButtonAfterLastAnswer { Pressable, AtLastResult };
// The two ways of asking the location question in two stages.
enum class TwoStageForm { OpenMouth, FigureZoom };

// The controller a condition's scene holds: its fields' names and its boxes.
struct ControllerShape {
    std::string class_name;      // "Script_SceneAppendicectomie"
    std::string figure_field;    // "FemmeObj", "BebeGarconObj", "Femme"...
    RefKind figure_kind{RefKind::Object};  // a scene object, or a template copied at scene start
    std::string animator_field;  // "animFemme", "animBebeGarcon"...
    int box_states{7};           // 7, or 6 in the five-box scenes
    int reacting_boxes{7};       // 7 or 5
};

// What the home screen shows of a condition.
struct HomeEntry {
    std::string anchor_button;  // "Button1"
    std::string title;
    std::string summary_picture;  // "Résumer/Appendicite-Résumer"
    std::optional<Position> beacon;
};

// The location question asked in two stages: a press on the whole figure,
// then a precise press on an enlarged view.
struct TwoStageLocation {
    TwoStageForm form{TwoStageForm::FigureZoom};
    std::string zoom_prompt;
    Position zoom_prompt_frame;
    std::optional<std::string> answer_after_failed_first_stage;
    // Seconds, from the press that decides the first stage.
    double zoom_time{};
    double mouth_opens_after{};
    double mouth_held{};
    double answer_after_open_mouth{};
    double zoom_after_right{};
    double zoom_after_wrong{};
    double zoom_after_hiding{};
    double answer_after_zoom{};
    double explanation_after_failed_first_stage{};
};

// The values in which one condition's quiz differs from the others: its
// identity, texts, positions, answer keys, figure, timings and summary. Read
// from assets/pathologies/<Pathologie>.json, so a teacher corrects a text there.
struct PathologySheet {
    std::string pathologie;          // "Appendicectomie"
    std::string scene;               // "AppendicectomieAccueil"
    ControllerShape controller;
    std::int32_t attempts_allowed{2};  // NbEssaieMax when the scene gives none
    std::string figure;              // name of the patient figure object
    std::optional<std::string> opening_animation;  // bool parameter set when the location question opens
    std::string location_prompt;
    Position location_prompt_frame;
    std::string location_feedback_right;
    std::string location_feedback_wrong;
    Position location_feedback_frame;
    FigureRemoval figure_removal{FigureRemoval::AtLocationFeedback};
    LocationHiding location_hiding{LocationHiding::AtLocationResult};
    std::optional<TwoStageLocation> two_stage_location;
    AnswerKey definition_key{};
    AnswerKey signs_key{};
    AnswerKey monitoring_key{};
    // The boxes of each question from the top row down, so that the right
    // answers do not always sit in the same rows; empty keeps 1, 2, 3…
    BoxOrder definition_order, signs_order, monitoring_order;
    std::optional<Position> summary_beacon;
    bool logs_answer_checks{true};
    Position definition_frame;
    Position question_frame;
    Position validate_button;
    Position badge;
    float result_mark_offset_x{137};
    HomeEntry home;
    bool bravo_sound_before_badge{true};
    bool perdu_sound_before_badge{true};
    double bravo_badge_time{4};
    double perdu_badge_time{4};
    double advancement_delay{5};
    TargetMarker target_marker{TargetMarker::DuringLocation};
    HomeButtonInSummary home_button_in_summary{HomeButtonInSummary::Locked};
    HomeButtonAfterLastAnswer home_button_after_last_answer{HomeButtonAfterLastAnswer::Pressable};

    [[nodiscard]] std::string score_key() const { return pathologie + "Score"; }
};

// Reads and checks a sheet; throws std::runtime_error naming the file and the entry.
std::shared_ptr<const PathologySheet> load_pathology_sheet(const std::filesystem::path& assets, const std::string& pathologie);

} // namespace pediachir
