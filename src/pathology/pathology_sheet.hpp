#pragma once

#include "answer_key.hpp"
#include "engine/references.hpp"
#include "engine/types.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// Box numbers (1 to 7), each once.
using BoxOrder = std::vector<int>;
// Whether a question shows its boxes in a fresh order each time it opens, so
// that a right answer is not remembered by its row, or always in one order
// (the sheet's list, or the scene's when the list is absent), for a question
// whose options read in sequence.
enum class BoxOrdering { Shuffled, Fixed };

// When the patient figure leaves the scene.
enum class FigureRemoval { AtLocationFeedback, AtDefinitionQuestion, AtZoom, AtDiagram };
// When the location question object is hidden; a location question asked on
// a diagram has no question or answer object.
enum class LocationHiding { AtLocationResult, AtDefinitionQuestion, NoLocationObjects };
// Whether a press places the target marker only while the location question is open.
enum class TargetMarker { DuringLocation, AtEveryPress };
// The home button's departures: pressable during the summary's wait (or with
// no wait at all, reading "Accueil" at once), and held off from the last
// validation until its result is shown.
enum class HomeButtonInSummary { Locked, Pressable, ReadyAtOnce };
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
    // Where a controller's data departs from the engine's field list: fields
    // under another name ("BouttonBravoObj" → "BouttonBravo") and fields it
    // does not have. Engine names are the keys.
    std::map<std::string, std::string, std::less<>> renamed_fields;
    std::vector<std::string> absent_fields;
};

// What the home screen shows of a condition: a button in its column, or, for
// a scene asking another condition's quiz in another form, a small control
// beside that condition's button.
struct HomeEntry {
    int rank{0};                // its place in the column, from the top
    std::string anchor_button;  // "Button1", the name the home screen gives its button
    std::string label;          // the button's text
    std::string icon;           // "Icones/Appendicectomie", or empty
    std::string loader;         // the home controller's operation the button calls
    std::optional<std::string> variant_of;  // the condition whose button it sits beside
    std::string title;
    std::string summary_picture;  // "Résumer/Appendicite-Résumer"
    std::optional<Position> beacon;
};

// The location question asked on a diagram that takes the figure's place a
// moment after the question opens; a magnifier and an explanation panel
// follow the result. The field names are the controller's.
struct DiagramLocation {
    double diagram_after{2};          // seconds from the step button's press
    std::string right_zone_tag;       // "TagAppendice"; any other object pressed is a wrong try
    std::string diagram_field;        // "SchemaAppendicectomie", a template
    std::string magnifier_field;      // "LoupeAppendice", a template
    std::string explanation_field;    // "CadreTextCestOu", a scene object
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
    std::optional<DiagramLocation> diagram_location;
    AnswerKey definition_key{};
    AnswerKey signs_key{};
    AnswerKey monitoring_key{};
    // How each question orders its boxes: shuffled at each opening unless the
    // sheet says « fixe » or gives the fixed order, from the top row down
    // (empty with « fixe »: 1, 2, 3…).
    BoxOrdering definition_ordering{BoxOrdering::Shuffled}, signs_ordering{BoxOrdering::Shuffled},
        monitoring_ordering{BoxOrdering::Shuffled};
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
    [[nodiscard]] bool sound_before_badge(bool right) const { return right ? bravo_sound_before_badge : perdu_sound_before_badge; }
    [[nodiscard]] double badge_time(bool right) const { return right ? bravo_badge_time : perdu_badge_time; }
    double advancement_delay{5};
    TargetMarker target_marker{TargetMarker::DuringLocation};
    HomeButtonInSummary home_button_in_summary{HomeButtonInSummary::Locked};
    HomeButtonAfterLastAnswer home_button_after_last_answer{HomeButtonAfterLastAnswer::Pressable};
    bool blinks{true};
    std::optional<std::string> shared_score_key;  // another condition's key, for a scene that scores as that one

    // A row of its own on the home screen, rather than a control beside another condition's.
    [[nodiscard]] bool on_home_screen() const { return !home.anchor_button.empty() && !home.variant_of; }
    [[nodiscard]] std::string score_key() const { return shared_score_key.value_or(pathologie + "Score"); }
};

// Reads and checks a sheet; throws std::runtime_error naming the file and the entry.
std::shared_ptr<const PathologySheet> load_pathology_sheet(const std::filesystem::path& assets, const std::string& pathologie);

// What a sheet that does not read still says of where its condition sits:
// its scene, its controller and its home entry, each left empty when
// unreadable. Of a file that is not JSON, only its scene and controller,
// when each is written once, its key and value on one line.
struct SheetIdentity {
    std::string scene, controller_class;
    HomeEntry home;
};
SheetIdentity salvage_sheet_identity(const std::filesystem::path& assets, const std::string& pathologie);

} // namespace pediachir
