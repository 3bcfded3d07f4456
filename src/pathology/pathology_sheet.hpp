#pragma once

#include "answer_key.hpp"
#include "platform/types.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pediachir {

// When the patient figure leaves the scene.
enum class FigureRemoval { AtLocationFeedback, AtDefinitionQuestion, AtZoom };
// When the location question object is hidden.
enum class LocationHiding { AtLocationResult, AtDefinitionQuestion };

// The texts of a location question asked in two stages: a press on the whole
// figure, then a precise press on an enlarged view.
struct TwoStageLocation {
    std::string zoom_prompt;
    Position zoom_prompt_frame;
    std::optional<std::string> answer_after_failed_first_stage;
};

// The values in which one condition's quiz differs from the others: its
// texts, positions, answer keys, figure and summary. Read from
// assets/pathologies/<Pathologie>.json, so a teacher corrects a text there.
struct PathologySheet {
    std::string pathologie;          // "Appendicectomie"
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
    std::optional<Position> summary_beacon;
    bool logs_answer_checks{true};
    Position definition_frame;
    Position question_frame;
    Position validate_button;
    Position badge;
    float result_mark_offset_x{137};

    [[nodiscard]] std::string score_key() const { return pathologie + "Score"; }
};

// Reads and checks a sheet; throws std::runtime_error naming the file and the entry.
std::shared_ptr<const PathologySheet> load_pathology_sheet(const std::filesystem::path& assets, const std::string& pathologie);

} // namespace pediachir
