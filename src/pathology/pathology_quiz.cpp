#include "pathology_quiz.hpp"

#include "box_rows.hpp"
#include "shaped_fields.hpp"
#include "zone_extent.hpp"
#include "engine/aim_places.hpp"
#include "engine/announcer.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"
#include "services/script_audio_source.hpp"
#include "services/sound_player_of.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pediachir {

namespace {

constexpr const char* definition_prompt = "Sélectionner la ou les bonne(s) définition(s) puis valider";
constexpr const char* proposition_prompt = "Sélectionner la ou les bonne(s) proposition(s) puis valider";
constexpr const char* verdict_right = "Bravo : c'est bien la bonne réponse !";
constexpr const char* verdict_wrong = "Voici ce qu'il fallait répondre:";
constexpr const char* log_right = "Yeahhhhhhh goood job !!!";
constexpr const char* log_wrong = "Echec !!";
// What the home button's label reads at the end of the quiz.
constexpr const char* label_continue = "Continuer...";
constexpr const char* label_waiting = "...";
constexpr const char* label_home = "Accueil";
constexpr const char* frame_name = "CadreQuestionRéponse";
// The marks that show the right answer beside the boxes after a wrong one,
// left of each box, and their names: "CorrectionCaseAcocher3".
constexpr const char* right_box_mark = "CaseAcocherJuste";
constexpr const char* wrong_tick_mark = "CaseAcocherFausse";
const std::string correction_mark_prefix = "CorrectionCaseAcocher";
// The rings around the right zones after a missed location: "CestOuBonnePlace1"…
const std::string right_place_ring = "CestOuBonnePlace";
constexpr float right_place_margin = 20;
constexpr float correction_offset_x = -42;
// The spot of the summary panel where the home button goes.
constexpr const char* summary_home_place = "RésumerPlaceAccueil";
constexpr double summary_wait = 5;
constexpr double blink_period = 0.6;
constexpr double blink_slice = 0.2;
constexpr double marker_time = 0.7;
// What a wrong press that leaves another try is said with: a status of its own, drawn by nothing.
constexpr const char* try_again = "CestOuEncoreUnEssai";
constexpr double try_again_time = 0.5;
// What a lost answer shown on an enlarged view or a diagram is said with: the names of its right places.
constexpr const char* right_place_said = "CestOuBonnePlaceDite";

// A check-box step's key and the order its boxes are shown in.
struct KeyAndOrder {
    const AnswerKey& key;
    const BoxOrder& order;
};

KeyAndOrder key_and_order(const PathologySheet& sheet, Etape step) {
    if (step == Etape::CestQuoi) return {sheet.definition_key, sheet.definition_order};
    if (step == Etape::QuelsSignes) return {sheet.signs_key, sheet.signs_order};
    return {sheet.monitoring_key, sheet.monitoring_order};
}

std::string without_clone(std::string name) {
    const std::string clone = "(Clone)";
    if (auto at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
    return name;
}

} // namespace

// One question as its step button opens it: the button, the step, what the
// opening hides of the previous question, the question object and its prompt.
struct PathologyQuiz::Question {
    pediachir::Etape step;
    ObjectRef QuizState::*button;
    const char* button_name;
    std::pair<ObjectRef QuizState::*, const char*> hides[2];
    ObjectRef QuizState::*object;
    const char* object_what;
    const char* prompt;
    Position PathologySheet::*frame;
    bool examines_presses;
    // A check-box question's place among the three, and how its sheet orders its boxes.
    int boxes_index;
    BoxOrdering PathologySheet::*ordering;
    BoxOrder PathologySheet::*order;
};

namespace {

using Q = QuizState;
using Question = PathologyQuiz::Question;

// The location question opens through its strategy; its row only names its button and step.
const Question location_question{Etape::CestOu, &Q::Button1, "Button1", {}, nullptr, "", "", nullptr, false, -1, nullptr, nullptr};
const Question definition_question{Etape::CestQuoi, &Q::Button2, "Button2", {},
                                   &Q::CestQuoiQuestionObj, "question de définition", definition_prompt,
                                   &PathologySheet::definition_frame, false,
                                   0, &PathologySheet::definition_ordering, &PathologySheet::definition_order};
const Question signs_question{Etape::QuelsSignes, &Q::Button3, "Button3",
                              {{&Q::CestQuoiQuestionObj, "question de définition"}, {&Q::CestQuoiRéponseObj, "réponse de définition"}},
                              &Q::QuelsSignesQuestionObj, "question des signes", proposition_prompt,
                              &PathologySheet::question_frame, true,
                              1, &PathologySheet::signs_ordering, &PathologySheet::signs_order};
const Question monitoring_question{Etape::QuelleSurveillance, &Q::Button4, "Button4",
                                   {{&Q::QuelsSignesQuestionObj, "question des signes"}, {&Q::QuelsSignesRéponseObj, "réponse des signes"}},
                                   &Q::QuelleSurveillanceQuestionObj, "question de surveillance", proposition_prompt,
                                   &PathologySheet::question_frame, true,
                                   2, &PathologySheet::monitoring_ordering, &PathologySheet::monitoring_order};
const Question* const check_box_questions[] = {&definition_question, &signs_question, &monitoring_question};

// The step-to-next-button table of the advancement: the question's button
// closes, the next one opens.
struct Advancement {
    Etape step;
    ObjectRef QuizState::*done;
    const char* done_name;
    ObjectRef QuizState::*next;
    const char* next_name;
};
constexpr Advancement advancements[] = {
    {Etape::CestQuoi, &Q::Button2, "Button2", &Q::Button3, "Button3"},
    {Etape::QuelsSignes, &Q::Button3, "Button3", &Q::Button4, "Button4"},
};

} // namespace

PathologyQuiz::PathologyQuiz(const ComponentContext& context, std::string_view pathologie)
    : PathologyQuiz(load_pathology_sheet(context.assets, std::string(pathologie))) {}

PathologyQuiz::PathologyQuiz(std::shared_ptr<const PathologySheet> sheet)
    : sheet_(std::move(sheet)), location_(location_question_for(*sheet_)) {
    state_.Pathologie = sheet_->pathologie;
    state_.NbEssaieMax = sheet_->attempts_allowed;
}

std::unique_ptr<Component> PathologyQuiz::clone() const { return std::make_unique<PathologyQuiz>(*this); }

void PathologyQuiz::fields(FieldVisitor& out) {
    const ControllerShape& shape = sheet_->controller;
    ShapedFields v(out, shape);
    v.field("ScriptAudioDansUnAutreObjet", Access::Scene, "ScriptAudioSource", state_.ScriptAudioDansUnAutreObjet);
    v.field("Pathologie", Access::Runtime, state_.Pathologie);
    v.field("boutons", Access::Runtime, RefKind::Button, state_.boutons);
    v.field("ButtonQuiClignote", Access::Runtime, RefKind::Button, state_.ButtonQuiClignote);
    v.field("theColor", Access::Runtime, state_.theColor);
    v.field("CibleObj", Access::Scene, RefKind::Template, state_.CibleObj);
    v.field(shape.figure_field, Access::Scene, shape.figure_kind, state_.FemmeObj);
    v.field("Button1", Access::Scene, RefKind::Button, state_.Button1);
    v.field("Button2", Access::Scene, RefKind::Button, state_.Button2);
    v.field("Button3", Access::Scene, RefKind::Button, state_.Button3);
    v.field("Button4", Access::Scene, RefKind::Button, state_.Button4);
    v.field("ButtonAccueil", Access::Scene, RefKind::Button, state_.ButtonAccueil);
    v.field("BouttonBravoObj", Access::Scene, RefKind::Template, state_.BouttonBravoObj);
    v.field("BouttonPerduObj", Access::Scene, RefKind::Template, state_.BouttonPerduObj);
    v.field("CroixCheckOkObj", Access::Scene, RefKind::Template, state_.CroixCheckOkObj);
    v.field("CroixCheckHsObj", Access::Scene, RefKind::Template, state_.CroixCheckHsObj);
    v.field("CroixCheckCaseAcocherAchoceObj", Access::Scene, RefKind::Template, state_.CroixCheckCaseAcocherAchoceObj);
    v.field("CadreQuestionRéponseObj", Access::Scene, RefKind::Template, state_.CadreQuestionRéponseObj);
    v.field("BoutonValiderObj", Access::Scene, RefKind::Template, state_.BoutonValiderObj);
    v.field("NbEssaieMax", Access::Scene, state_.NbEssaieMax);
    v.field("NbEssaie", Access::Runtime, state_.NbEssaie);
    v.field("CestOuQuestionObj", Access::Scene, RefKind::Object, state_.CestOuQuestionObj);
    if (const auto& stages = sheet_->two_stage_location) {
        if (stages->form == TwoStageForm::OpenMouth) {
            v.field("CestOuEffetZoomObj", Access::Scene, RefKind::Object, state_.CestOuEffetZoomObj);
            v.field("CestOuQuestionZoomObj", Access::Scene, RefKind::Object, state_.CestOuQuestionZoomObj);
        } else {
            v.field("CestOuZoomQuestionObj", Access::Scene, RefKind::Object, state_.CestOuQuestionZoomObj);
        }
    }
    if (const auto& diagram = sheet_->diagram_location) {
        v.field(diagram->diagram_field, Access::Scene, RefKind::Template, state_.SchemaObj);
        v.field(diagram->magnifier_field, Access::Scene, RefKind::Template, state_.LoupeObj);
        v.field(diagram->explanation_field, Access::Scene, RefKind::Object, state_.CadreTextCestOuObj);
    }
    v.field("CestOuRéponseObj", Access::Scene, RefKind::Object, state_.CestOuRéponseObj);
    v.field("CestQuoiQuestionObj", Access::Scene, RefKind::Object, state_.CestQuoiQuestionObj);
    v.field("CestQuoiRéponseObj", Access::Scene, RefKind::Object, state_.CestQuoiRéponseObj);
    v.field("QuelsSignesQuestionObj", Access::Scene, RefKind::Object, state_.QuelsSignesQuestionObj);
    v.field("QuelsSignesRéponseObj", Access::Scene, RefKind::Object, state_.QuelsSignesRéponseObj);
    v.field("QuelleSurveillanceQuestionObj", Access::Scene, RefKind::Object, state_.QuelleSurveillanceQuestionObj);
    v.field("QuelleSurveillanceRéponseObj", Access::Scene, RefKind::Object, state_.QuelleSurveillanceRéponseObj);
    v.field("RésumerObj", Access::Scene, RefKind::Object, state_.RésumerObj);
    if (sheet_->summary_beacon) v.field("GyrophareObj", Access::Scene, RefKind::Template, state_.GyrophareObj);
    v.field(shape.animator_field, Access::Runtime, RefKind::Animator, state_.animFemme);
    v.field("ActiveClickOnTag", Access::Runtime, state_.ActiveClickOnTag);
    static const char* const box_fields[max_check_boxes] = {"CaseAcocher1Checked", "CaseAcocher2Checked", "CaseAcocher3Checked",
                                                            "CaseAcocher4Checked", "CaseAcocher5Checked", "CaseAcocher6Checked",
                                                            "CaseAcocher7Checked"};
    for (int i = 0; i < shape.box_states; ++i) v.field(box_fields[i], Access::Runtime, state_.CaseAcocherChecked[i]);
    v.field("TestOnClick", Access::Runtime, state_.TestOnClick);
    v.field("TestOnClickName", Access::Runtime, state_.TestOnClickName);
    v.field("ResultName", Access::Runtime, state_.ResultName);
    // Shown under its text; no visitor writes a run-time field.
    std::string step(text_of(state_.Etape));
    v.field("Etape", Access::Runtime, step);
    v.field("TestOnClickObjet", Access::Runtime, RefKind::Object, state_.TestOnClickObjet);
    v.field("VariableObjetToTreat", Access::Runtime, RefKind::Object, state_.VariableObjetToTreat);
    v.field("go", Access::Runtime, RefKind::Object, state_.go);
    v.field("CadreQuestionRéponseObjText", Access::Runtime, RefKind::Text, state_.CadreQuestionRéponseObjText);
    v.field("AffichageResults", Access::Runtime, state_.AffichageResults);
    v.field("BoutonInfos", Access::Runtime, state_.BoutonInfos);
    v.field("Score", Access::Runtime, state_.Score);
}

// ===========================================================================
// Scene helpers

ScriptAudioSource& PathologyQuiz::Son() const { return sound_player_of(game(), state_.ScriptAudioDansUnAutreObjet); }

Animator& PathologyQuiz::Figure() const {
    SceneObject& o = Object(state_.animFemme, "animation de la figure");
    if (!o.animator) throw NotFound("« " + o.name + " » n'a pas de contrôleur d'animation");
    return *o.animator;
}

SceneObject& PathologyQuiz::Find(const std::string& name) const { return game().scene().find_or_fail(name); }

SceneObject& PathologyQuiz::Object(ObjectRef ref, const char* what) const {
    return require(game().scene().get(ref), std::string(what) + " absent");
}

Button& PathologyQuiz::ButtonOf(ObjectRef ref, const char* what) const {
    SceneObject& o = Object(ref, what);
    if (!o.button) throw NotFound(std::string(what) + " n'est pas un bouton");
    return *o.button;
}

void PathologyQuiz::Show(ObjectRef ref, const char* what) const { Object(ref, what).active = true; }
void PathologyQuiz::Hide(ObjectRef ref, const char* what) const { Object(ref, what).active = false; }

SceneObject& PathologyQuiz::PlaceCopy(ObjectRef tmpl, Position at, const std::string& name, const char* what) {
    require(game().scene().get(tmpl), std::string(what) + " absent");
    SceneObject& copy = game().copy(tmpl, at);
    state_.go = {copy.id()};
    copy.name = name.empty() ? without_clone(copy.name) : name;
    return copy;
}

SceneObject& PathologyQuiz::PlaceCopy(ObjectRef tmpl, const std::string& name, const char* what) {
    SceneObject& t = Object(tmpl, what);
    return PlaceCopy(tmpl, t.local_position, name, what);
}

void PathologyQuiz::SetLabel(const std::string& name, const std::string& text) const {
    SceneObject& label = Find(name);
    if (!label.text) throw NotFound("« " + name + " » n'a pas de texte");
    label.text->text = text;
}

void PathologyQuiz::PlaceBadge(Verdict v, Position at) {
    PlaceCopy(v == Verdict::Right ? state_.BouttonBravoObj : state_.BouttonPerduObj, at, "", "modèle du badge");
}

// ===========================================================================
// The location question's screen

namespace {

// A location part: its field, what an error calls it, and whether it is a
// template whose copy, keeping its "(Clone)" name, is what shows.
struct PartField {
    ObjectRef QuizState::*field;
    const char* what;
    bool copied;
};

PartField part_field(LocationPart part) {
    switch (part) {
    case LocationPart::Question: return {&QuizState::CestOuQuestionObj, "question de localisation", false};
    case LocationPart::ZoomQuestion: return {&QuizState::CestOuQuestionZoomObj, "question de localisation agrandie", false};
    case LocationPart::ZoomEffect: return {&QuizState::CestOuEffetZoomObj, "effet de zoom", false};
    case LocationPart::Answer: return {&QuizState::CestOuRéponseObj, "réponse de localisation", false};
    case LocationPart::Explanation: return {&QuizState::CadreTextCestOuObj, "explication de localisation", false};
    case LocationPart::Diagram: return {&QuizState::SchemaObj, "modèle du schéma", true};
    case LocationPart::Magnifier: return {&QuizState::LoupeObj, "modèle de la loupe", true};
    }
    return {&QuizState::CestOuQuestionObj, "question de localisation", false};
}

} // namespace

// A copied part is placed at its template's own position; the definition
// opening removes it by its name.
void PathologyQuiz::Show(LocationPart part) {
    const PartField p = part_field(part);
    if (p.copied) {
        SceneObject& t = Object(state_.*p.field, p.what);
        game().copy(state_.*p.field, t.local_position);
    } else {
        Show(state_.*p.field, p.what);
    }
}

void PathologyQuiz::Hide(LocationPart part) {
    const PartField p = part_field(part);
    if (!p.copied) {
        Hide(state_.*p.field, p.what);
    } else if (SceneObject* copy = game().scene().find(Object(state_.*p.field, p.what).name + "(Clone)")) {
        game().remove(copy->id());
    }
}

void PathologyQuiz::Animate(const std::string& parameter, bool value) { Figure().set_bool(parameter, value); }

bool PathologyQuiz::RemoveFigure() {
    SceneObject* figure = game().scene().find(sheet_->figure);
    if (!figure) return false;
    game().remove(figure->id());
    return true;
}

// The right zones are ringed where they lie on the figure, each ring said
// with the region of the figure it stands in. The answer card and the
// explanation frame, which the scene and the sheet place over the figure, move
// to its right, the frame above the card, within the screen.
void PathologyQuiz::ShowRightPlace() {
    Scene& scene = game().scene();
    SceneObject* question = scene.get(state_.CestOuQuestionObj);
    SceneObject* ring_template = scene.find_template(right_place_ring);
    SceneObject* figure = scene.find(sheet_->figure);
    if (!question || !ring_template || !figure) {
        game().log(std::string(class_name()) + " : bonne place non montrée, question, figure ou modèle « " + right_place_ring +
                   " » absent");
        return;
    }
    std::vector<ObjectId> zones;
    scene.walk_subtree(*question, [&](SceneObject& o) {
        if (o.tag == "CestOuClickOk" && o.collider) zones.push_back(o.id());
    });
    int placed = 0;
    for (const ObjectId id : zones) {
        const SceneObject& zone = *scene.get(id);
        const auto [at, extent] = zone_extent(scene, zone);
        SceneObject& ring = game().copy({ring_template->id()}, at);
        ring.name = right_place_ring + std::to_string(++placed);
        // A ring round a round zone, a rounded outline round a long one.
        ring.size = {extent.w + right_place_margin, extent.h + right_place_margin};
        if (ring.shape) ring.shape->corner_radius = std::min(ring.size.w, ring.size.h) / 2;
        // A zone that names its place says it; another is said by the place at its middle.
        const std::string region = zone.access.label.empty() ? aim_place_at(scene, *question, {at.x, at.y}) : zone.access.label;
        if (!region.empty())
            ring.access.label += "\u00a0: " + region;
    }
    // Beside the figure, clear of it, the card first, then the frame over the card.
    const Position f = scene.world_position(*figure);
    const float beside = f.x + figure->size.w / 2 + right_place_margin;
    const float screen_right = Camera::view_width / 2 - right_place_margin;
    float card_top = 0;
    bool card_moved = false;
    if (SceneObject* card = scene.get(state_.CestOuRéponseObj); card && card->size.w > 0) {
        const Position c = scene.world_position(*card);
        const float x = std::min(std::max(c.x, beside + card->size.w / 2), screen_right - card->size.w / 2);
        card->local_position.x += x - c.x;
        card_top = c.y + card->size.h / 2;
        card_moved = true;
    }
    // The prompt's frame is on its way out; the explanation's is the one kept.
    SceneObject* frame = nullptr;
    scene.walk_shown([&](SceneObject& o) {
        if (o.name == frame_name && !scene.removal_pending(o.id())) frame = &o;
    });
    if (frame && card_moved) {
        const Position c = scene.world_position(*frame);
        const float x = std::min(std::max(c.x, beside + frame->size.w / 2), screen_right - frame->size.w / 2);
        frame->local_position.x += x - c.x;
        frame->local_position.y += card_top + right_place_margin + frame->size.h / 2 - c.y;
    }
}

void PathologyQuiz::RemoveRightPlace() {
    for (int n = 1;; ++n) {
        SceneObject* ring = game().scene().find(right_place_ring + std::to_string(n));
        if (!ring) break;
        game().remove(ring->id());
    }
}

bool PathologyQuiz::FrameShown() const { return game().scene().find(frame_name) != nullptr; }

void PathologyQuiz::RemoveFrame() {
    if (SceneObject* frame = game().scene().find(frame_name)) game().remove(frame->id());
}

// The text is set on the template, which keeps it for every later copy.
void PathologyQuiz::PlaceFrame(const std::string& text, Position at) {
    SceneObject& frame = Object(state_.CadreQuestionRéponseObj, "modèle du cadre de question");
    SceneObject* label = nullptr;
    game().scene().walk_subtree(frame, [&](SceneObject& o) {
        if (!label && o.text) label = &o;
    });
    require(label, "texte du modèle du cadre de question absent");
    state_.CadreQuestionRéponseObjText = {label->id()};
    label->text->text = text;
    PlaceCopy(state_.CadreQuestionRéponseObj, at, "", "modèle du cadre de question");
}

void PathologyQuiz::PlaceFrameWithOwnText(const std::string& text, Position at) {
    PlaceCopy(state_.CadreQuestionRéponseObj, at, "", "modèle du cadre de question");
    SetLabel("CadreQuestionRéponseText", text);
}

void PathologyQuiz::PlaceBadge(Verdict v) {
    PlaceCopy(v == Verdict::Right ? state_.BouttonBravoObj : state_.BouttonPerduObj, "", "modèle du badge");
}

void PathologyQuiz::RemoveBadge(Verdict v) {
    if (SceneObject* badge = game().scene().find(v == Verdict::Right ? "BouttonBravo" : "BouttonPerdu"))
        game().remove(badge->id());
}

void PathologyQuiz::PlayVerdictSound(Verdict v) { v == Verdict::Right ? Son().PlayBravoSon() : Son().PlayPerduSon(); }

void PathologyQuiz::PlayZoomSound() { Son().PlayZoomSon(); }

void PathologyQuiz::Log(const std::string& line) { game().debug(line); }

bool PathologyQuiz::CountWrongTry(TryLog log) {
    ++state_.NbEssaie;
    if (log == TryLog::EveryTry) game().log("Essaie: " + std::to_string(state_.NbEssaie) + "non c'est : " + state_.TestOnClick);
    if (state_.NbEssaie < state_.NbEssaieMax) {
        SayTryAgain();
        return false;
    }
    if (log != TryLog::Silent) game().debug(log_wrong);
    return true;
}

// A press that missed and leaves another try changes nothing on the screen; a
// keyboard or screen-reader player is told, by a status shown for a moment.
void PathologyQuiz::SayTryAgain() {
    const SceneObject* said = game().scene().find_template(try_again);
    if (!said) {
        game().log(std::string(class_name()) + " : modèle « " + try_again + " » absent, essai manqué non dit");
        return;
    }
    SceneObject& copy = game().copy({said->id()}, {0, 0, 0});
    copy.name = try_again;
    game().remove_after(copy.id(), try_again_time);
}

void PathologyQuiz::AimResultMark() { state_.BoutonInfos = game().scene().world_position(Find("Button1")); }

namespace {

// The result's name in the dump: the condition, then "CestOu", "CestOuOk" or "CestOuHS".
std::string_view result_suffix(LocationResult result) {
    switch (result) {
    case LocationResult::None: return "";
    case LocationResult::Passed: return "CestOu";
    case LocationResult::Won: return "CestOuOk";
    case LocationResult::Lost: return "CestOuHS";
    }
    return "";
}

} // namespace

LocationResult PathologyQuiz::Result() const {
    for (LocationResult r : {LocationResult::Passed, LocationResult::Won, LocationResult::Lost})
        if (state_.ResultName == state_.Pathologie + std::string(result_suffix(r))) return r;
    return LocationResult::None;
}

void PathologyQuiz::NameResult(LocationResult result) { state_.ResultName = state_.Pathologie + std::string(result_suffix(result)); }

// The names of the right zones of the picture the answer is shown on: the
// enlarged view of a two-stage question, or the diagram.
void PathologyQuiz::SayRightPlace() {
    const Scene& scene = game().scene();
    const SceneObject* picture = scene.get(state_.CestOuQuestionZoomObj);
    std::string right_tag = "CestOuClickOk";
    if (const auto& diagram = sheet_->diagram_location) {
        picture = scene.find_template(diagram->diagram_field);
        right_tag = diagram->right_zone_tag;
    }
    const SceneObject* said = scene.find_template(right_place_said);
    if (!picture || !said) {
        game().log(std::string(class_name()) + " : bonne place non dite, image ou modèle « " + right_place_said + " » absent");
        return;
    }
    std::string names;
    scene.walk_subtree(*scene.get(picture->id()), [&](SceneObject& o) {
        if (o.tag == right_tag && o.collider && !o.access.label.empty()) names += (names.empty() ? "" : ", ") + o.access.label;
    });
    if (names.empty()) return;
    SceneObject& copy = game().copy({said->id()}, {0, 0, 0});
    copy.name = right_place_said;
    copy.access.label += "\u00a0: " + names;
    game().remove_after(copy.id(), try_again_time);
}

// ===========================================================================
// Scene start and pointer handling

// A figure that is not in the scene is copied from its template, keeping the
// template's name, and the field follows the copy. When no figure answers to
// its name, the scene start stops here: no buttons, no blinking.
void PathologyQuiz::TakeFigure() {
    SceneObject* figure = &Object(state_.FemmeObj, "figure du patient");
    if (sheet_->controller.figure_kind == RefKind::Template) {
        state_.FemmeObj = {PlaceCopy(state_.FemmeObj, "", "modèle de la figure").id()};
        figure = game().scene().find(sheet_->figure);
        if (!figure) throw NotFound("aucune figure « " + sheet_->figure + " » après sa copie");
    }
    SceneObject* with_animator = nullptr;
    game().scene().walk_subtree(*figure, [&](SceneObject& o) {
        if (!with_animator && o.animator) with_animator = &o;
    });
    state_.animFemme = {require(with_animator, "contrôleur d'animation de la figure absent").id()};
}

// A check-box question's rows as its scene places them: box n and its text
// on row n, for n from 1 as long as both are there.
void PathologyQuiz::TakeBoxRows(const Question& q) {
    BoxRows& rows = box_rows_[static_cast<std::size_t>(q.boxes_index)];
    rows = {};
    SceneObject* panel = game().scene().get(state_.*q.object);
    if (!panel) return;
    for (int n = 1; n <= max_check_boxes; ++n) {
        SceneObject* box = ChildOf(*panel, "CaseAcocher" + std::to_string(n));
        SceneObject* text = ChildOf(*panel, panel->name + "Texte" + std::to_string(n));
        if (!box || !text) break;
        rows.places.emplace_back(box->local_position, text->local_position);
        rows.order.push_back(n);
    }
    const BoxOrder& fixed = (*sheet_).*q.order;
    if (fixed.empty()) return;
    if (fixed.size() > rows.places.size()) {
        game().log(std::string(class_name()) + " : ordre des cases de « " + panel->name + " » ignoré, case " +
                   std::to_string(rows.places.size() + 1) + " ou son texte absent");
        return;
    }
    ArrangeBoxes(q, fixed);
}

// A shuffled question draws its order each time it opens, so that a second
// attempt does not show the right answers where the first one did.
void PathologyQuiz::ShuffleBoxes(const Question& q) {
    if ((*sheet_).*q.ordering != BoxOrdering::Shuffled) return;
    BoxOrder order = box_rows_[static_cast<std::size_t>(q.boxes_index)].order;
    std::sort(order.begin(), order.end());
    game().random().shuffle(order);
    ArrangeBoxes(q, order);
}

// Puts a question's boxes in this order, top row first: box order[r] and its
// text take the places of row r + 1.
void PathologyQuiz::ArrangeBoxes(const Question& q, const BoxOrder& order) {
    BoxRows& rows = box_rows_[static_cast<std::size_t>(q.boxes_index)];
    SceneObject* panel = game().scene().get(state_.*q.object);
    if (!panel) return;
    for (std::size_t r = 0; r < order.size() && r < rows.places.size(); ++r) {
        const std::string n = std::to_string(order[r]);
        SceneObject* box = ChildOf(*panel, "CaseAcocher" + n);
        SceneObject* text = ChildOf(*panel, panel->name + "Texte" + n);
        if (!box || !text) return;
        box->local_position = rows.places[r].first;
        text->local_position = rows.places[r].second;
    }
    rows.order = order;
}

const BoxOrder& PathologyQuiz::shown_order(Etape question) const {
    static const BoxOrder none;
    for (const Question* q : check_box_questions)
        if (q->step == question) return box_rows_[static_cast<std::size_t>(q->boxes_index)].order;
    return none;
}

SceneObject* PathologyQuiz::ChildOf(SceneObject& parent, const std::string& name) const {
    SceneObject* found = nullptr;
    game().scene().walk_subtree(parent, [&](SceneObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

void PathologyQuiz::start() {
    TakeFigure();
    for (const Question* q : check_box_questions) TakeBoxRows(*q);
    if (!sheet_->blinks) return;
    state_.boutons.clear();
    game().scene().walk_shown([&](SceneObject& o) {
        if (o.button) state_.boutons.push_back({o.id()});
    });
    scheduler().add_repeating(blink_period, blink_period, object_id(), [this] { ClignotementBouton(); });
}

void PathologyQuiz::update() {
    ShowWhereKeyboardAims();
    if (!state_.ActiveClickOnTag || !game().input().pointer_went_down) return;
    const auto hit = game().pick_pointer();
    try {
        const WorldPoint point = hit ? hit->point : WorldPoint{0, 0};
        const bool marks = sheet_->target_marker == TargetMarker::AtEveryPress || state_.Etape == Etape::CestOu;
        if (!game().scene().find("Cible") && marks) {
            SceneObject& marker = PlaceCopy(state_.CibleObj, {point.x, point.y, 0}, "Cible", "modèle de la cible");
            game().remove_after(marker.id(), marker_time);
        }
        if (!hit) return;
        state_.TestOnClick = hit->tag;
        state_.TestOnClickName = hit->name;
        game().debug("Hit Collider: " + state_.TestOnClick + " sur l'objet " + state_.TestOnClickName);
        // The press is noted as it goes down, a validation's too, whose button acts on its release.
        NotePress(point);
        // The check boxes and the validation are buttons bound to their own operations.
        location_->Press(*this, state_.TestOnClick);
    } catch (const NotFound& e) {
        // A scene that lacks what a press needs ends that press's handling.
        game().log(std::string(class_name()) + " : " + e.what());
    }
}

// Keyboard players aim a crosshair at the location pictures while a location
// answer can still be given there, and only then.
void PathologyQuiz::ShowWhereKeyboardAims() {
    const bool aiming = state_.ActiveClickOnTag && is_location_step(state_.Etape) && !state_.AffichageResults;
    for (ObjectRef picture : {state_.CestOuQuestionObj, state_.CestOuQuestionZoomObj})
        if (SceneObject* o = game().scene().get(picture); o && o->access.aim) o->access.aim->examined = aiming;
}

void PathologyQuiz::NotePress(WorldPoint at) {
    last_press_at_ = game().time();
    if (is_location_step(state_.Etape) && location_->IsAnswerZone(state_.TestOnClick)) {
        location_presses_.push_back(state_.TestOnClickName);
        location_places_.push_back(PlaceOnBody(at));
    }
}

// A press on the body by the name of the place pressed, which keyboard
// players hear there: on the first picture in view that has a place there,
// else in the words for outside of the last picture in view (the zoom view
// over the figure when it is open); a scene whose pictures have no places
// names the object pressed.
std::string PathologyQuiz::PlaceOnBody(WorldPoint at) const {
    const Scene& scene = game().scene();
    std::string place, outside;
    scene.walk_shown([&](SceneObject& o) {
        if (!o.access.aim || !place.empty()) return;
        outside = o.access.aim->outside;
        place = aim_place_at(scene, o, at);
    });
    if (!place.empty()) return place;
    return outside.empty() ? state_.TestOnClickName : outside;
}

void PathologyQuiz::ToggleBox(int n) {
    const std::string digit = std::to_string(n);
    bool& checked = state_.CaseAcocherChecked[n - 1];
    if (checked) {
        checked = false;
        SceneObject* mark = game().scene().find("CroixCheckCaseAcocher" + digit);
        if (!mark) return;  // the box had lost its mark: no sound
        game().remove(mark->id());
    } else {
        // A box not shown under its own name gets no mark, no state, no sound.
        SceneObject* box = game().scene().find("CaseAcocher" + digit);
        if (!box) return;
        const Position p = game().scene().world_position(*box);
        // The copy's "(Clone)" gives way to the box's digit: "CroixCheckCaseAcocher3".
        SceneObject& mark = PlaceCopy(state_.CroixCheckCaseAcocherAchoceObj, {p.x + 7, p.y + 8, p.z}, "", "modèle de la coche");
        mark.name += digit;
        state_.TestOnClickObjet = {mark.id()};
        checked = true;
    }
    Son().PlayCocherCaseSon();
    AfficherBoutonValider();
}

// ===========================================================================
// Opening the questions

void PathologyQuiz::InitialiseLesCasesAcocher() {
    for (int i = 0; i < sheet_->controller.box_states; ++i) state_.CaseAcocherChecked[i] = false;
}

// Every question opens alike: its button off and cyan, its step, the boxes
// cleared, the click sound; then the previous question's frame and objects
// go and this question's object and frame come. A frame already gone is
// passed over, so the question always opens whole.
void PathologyQuiz::OpenQuestion(const Question& q) {
    Button& button = ButtonOf(state_.*q.button, q.button_name);
    button.interactable = false;
    button.image_colour = colours::cyan;
    state_.Etape = q.step;
    question_opened_at_ = game().time();
    location_presses_.clear();
    RemoveCorrections();
    location_places_.clear();
    InitialiseLesCasesAcocher();
    Son().PlayClickBoutonSon();
    if (q.step == Etape::CestOu) {
        location_->Open(*this);
        return;
    }
    RemoveFrame();
    if (q.step == Etape::CestQuoi) location_->Hide(*this);
    for (const auto& [object, what] : q.hides)
        if (object) Hide(state_.*object, what);
    ShuffleBoxes(q);
    Show(state_.*q.object, q.object_what);
    PlaceFrame(q.prompt, (*sheet_).*q.frame);
    if (q.examines_presses) ExaminePresses();
}

void PathologyQuiz::BoutonCestOU() { OpenQuestion(location_question); }

void PathologyQuiz::BoutonCestQuoi() {
    // A figure kept after a missed location to show the right place goes now.
    if (game().scene().find(right_place_ring + "1")) {
        RemoveRightPlace();
        if (sheet_->figure_removal == FigureRemoval::AtLocationFeedback) RemoveFigure();
    }
    if (sheet_->figure_removal == FigureRemoval::AtDefinitionQuestion) {
        // With no figure to remove, the button stays pressable and nothing opens.
        SceneObject* figure = game().scene().find(sheet_->figure);
        if (!figure) return;
        game().remove(figure->id());
    }
    OpenQuestion(definition_question);
}

void PathologyQuiz::BoutonQuelsSignes() { OpenQuestion(signs_question); }

void PathologyQuiz::BoutonQuelleSurveillance() {
    Son().PlayFrequenceCardiaqueSon();
    OpenQuestion(monitoring_question);
}

void PathologyQuiz::AfficherBoutonValider() {
    if (game().scene().find("BoutonValider")) return;
    PlaceCopy(state_.BoutonValiderObj, sheet_->validate_button, "BoutonValider", "modèle du bouton valider");
}

// ===========================================================================
// Judging the answers

// Boxes beyond the ones the sheet's controller reacts to, and boxes pressed
// while the quiz examines no press, do nothing.
void PathologyQuiz::CaseAcocher(int n) {
    if (!state_.ActiveClickOnTag || n < 1 || n > sheet_->controller.reacting_boxes) return;
    ToggleBox(n);
}

// The button goes at once; the step in view says which key judges the boxes.
void PathologyQuiz::Valider() {
    if (!state_.ActiveClickOnTag) return;
    state_.ActiveClickOnTag = false;
    game().remove(Find("BoutonValider").id());
    if (state_.Etape == Etape::CestQuoi)
        JudgeCheckBoxes(sheet_->definition_key, "Button2", "CestQuoi", state_.CestQuoiRéponseObj);
    else if (state_.Etape == Etape::QuelsSignes)
        JudgeCheckBoxes(sheet_->signs_key, "Button3", "QuelsSignes", state_.QuelsSignesRéponseObj);
    else if (state_.Etape == Etape::QuelleSurveillance)
        FinQuelleSurveillance();
}

void PathologyQuiz::JudgeCheckBoxes(const AnswerKey& key, const char* button_name, const char* step_name, ObjectRef answer) {
    state_.BoutonInfos = game().scene().world_position(Find(button_name));
    const Verdict v = answer_is_right(key, state_.CaseAcocherChecked) ? Verdict::Right : Verdict::Wrong;
    if (sheet_->logs_answer_checks) game().debug(v == Verdict::Right ? log_right : log_wrong);
    state_.ResultName = state_.Pathologie + step_name + (v == Verdict::Right ? "Ok" : "HS");
    StartResult(v);
    SetLabel("CadreQuestionRéponseText", v == Verdict::Right ? verdict_right : verdict_wrong);
    if (v == Verdict::Right) SupprimeCroixCheckCaseAcocher();
    else ShowRightBoxes(key);
    Show(answer, "réponse de la question");
}

// The last question gives its point and colour at once, and hands over to the home button.
void PathologyQuiz::FinQuelleSurveillance() {
    if (sheet_->home_button_after_last_answer == HomeButtonAfterLastAnswer::AtLastResult)
        ButtonOf(state_.ButtonAccueil, "ButtonAccueil").interactable = false;
    state_.BoutonInfos = game().scene().world_position(Find("Button4"));
    const Verdict v = answer_is_right(sheet_->monitoring_key, state_.CaseAcocherChecked) ? Verdict::Right : Verdict::Wrong;
    if (v == Verdict::Right) ++state_.Score;
    ButtonOf(state_.Button4, "Button4").image_colour = v == Verdict::Right ? colours::green : colours::magenta;
    state_.ResultName = state_.Pathologie + (v == Verdict::Right ? "QuelleSurveillanceOk" : "QuelleSurveillanceHS");
    StartResult(v);
    SetLabel("CadreQuestionRéponseText", v == Verdict::Right ? verdict_right : verdict_wrong);
    if (v == Verdict::Right) SupprimeCroixCheckCaseAcocher();
    else ShowRightBoxes(sheet_->monitoring_key);
    Show(state_.QuelleSurveillanceRéponseObj, "réponse de surveillance");
    state_.Etape = Etape::Continuer;
    SetLabel("TextAccueil", label_continue);
}

void PathologyQuiz::SupprimeCroixCheckCaseAcocher() {
    for (int n = 1; n <= sheet_->controller.box_states; ++n)
        if (SceneObject* mark = game().scene().find("CroixCheckCaseAcocher" + std::to_string(n))) game().remove(mark->id());
}

// After a wrong answer the learner's ticks stay, and a mark beside each box
// says what it should have been: a tick in a circle for a box of the right
// answer, a cross for a box ticked that should not have been. The shapes
// differ, not only their colours, and each mark's label is said with its box.
// They stay until the next question opens or the summary comes.
void PathologyQuiz::ShowRightBoxes(const AnswerKey& key) {
    for (int n : shown_order(state_.Etape)) {
        const BoxRule rule = key[static_cast<std::size_t>(n - 1)];
        const bool ticked = state_.CaseAcocherChecked[static_cast<std::size_t>(n - 1)];
        const char* mark_template = rule == BoxRule::Checked                ? right_box_mark
                                    : rule == BoxRule::Unchecked && ticked ? wrong_tick_mark
                                                                           : nullptr;
        SceneObject* box = game().scene().find("CaseAcocher" + std::to_string(n));
        if (!mark_template || !box) continue;
        SceneObject* tmpl = game().scene().find_template(mark_template);
        if (!tmpl) throw NotFound(std::string("modèle « ") + mark_template + " » absent");
        const Position p = game().scene().world_position(*box);
        SceneObject& mark = game().copy({tmpl->id()}, {p.x + correction_offset_x, p.y, p.z});
        mark.name = correction_mark_prefix + std::to_string(n);
        mark.access.notes = box->id();
    }
}

void PathologyQuiz::RemoveCorrections() {
    SupprimeCroixCheckCaseAcocher();
    for (int n = 1; n <= max_check_boxes; ++n)
        if (SceneObject* mark = game().scene().find(correction_mark_prefix + std::to_string(n))) game().remove(mark->id());
}

// ===========================================================================
// Feedback and advancement

// A check-box question's step stays until the next step button opens the next question.
void PathologyQuiz::StartResult(Verdict v) {
    Feedback(v);
    Advance(v, AfterClose::StepStays);
}

// A check-box question's badge. What it shows is decided when it starts:
// the next question may open before its time is over, and its badge is not
// this one's.
Sequence PathologyQuiz::Feedback(Verdict v) {
    const bool right = v == Verdict::Right;
    const bool sound_first = sheet_->sound_before_badge(right);
    if (sound_first) PlayVerdictSound(v);
    const bool shown = is_check_box_step(state_.Etape);
    if (shown) PlaceBadge(v, sheet_->badge);
    if (!sound_first) PlayVerdictSound(v);
    if (shown) co_await Wait{sheet_->badge_time(right)};
    RemoveBadge(v);
}

// The step when the wait ends says what closes and what opens next.
// Every question's result goes through here once, whatever decided it.
void PathologyQuiz::ReportAnswer(Verdict v) {
    AnsweredQuestion answer;
    answer.condition = state_.Pathologie;
    if (is_location_step(state_.Etape)) {
        answer.question = text_of(Etape::CestOu);
        answer.form = QuestionForm::Location;
        for (const std::string& name : location_presses_)
            answer.response += (answer.response.empty() ? "" : ",") + name;
        answer.places = location_places_;
    } else {
        answer.question = text_of(state_.Etape);
        answer.form = QuestionForm::Choice;
        const auto boxes = static_cast<std::size_t>(sheet_->controller.box_states);
        answer.response = ticked_boxes(std::span<const bool>(state_.CaseAcocherChecked.data(), boxes));
        const KeyAndOrder shown = key_and_order(*sheet_, state_.Etape);
        // The rows as this opening of the question drew them.
        const BoxOrder& drawn = shown_order(state_.Etape);
        const std::vector<int> rows = drawn.empty() ? box_rows(shown.order, shown.key) : drawn;
        answer.ticked_rows = row_letters(rows, [&](int n) { return state_.CaseAcocherChecked[n - 1]; });
        answer.right_rows = row_letters(rows, [&](int n) { return shown.key[n - 1] == BoxRule::Checked; });
    }
    answer.result = v == Verdict::Right ? AnswerResult::Correct : AnswerResult::Wrong;
    answer.latency = last_press_at_ - question_opened_at_;
    answered_ = true;
    game().platform().question_answered(answer);
}

Sequence PathologyQuiz::Advance(Verdict v, AfterClose after) {
    ReportAnswer(v);
    co_await Wait{sheet_->advancement_delay};
    PlaceResultMark(v);
    if (!game().scene().get(state_.TestOnClickObjet)) co_return;  // the results column was hidden by the summary
    if (is_location_step(state_.Etape)) {
        CloseStep(v, state_.Button1, "Button1", state_.Button2, "Button2");
        if (after == AfterClose::StepEnds) state_.Etape = Etape::CestOuTerminee;
        co_return;
    }
    for (const Advancement& a : advancements)
        if (state_.Etape == a.step) CloseStep(v, state_.*a.done, a.done_name, state_.*a.next, a.next_name);
    if (state_.Etape == Etape::Continuer && sheet_->home_button_after_last_answer == HomeButtonAfterLastAnswer::AtLastResult) {
        Button& home = ButtonOf(state_.ButtonAccueil, "ButtonAccueil");
        home.interactable = true;
        home.image_colour = colours::green;
    }
}

// A hidden column is not found: the mark is still placed and named, and stays
// outside the column, which `TestOnClickObjet` then does not name.
void PathologyQuiz::PlaceResultMark(Verdict v) {
    SceneObject* column = game().scene().find("FinalResults");
    state_.TestOnClickObjet = column ? ObjectRef{column->id()} : ObjectRef{};
    const Position at{state_.BoutonInfos.x + sheet_->result_mark_offset_x, state_.BoutonInfos.y, state_.BoutonInfos.z};
    SceneObject& mark =
        PlaceCopy(v == Verdict::Right ? state_.CroixCheckOkObj : state_.CroixCheckHsObj, at, state_.ResultName, "modèle de marque de résultat");
    mark.name = state_.ResultName;  // even when no result has named it yet
    state_.VariableObjetToTreat = {mark.id()};
    if (column) game().scene().set_parent(mark, column);
    NoteResultOnItsButton(mark);
}

// The mark says its verdict of the step button it stands beside, the one the
// result was given for: the results column reads "C'est où ?, réussie".
void PathologyQuiz::NoteResultOnItsButton(SceneObject& mark) {
    const Scene& scene = game().scene();
    scene.walk_shown([&](SceneObject& o) {
        if (!o.button || mark.access.notes != no_object) return;
        const Position p = scene.world_position(o);
        if (p.x == state_.BoutonInfos.x && p.y == state_.BoutonInfos.y) mark.access.notes = o.id();
    });
}

void PathologyQuiz::CloseStep(Verdict v, ObjectRef done, const char* done_name, ObjectRef next, const char* next_name) {
    ButtonOf(done, done_name).interactable = false;
    ButtonOf(done, done_name).image_colour = v == Verdict::Right ? colours::green : colours::magenta;
    if (v == Verdict::Right) ++state_.Score;
    ButtonOf(next, next_name).interactable = true;
}


// ===========================================================================
// Blinking of the step button to press next

void PathologyQuiz::ClignotementBouton() {
    for (ObjectRef b : state_.boutons) {
        SceneObject* o = game().scene().get(b);
        if (!o || !o->button) continue;
        if (o->button->interactable && o->name != "ButtonAccueil") {
            state_.ButtonQuiClignote = b;
            state_.theColor = o->button->colours;
            StartClignotementBouton();
        }
    }
}

Sequence PathologyQuiz::StartClignotementBouton() {
    // With less motion asked for, the button to press next holds one highlight.
    if (game().platform().reduced_motion()) {
        state_.theColor.normal = colours::yellow;
        ButtonOf(state_.ButtonQuiClignote, "bouton qui clignote").colours = state_.theColor;
        co_return;
    }
    for (const Colour& c : {colours::white, colours::yellow, colours::green}) {
        state_.theColor.normal = c;
        ButtonOf(state_.ButtonQuiClignote, "bouton qui clignote").colours = state_.theColor;
        co_await Wait{blink_slice};
    }
}

// ===========================================================================
// Summary and return home

void PathologyQuiz::BoutonAccueil() {
    if (state_.Etape == Etape::Continuer) {
        Resumer();
        return;
    }
    // A visit that answered nothing (a finished condition opened to look
    // at it) keeps the score stored before it.
    if (answered_) game().settings().set(sheet_->score_key(), state_.Score);
    game().request_scene_load("Accueil");
}

Sequence PathologyQuiz::Resumer() {
    const HomeButtonInSummary home_in_summary = sheet_->home_button_in_summary;
    if (home_in_summary == HomeButtonInSummary::Locked) ButtonOf(state_.ButtonAccueil, "ButtonAccueil").interactable = false;
    state_.Etape = Etape::Accueil;
    SetLabel("TextAccueil", home_in_summary == HomeButtonInSummary::ReadyAtOnce ? label_home : label_waiting);
    // An object not shown now stops the summary here, as it finds it.
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "FinalResults", "QuelleSurveillanceMenu"}) {
        SceneObject* o = game().scene().find(name);
        if (!o) co_return;
        o->active = false;
    }
    RemoveFrame();
    RemoveCorrections();
    Show(state_.RésumerObj, "panneau du résumé");
    // The sheet covers the screen; the home button, the only way on, sits over it in a spot the sheets keep free.
    if (SceneObject* place = game().scene().find(summary_home_place)) {
        SceneObject& home = Object(state_.ButtonAccueil, "ButtonAccueil");
        game().scene().set_parent(home, place);
        home.local_position = {};
    }
    if (sheet_->summary_beacon) {
        Son().PlayGyrophareSon();
        PlaceCopy(state_.GyrophareObj, *sheet_->summary_beacon, "Gyrophare", "modèle du gyrophare");
    }
    co_await Wait{summary_wait};
    if (home_in_summary == HomeButtonInSummary::ReadyAtOnce) co_return;
    SetLabel("TextAccueil", label_home);
    ButtonOf(state_.ButtonAccueil, "ButtonAccueil").interactable = true;
}

// ===========================================================================
// Registration

void register_condition_scenes(ComponentRegistry& registry, const FoundConditions& conditions) {
    using Controller = PathologyQuiz;
    for (const FoundCondition& condition : conditions.all) {
        if (condition.controller_class.empty()) continue;
        // A sheet that does not read leaves its controller unmade: its scene
        // says why it cannot open, and the other conditions play on.
        ComponentRegistry::Factory make = [sheet = condition.sheet, error = condition.error](const ComponentContext&)
            -> std::unique_ptr<Component> {
            if (!sheet) throw std::runtime_error(error);
            return std::make_unique<Controller>(sheet);
        };
        registry.add<Controller>(condition.controller_class, std::move(make))
            .role("Quiz")
            .op("BoutonCestOU", &Controller::BoutonCestOU)
            .op("BoutonCestQuoi", &Controller::BoutonCestQuoi)
            .op("BoutonQuelsSignes", &Controller::BoutonQuelsSignes)
            .op("BoutonQuelleSurveillance", &Controller::BoutonQuelleSurveillance)
            .op("BoutonAccueil", &Controller::BoutonAccueil)
            .template op<int>("CaseAcocher", &Controller::CaseAcocher)
            .op("Valider", &Controller::Valider);
    }
}

} // namespace pediachir
