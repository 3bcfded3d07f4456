#include "pathology_quiz.hpp"

#include "shaped_fields.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"
#include "services/script_audio_source.hpp"
#include "services/sound_player_of.hpp"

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
// The spot of the summary panel where the home button goes.
constexpr const char* summary_home_place = "RésumerPlaceAccueil";
constexpr double summary_wait = 5;
constexpr double blink_period = 0.6;
constexpr double blink_slice = 0.2;
constexpr double marker_time = 0.7;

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
    ObjectRef PathologyQuiz::*button;
    const char* button_name;
    std::pair<ObjectRef PathologyQuiz::*, const char*> hides[2];
    ObjectRef PathologyQuiz::*object;
    const char* object_what;
    const char* prompt;
    Position PathologySheet::*frame;
    bool examines_presses;
};

namespace {

using Q = PathologyQuiz;

// The location question opens through its strategy; its row only names its button and step.
const Q::Question location_question{Etape::CestOu, &Q::Button1, "Button1", {}, nullptr, "", "", nullptr, false};
const Q::Question definition_question{Etape::CestQuoi, &Q::Button2, "Button2", {},
                                      &Q::CestQuoiQuestionObj, "question de définition", definition_prompt,
                                      &PathologySheet::definition_frame, false};
const Q::Question signs_question{Etape::QuelsSignes, &Q::Button3, "Button3",
                                 {{&Q::CestQuoiQuestionObj, "question de définition"}, {&Q::CestQuoiRéponseObj, "réponse de définition"}},
                                 &Q::QuelsSignesQuestionObj, "question des signes", proposition_prompt,
                                 &PathologySheet::question_frame, true};
const Q::Question monitoring_question{Etape::QuelleSurveillance, &Q::Button4, "Button4",
                                      {{&Q::QuelsSignesQuestionObj, "question des signes"}, {&Q::QuelsSignesRéponseObj, "réponse des signes"}},
                                      &Q::QuelleSurveillanceQuestionObj, "question de surveillance", proposition_prompt,
                                      &PathologySheet::question_frame, true};

// The step-to-next-button table of the advancement: the question's button
// closes, the next one opens.
struct Advancement {
    Etape step;
    ObjectRef Q::*done;
    const char* done_name;
    ObjectRef Q::*next;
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
    Pathologie = sheet_->pathologie;
    NbEssaieMax = sheet_->attempts_allowed;
}

std::unique_ptr<Component> PathologyQuiz::clone() const { return std::make_unique<PathologyQuiz>(*this); }

void PathologyQuiz::fields(FieldVisitor& out) {
    const ControllerShape& shape = sheet_->controller;
    ShapedFields v(out, shape);
    v.field("ScriptAudioDansUnAutreObjet", Access::Scene, "ScriptAudioSource", ScriptAudioDansUnAutreObjet);
    v.field("Pathologie", Access::Runtime, Pathologie);
    v.field("boutons", Access::Runtime, RefKind::Button, boutons);
    v.field("ButtonQuiClignote", Access::Runtime, RefKind::Button, ButtonQuiClignote);
    v.field("theColor", Access::Runtime, theColor);
    v.field("CibleObj", Access::Scene, RefKind::Template, CibleObj);
    v.field(shape.figure_field, Access::Scene, shape.figure_kind, FemmeObj);
    v.field("Button1", Access::Scene, RefKind::Button, Button1);
    v.field("Button2", Access::Scene, RefKind::Button, Button2);
    v.field("Button3", Access::Scene, RefKind::Button, Button3);
    v.field("Button4", Access::Scene, RefKind::Button, Button4);
    v.field("ButtonAccueil", Access::Scene, RefKind::Button, ButtonAccueil);
    v.field("BouttonBravoObj", Access::Scene, RefKind::Template, BouttonBravoObj);
    v.field("BouttonPerduObj", Access::Scene, RefKind::Template, BouttonPerduObj);
    v.field("CroixCheckOkObj", Access::Scene, RefKind::Template, CroixCheckOkObj);
    v.field("CroixCheckHsObj", Access::Scene, RefKind::Template, CroixCheckHsObj);
    v.field("CroixCheckCaseAcocherAchoceObj", Access::Scene, RefKind::Template, CroixCheckCaseAcocherAchoceObj);
    v.field("CadreQuestionRéponseObj", Access::Scene, RefKind::Template, CadreQuestionRéponseObj);
    v.field("BoutonValiderObj", Access::Scene, RefKind::Template, BoutonValiderObj);
    v.field("NbEssaieMax", Access::Scene, NbEssaieMax);
    v.field("NbEssaie", Access::Runtime, NbEssaie);
    v.field("CestOuQuestionObj", Access::Scene, RefKind::Object, CestOuQuestionObj);
    if (const auto& stages = sheet_->two_stage_location) {
        if (stages->form == TwoStageForm::OpenMouth) {
            v.field("CestOuEffetZoomObj", Access::Scene, RefKind::Object, CestOuEffetZoomObj);
            v.field("CestOuQuestionZoomObj", Access::Scene, RefKind::Object, CestOuQuestionZoomObj);
        } else {
            v.field("CestOuZoomQuestionObj", Access::Scene, RefKind::Object, CestOuQuestionZoomObj);
        }
    }
    if (const auto& diagram = sheet_->diagram_location) {
        v.field(diagram->diagram_field, Access::Scene, RefKind::Template, SchemaObj);
        v.field(diagram->magnifier_field, Access::Scene, RefKind::Template, LoupeObj);
        v.field(diagram->explanation_field, Access::Scene, RefKind::Object, CadreTextCestOuObj);
    }
    v.field("CestOuRéponseObj", Access::Scene, RefKind::Object, CestOuRéponseObj);
    v.field("CestQuoiQuestionObj", Access::Scene, RefKind::Object, CestQuoiQuestionObj);
    v.field("CestQuoiRéponseObj", Access::Scene, RefKind::Object, CestQuoiRéponseObj);
    v.field("QuelsSignesQuestionObj", Access::Scene, RefKind::Object, QuelsSignesQuestionObj);
    v.field("QuelsSignesRéponseObj", Access::Scene, RefKind::Object, QuelsSignesRéponseObj);
    v.field("QuelleSurveillanceQuestionObj", Access::Scene, RefKind::Object, QuelleSurveillanceQuestionObj);
    v.field("QuelleSurveillanceRéponseObj", Access::Scene, RefKind::Object, QuelleSurveillanceRéponseObj);
    v.field("RésumerObj", Access::Scene, RefKind::Object, RésumerObj);
    if (sheet_->summary_beacon) v.field("GyrophareObj", Access::Scene, RefKind::Template, GyrophareObj);
    v.field(shape.animator_field, Access::Runtime, RefKind::Animator, animFemme);
    v.field("ActiveClickOnTag", Access::Runtime, ActiveClickOnTag);
    static const char* const box_fields[max_check_boxes] = {"CaseAcocher1Checked", "CaseAcocher2Checked", "CaseAcocher3Checked",
                                                            "CaseAcocher4Checked", "CaseAcocher5Checked", "CaseAcocher6Checked",
                                                            "CaseAcocher7Checked"};
    for (int i = 0; i < shape.box_states; ++i) v.field(box_fields[i], Access::Runtime, CaseAcocherChecked[i]);
    v.field("TestOnClick", Access::Runtime, TestOnClick);
    v.field("TestOnClickName", Access::Runtime, TestOnClickName);
    v.field("ResultName", Access::Runtime, ResultName);
    // Shown under its text; no visitor writes a run-time field.
    std::string step(text_of(Etape));
    v.field("Etape", Access::Runtime, step);
    v.field("TestOnClickObjet", Access::Runtime, RefKind::Object, TestOnClickObjet);
    v.field("VariableObjetToTreat", Access::Runtime, RefKind::Object, VariableObjetToTreat);
    v.field("go", Access::Runtime, RefKind::Object, go);
    v.field("CadreQuestionRéponseObjText", Access::Runtime, RefKind::Text, CadreQuestionRéponseObjText);
    v.field("AffichageResults", Access::Runtime, AffichageResults);
    v.field("BoutonInfos", Access::Runtime, BoutonInfos);
    v.field("Score", Access::Runtime, Score);
}

// ===========================================================================
// Helpers

ScriptAudioSource& PathologyQuiz::Son() const { return sound_player_of(game(), ScriptAudioDansUnAutreObjet); }

Animator& PathologyQuiz::Figure() const {
    SceneObject& o = Object(animFemme, "animation de la figure");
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
void PathologyQuiz::RemoveNamed(const std::string& name) const { game().remove(Find(name).id()); }

bool PathologyQuiz::FrameShown() const { return game().scene().find(frame_name) != nullptr; }

void PathologyQuiz::RemoveFrame() const {
    if (SceneObject* frame = game().scene().find(frame_name)) game().remove(frame->id());
}

SceneObject& PathologyQuiz::PlaceCopy(ObjectRef tmpl, Position at, const std::string& name, const char* what) {
    require(game().scene().get(tmpl), std::string(what) + " absent");
    SceneObject& copy = game().copy(tmpl, at);
    go = {copy.id()};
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

// The text is set on the template, which keeps it for every later copy.
void PathologyQuiz::PlaceFrame(const std::string& text, Position at) {
    SceneObject& frame = Object(CadreQuestionRéponseObj, "modèle du cadre de question");
    SceneObject* label = nullptr;
    game().scene().walk_subtree(frame, [&](SceneObject& o) {
        if (!label && o.text) label = &o;
    });
    require(label, "texte du modèle du cadre de question absent");
    CadreQuestionRéponseObjText = {label->id()};
    label->text->text = text;
    PlaceCopy(CadreQuestionRéponseObj, at, "", "modèle du cadre de question");
}

void PathologyQuiz::PlaceBadge(Verdict v) {
    PlaceCopy(v == Verdict::Right ? BouttonBravoObj : BouttonPerduObj, "", "modèle du badge");
}

void PathologyQuiz::PlaceBadge(Verdict v, Position at) {
    PlaceCopy(v == Verdict::Right ? BouttonBravoObj : BouttonPerduObj, at, "", "modèle du badge");
}

void PathologyQuiz::RemoveBadge(Verdict v) const {
    if (SceneObject* badge = game().scene().find(v == Verdict::Right ? "BouttonBravo" : "BouttonPerdu"))
        game().remove(badge->id());
}

void PathologyQuiz::PlayVerdictSound(Verdict v) const { v == Verdict::Right ? Son().PlayBravoSon() : Son().PlayPerduSon(); }

void PathologyQuiz::StartResult(Verdict v) {
    if (v == Verdict::Right) {
        AfficherBravo();
        ActiveNextBoutonOk();
    } else {
        AfficherPerdu();
        ActiveNextBoutonHs();
    }
}

// A hidden column is not found: the mark is still placed and named, and stays
// outside the column, which `TestOnClickObjet` then does not name.
void PathologyQuiz::PlaceResultMark(Verdict v) {
    SceneObject* column = game().scene().find("FinalResults");
    TestOnClickObjet = column ? ObjectRef{column->id()} : ObjectRef{};
    const Position at{BoutonInfos.x + sheet_->result_mark_offset_x, BoutonInfos.y, BoutonInfos.z};
    SceneObject& mark =
        PlaceCopy(v == Verdict::Right ? CroixCheckOkObj : CroixCheckHsObj, at, ResultName, "modèle de marque de résultat");
    mark.name = ResultName;  // even when no result has named it yet
    VariableObjetToTreat = {mark.id()};
    if (column) game().scene().set_parent(mark, column);
}

void PathologyQuiz::CloseStep(Verdict v, ObjectRef done, const char* done_name, ObjectRef next, const char* next_name) {
    ButtonOf(done, done_name).interactable = false;
    ButtonOf(done, done_name).image_colour = v == Verdict::Right ? colours::green : colours::magenta;
    if (v == Verdict::Right) ++Score;
    ButtonOf(next, next_name).interactable = true;
}

bool PathologyQuiz::CountWrongPress(TryLog log) {
    ++NbEssaie;
    if (log == TryLog::EveryTry) game().log("Essaie: " + std::to_string(NbEssaie) + "non c'est : " + TestOnClick);
    if (NbEssaie < NbEssaieMax) return false;
    game().log(log_wrong);
    return true;
}

// ===========================================================================
// Scene start and pointer handling

// A figure that is not in the scene is copied from its template, keeping the
// template's name, and the field follows the copy. When no figure answers to
// its name, the scene start stops here: no buttons, no blinking.
void PathologyQuiz::TakeFigure() {
    SceneObject* figure = &Object(FemmeObj, "figure du patient");
    if (sheet_->controller.figure_kind == RefKind::Template) {
        FemmeObj = {PlaceCopy(FemmeObj, "", "modèle de la figure").id()};
        figure = game().scene().find(sheet_->figure);
        if (!figure) throw NotFound("aucune figure « " + sheet_->figure + " » après sa copie");
    }
    SceneObject* with_animator = nullptr;
    game().scene().walk_subtree(*figure, [&](SceneObject& o) {
        if (!with_animator && o.animator) with_animator = &o;
    });
    animFemme = {require(with_animator, "contrôleur d'animation de la figure absent").id()};
}

// Puts each question's boxes in the sheet's order, top row first: box
// order[r] and its text take the places of box r + 1 and its text. A panel
// that lacks one of them is left as it is, said in one line.
void PathologyQuiz::ArrangeBoxes(ObjectRef question, const BoxOrder& order) {
    SceneObject* panel = game().scene().get(question);
    if (!panel || order.empty()) return;
    auto child = [&](const std::string& name) {
        SceneObject* found = nullptr;
        game().scene().walk_subtree(*panel, [&](SceneObject& o) {
            if (!found && o.name == name) found = &o;
        });
        return found;
    };
    struct Row {
        SceneObject *box, *text;
    };
    std::vector<Row> rows;
    for (int n = 1; n <= static_cast<int>(order.size()); ++n) {
        Row row{child("CaseAcocher" + std::to_string(n)), child(panel->name + "Texte" + std::to_string(n))};
        if (!row.box || !row.text) {
            game().log(std::string(class_name()) + " : ordre des cases de « " + panel->name + " » ignoré, case " +
                       std::to_string(n) + " ou son texte absent");
            return;
        }
        rows.push_back(row);
    }
    std::vector<std::pair<Position, Position>> places;
    for (const Row& r : rows) places.emplace_back(r.box->local_position, r.text->local_position);
    for (std::size_t r = 0; r < order.size(); ++r) {
        const Row& moved = rows[static_cast<std::size_t>(order[r] - 1)];
        moved.box->local_position = places[r].first;
        moved.text->local_position = places[r].second;
    }
}

void PathologyQuiz::start() {
    TakeFigure();
    ArrangeBoxes(CestQuoiQuestionObj, sheet_->definition_order);
    ArrangeBoxes(QuelsSignesQuestionObj, sheet_->signs_order);
    ArrangeBoxes(QuelleSurveillanceQuestionObj, sheet_->monitoring_order);
    if (!sheet_->blinks) return;
    boutons.clear();
    game().scene().walk_shown([&](SceneObject& o) {
        if (o.button) boutons.push_back({o.id()});
    });
    scheduler().add_repeating(blink_period, blink_period, object_id(), [this] { ClignotementBouton(); });
}

void PathologyQuiz::update() {
    ShowWhereKeyboardAims();
    if (!ActiveClickOnTag || !game().input().pointer_went_down) return;
    const auto hit = game().pick_pointer();
    try {
        const WorldPoint point = hit ? hit->point : WorldPoint{0, 0};
        const bool marks = sheet_->target_marker == TargetMarker::AtEveryPress || Etape == Etape::CestOu;
        if (!game().scene().find("Cible") && marks) {
            SceneObject& marker = PlaceCopy(CibleObj, {point.x, point.y, 0}, "Cible", "modèle de la cible");
            game().remove_after(marker.id(), marker_time);
        }
        if (!hit) return;
        TestOnClick = hit->tag;
        TestOnClickName = hit->name;
        game().log("Hit Collider: " + TestOnClick + " sur l'objet " + TestOnClickName);
        NotePress();
        VerifReponse();
    } catch (const NotFound& e) {
        // A scene that lacks what a press needs ends that press's handling.
        game().log(std::string(class_name()) + " : " + e.what());
    }
}

// Keyboard players aim a crosshair at the location pictures while a location
// answer can still be given there, and only then.
void PathologyQuiz::ShowWhereKeyboardAims() {
    const bool aiming = ActiveClickOnTag && is_location_step(Etape) && !AffichageResults;
    for (ObjectRef picture : {CestOuQuestionObj, CestOuQuestionZoomObj})
        if (SceneObject* o = game().scene().get(picture); o && o->access.aim) o->access.aim->examined = aiming;
}

void PathologyQuiz::NotePress() {
    last_press_at_ = game().time();
    if (is_location_step(Etape) && location_->IsAnswerZone(TestOnClick))
        location_presses_.push_back(TestOnClickName);
}

void PathologyQuiz::VerifReponse() {
    location_->Press(*this);
    for (int n = 1; n <= sheet_->controller.reacting_boxes; ++n)
        if (TestOnClick == "CaseAcocher" + std::to_string(n)) ToggleBox(n);
    if (TestOnClick == "BoutonValider") {
        ActiveClickOnTag = false;
        RemoveNamed("BoutonValider");
        if (Etape == Etape::CestQuoi) FinCestQuoi();
        else if (Etape == Etape::QuelsSignes) FinQuelsSignes();
        else if (Etape == Etape::QuelleSurveillance) FinQuelleSurveillance();
    }
}

void PathologyQuiz::ToggleBox(int n) {
    const std::string digit = std::to_string(n);
    bool& checked = CaseAcocherChecked[n - 1];
    if (checked) {
        checked = false;
        SceneObject* mark = game().scene().find("CroixCheckCaseAcocher" + digit);
        if (!mark) return;  // the box had lost its mark: no sound
        game().remove(mark->id());
    } else {
        // A box whose name differs from its tag is not found: no mark, no state, no sound.
        SceneObject* box = game().scene().find(TestOnClick);
        if (!box) return;
        const Position p = game().scene().world_position(*box);
        // The copy's "(Clone)" gives way to the box's digit: "CroixCheckCaseAcocher3".
        SceneObject& mark = PlaceCopy(CroixCheckCaseAcocherAchoceObj, {p.x + 7, p.y + 8, p.z}, "", "modèle de la coche");
        mark.name += digit;
        TestOnClickObjet = {mark.id()};
        checked = true;
    }
    Son().PlayCocherCaseSon();
    AfficherBoutonValider();
}

// ===========================================================================
// Opening the questions

void PathologyQuiz::InitialiseLesCasesAcocher() {
    for (int i = 0; i < sheet_->controller.box_states; ++i) CaseAcocherChecked[i] = false;
}

// Every question opens alike: its button off and cyan, its step, the boxes
// cleared, the click sound; then the previous question's frame and objects
// go and this question's object and frame come. A frame already gone is
// passed over, so the question always opens whole.
void PathologyQuiz::OpenQuestion(const Question& q) {
    Button& button = ButtonOf(this->*q.button, q.button_name);
    button.interactable = false;
    button.image_colour = colours::cyan;
    Etape = q.step;
    question_opened_at_ = game().time();
    location_presses_.clear();
    InitialiseLesCasesAcocher();
    Son().PlayClickBoutonSon();
    if (q.step == Etape::CestOu) {
        location_->Open(*this);
        return;
    }
    RemoveFrame();
    if (q.step == Etape::CestQuoi) location_->Hide(*this);
    for (const auto& [object, what] : q.hides)
        if (object) Hide(this->*object, what);
    Show(this->*q.object, q.object_what);
    PlaceFrame(q.prompt, (*sheet_).*q.frame);
    if (q.examines_presses) ExaminePresses();
}

void PathologyQuiz::BoutonCestOU() { OpenQuestion(location_question); }

void PathologyQuiz::BoutonCestQuoi() {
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
    PlaceCopy(BoutonValiderObj, sheet_->validate_button, "BoutonValider", "modèle du bouton valider");
}

// ===========================================================================
// Judging the answers

// The one-stage location result. A press that comes after the result, once
// the feedback frame is gone too, stops at the frame.
void PathologyQuiz::FinCestOu(const std::string& Result) {
    BoutonInfos = game().scene().world_position(Find("Button1"));
    if (!FrameShown()) return;
    RemoveFrame();
    if (!AffichageResults && (Result == "OK" || Result == "HS")) {
        ResultName = Pathologie + (Result == "OK" ? "CestOuOk" : "CestOuHS");
        StartResult(Result == "OK" ? Verdict::Right : Verdict::Wrong);
    }
    AffichageResults = true;
    if (sheet_->location_hiding == LocationHiding::NoLocationObjects) return;
    if (sheet_->location_hiding == LocationHiding::AtLocationResult) Hide(CestOuQuestionObj, "question de localisation");
    Show(CestOuRéponseObj, "réponse de localisation");
}

void PathologyQuiz::JudgeCheckBoxes(const AnswerKey& key, const char* button_name, const char* step_name, ObjectRef answer) {
    BoutonInfos = game().scene().world_position(Find(button_name));
    const Verdict v = answer_is_right(key, CaseAcocherChecked) ? Verdict::Right : Verdict::Wrong;
    if (sheet_->logs_answer_checks) game().log(v == Verdict::Right ? log_right : log_wrong);
    ResultName = Pathologie + step_name + (v == Verdict::Right ? "Ok" : "HS");
    StartResult(v);
    SetLabel("CadreQuestionRéponseText", v == Verdict::Right ? verdict_right : verdict_wrong);
    SupprimeCroixCheckCaseAcocher();
    Show(answer, "réponse de la question");
}

void PathologyQuiz::FinCestQuoi() { JudgeCheckBoxes(sheet_->definition_key, "Button2", "CestQuoi", CestQuoiRéponseObj); }

void PathologyQuiz::FinQuelsSignes() { JudgeCheckBoxes(sheet_->signs_key, "Button3", "QuelsSignes", QuelsSignesRéponseObj); }

// The last question gives its point and colour at once, and hands over to the home button.
void PathologyQuiz::FinQuelleSurveillance() {
    if (sheet_->home_button_after_last_answer == HomeButtonAfterLastAnswer::AtLastResult)
        ButtonOf(ButtonAccueil, "ButtonAccueil").interactable = false;
    BoutonInfos = game().scene().world_position(Find("Button4"));
    const Verdict v = answer_is_right(sheet_->monitoring_key, CaseAcocherChecked) ? Verdict::Right : Verdict::Wrong;
    if (v == Verdict::Right) ++Score;
    ButtonOf(Button4, "Button4").image_colour = v == Verdict::Right ? colours::green : colours::magenta;
    ResultName = Pathologie + (v == Verdict::Right ? "QuelleSurveillanceOk" : "QuelleSurveillanceHS");
    StartResult(v);
    SetLabel("CadreQuestionRéponseText", v == Verdict::Right ? verdict_right : verdict_wrong);
    SupprimeCroixCheckCaseAcocher();
    Show(QuelleSurveillanceRéponseObj, "réponse de surveillance");
    Etape = Etape::Continuer;
    SetLabel("TextAccueil", label_continue);
}

void PathologyQuiz::SupprimeCroixCheckCaseAcocher() {
    for (int n = 1; n <= sheet_->controller.box_states; ++n)
        if (SceneObject* mark = game().scene().find("CroixCheckCaseAcocher" + std::to_string(n))) game().remove(mark->id());
}

// ===========================================================================
// Feedback and advancement

Sequence PathologyQuiz::AfficherBravo() {
    if (is_location_step(Etape)) return location_->Feedback(*this, true);
    return Feedback(Verdict::Right);
}

Sequence PathologyQuiz::AfficherPerdu() {
    if (is_location_step(Etape)) return location_->Feedback(*this, false);
    return Feedback(Verdict::Wrong);
}

// A check-box question's badge. What it shows is decided when it starts:
// the next question may open before its time is over, and its badge is not
// this one's.
Sequence PathologyQuiz::Feedback(Verdict v) {
    const bool right = v == Verdict::Right;
    const bool sound_first = sheet_->sound_before_badge(right);
    if (sound_first) PlayVerdictSound(v);
    const bool shown = is_check_box_step(Etape);
    if (shown) PlaceBadge(v, sheet_->badge);
    if (!sound_first) PlayVerdictSound(v);
    if (shown) co_await Wait{sheet_->badge_time(right)};
    RemoveBadge(v);
}

Sequence PathologyQuiz::ActiveNextBoutonOk() { return Advance(Verdict::Right); }
Sequence PathologyQuiz::ActiveNextBoutonHs() { return Advance(Verdict::Wrong); }

// The step when the wait ends says what closes and what opens next.
// Every question's result goes through here once, whatever decided it.
void PathologyQuiz::ReportAnswer(Verdict v) {
    AnsweredQuestion answer;
    answer.condition = Pathologie;
    if (is_location_step(Etape)) {
        answer.question = text_of(Etape::CestOu);
        answer.form = QuestionForm::Location;
        for (const std::string& name : location_presses_)
            answer.response += (answer.response.empty() ? "" : ",") + name;
    } else {
        answer.question = text_of(Etape);
        answer.form = QuestionForm::Choice;
        const auto boxes = static_cast<std::size_t>(sheet_->controller.box_states);
        answer.response = ticked_boxes(std::span<const bool>(CaseAcocherChecked.data(), boxes));
    }
    answer.result = v == Verdict::Right ? AnswerResult::Correct : AnswerResult::Wrong;
    answer.latency = last_press_at_ - question_opened_at_;
    game().platform().question_answered(answer);
}

Sequence PathologyQuiz::Advance(Verdict v) {
    ReportAnswer(v);
    co_await Wait{sheet_->advancement_delay};
    PlaceResultMark(v);
    if (!game().scene().get(TestOnClickObjet)) co_return;  // the results column was hidden by the summary
    if (is_location_step(Etape)) {
        location_->Close(*this, v == Verdict::Right);
        co_return;
    }
    for (const Advancement& a : advancements)
        if (Etape == a.step) CloseStep(v, this->*a.done, a.done_name, this->*a.next, a.next_name);
    if (Etape == Etape::Continuer && sheet_->home_button_after_last_answer == HomeButtonAfterLastAnswer::AtLastResult) {
        Button& home = ButtonOf(ButtonAccueil, "ButtonAccueil");
        home.interactable = true;
        home.image_colour = colours::green;
    }
}

// ===========================================================================
// Blinking of the step button to press next

void PathologyQuiz::ClignotementBouton() {
    for (ObjectRef b : boutons) {
        SceneObject* o = game().scene().get(b);
        if (!o || !o->button) continue;
        if (o->button->interactable && o->name != "ButtonAccueil") {
            ButtonQuiClignote = b;
            theColor = o->button->colours;
            StartClignotementBouton();
        }
    }
}

Sequence PathologyQuiz::StartClignotementBouton() {
    for (const Colour& c : {colours::white, colours::yellow, colours::green}) {
        theColor.normal = c;
        ButtonOf(ButtonQuiClignote, "bouton qui clignote").colours = theColor;
        co_await Wait{blink_slice};
    }
}

// ===========================================================================
// Summary and return home

void PathologyQuiz::BoutonAccueil() {
    if (Etape == Etape::Continuer) {
        Resumer();
        return;
    }
    game().settings().set(sheet_->score_key(), Score);
    game().request_scene_load("Accueil");
}

Sequence PathologyQuiz::Resumer() {
    const HomeButtonInSummary home = sheet_->home_button_in_summary;
    if (home == HomeButtonInSummary::Locked) ButtonOf(ButtonAccueil, "ButtonAccueil").interactable = false;
    Etape = Etape::Accueil;
    SetLabel("TextAccueil", home == HomeButtonInSummary::ReadyAtOnce ? label_home : label_waiting);
    // An object not shown now stops the summary here, as it finds it.
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "FinalResults", "QuelleSurveillanceMenu"}) {
        SceneObject* o = game().scene().find(name);
        if (!o) co_return;
        o->active = false;
    }
    RemoveFrame();
    Show(RésumerObj, "panneau du résumé");
    // The sheet covers the screen; the home button, the only way on, sits over it in a spot the sheets keep free.
    if (SceneObject* place = game().scene().find(summary_home_place)) {
        SceneObject& home = Object(ButtonAccueil, "ButtonAccueil");
        game().scene().set_parent(home, place);
        home.local_position = {};
    }
    if (sheet_->summary_beacon) {
        Son().PlayGyrophareSon();
        PlaceCopy(GyrophareObj, *sheet_->summary_beacon, "Gyrophare", "modèle du gyrophare");
    }
    co_await Wait{summary_wait};
    if (home == HomeButtonInSummary::ReadyAtOnce) co_return;
    SetLabel("TextAccueil", label_home);
    ButtonOf(ButtonAccueil, "ButtonAccueil").interactable = true;
}

// ===========================================================================
// Registration

void register_condition_scenes(ComponentRegistry& registry, const FoundConditions& conditions) {
    using Q = PathologyQuiz;
    for (const FoundCondition& condition : conditions.all) {
        if (condition.controller_class.empty()) continue;
        // A sheet that does not read leaves its controller unmade: its scene
        // says why it cannot open, and the other conditions play on.
        ComponentRegistry::Factory make = [sheet = condition.sheet, error = condition.error](const ComponentContext&)
            -> std::unique_ptr<Component> {
            if (!sheet) throw std::runtime_error(error);
            return std::make_unique<Q>(sheet);
        };
        registry.add<Q>(condition.controller_class, std::move(make))
            .role("Quiz")
            .op("BoutonCestOU", &Q::BoutonCestOU)
            .op("BoutonCestQuoi", &Q::BoutonCestQuoi)
            .op("BoutonQuelsSignes", &Q::BoutonQuelsSignes)
            .op("BoutonQuelleSurveillance", &Q::BoutonQuelleSurveillance)
            .op("BoutonAccueil", &Q::BoutonAccueil);
    }
}

} // namespace pediachir
