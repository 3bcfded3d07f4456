#include "pathology_quiz.hpp"

#include "platform/game.hpp"
#include "platform/not_found.hpp"
#include "services/script_audio_source.hpp"
#include "services/sound_player_of.hpp"

namespace pediachir {

namespace {

constexpr const char* definition_prompt = "Sélectionner la ou les bonne(s) définition(s) puis valider";
constexpr const char* proposition_prompt = "Sélectionner la ou les bonne(s) proposition(s) puis valider";
constexpr const char* verdict_right = "Bravo : c'est bien la bonne réponse !";
constexpr const char* verdict_wrong = "Voici ce qu'il fallait répondre:";
constexpr const char* log_right = "Yeahhhhhhh goood job !!!";
constexpr const char* log_wrong = "Echec !!";
constexpr double badge_time = 4;
constexpr double advancement_delay = 5;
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

bool PathologyQuiz::IsCheckBoxStep(const std::string& step) {
    return step == "CestQuoi" || step == "QuelsSignes" || step == "QuelleSurveillance";
}

PathologyQuiz::PathologyQuiz(const ComponentContext& context, const QuizShape& shape)
    : shape_(shape), sheet_(load_pathology_sheet(context.assets, shape.pathologie)) {
    Pathologie = sheet_->pathologie;
    NbEssaieMax = sheet_->attempts_allowed;
}

void PathologyQuiz::fields(FieldVisitor& v) {
    v.field("ScriptAudioDansUnAutreObjet", Access::Scene, "ScriptAudioSource", ScriptAudioDansUnAutreObjet);
    v.field("Pathologie", Access::Runtime, Pathologie);
    v.field("boutons", Access::Runtime, RefKind::Button, boutons);
    v.field("ButtonQuiClignote", Access::Runtime, RefKind::Button, ButtonQuiClignote);
    v.field("theColor", Access::Runtime, theColor);
    v.field("CibleObj", Access::Scene, RefKind::Template, CibleObj);
    v.field(shape_.figure_field, Access::Scene, shape_.figure_kind, FemmeObj);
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
    LocationQuestionFields(v);
    v.field("CestOuRéponseObj", Access::Scene, RefKind::Object, CestOuRéponseObj);
    v.field("CestQuoiQuestionObj", Access::Scene, RefKind::Object, CestQuoiQuestionObj);
    v.field("CestQuoiRéponseObj", Access::Scene, RefKind::Object, CestQuoiRéponseObj);
    v.field("QuelsSignesQuestionObj", Access::Scene, RefKind::Object, QuelsSignesQuestionObj);
    v.field("QuelsSignesRéponseObj", Access::Scene, RefKind::Object, QuelsSignesRéponseObj);
    v.field("QuelleSurveillanceQuestionObj", Access::Scene, RefKind::Object, QuelleSurveillanceQuestionObj);
    v.field("QuelleSurveillanceRéponseObj", Access::Scene, RefKind::Object, QuelleSurveillanceRéponseObj);
    v.field("RésumerObj", Access::Scene, RefKind::Object, RésumerObj);
    if (shape_.has_beacon_field) v.field("GyrophareObj", Access::Scene, RefKind::Template, GyrophareObj);
    v.field(shape_.animator_field, Access::Runtime, RefKind::Animator, animFemme);
    v.field("ActiveClickOnTag", Access::Runtime, ActiveClickOnTag);
    static const char* const box_fields[max_check_boxes] = {"CaseAcocher1Checked", "CaseAcocher2Checked", "CaseAcocher3Checked",
                                                            "CaseAcocher4Checked", "CaseAcocher5Checked", "CaseAcocher6Checked",
                                                            "CaseAcocher7Checked"};
    for (int i = 0; i < shape_.box_states; ++i) v.field(box_fields[i], Access::Runtime, CaseAcocherChecked[i]);
    v.field("TestOnClick", Access::Runtime, TestOnClick);
    v.field("TestOnClickName", Access::Runtime, TestOnClickName);
    v.field("ResultName", Access::Runtime, ResultName);
    v.field("Etape", Access::Runtime, Etape);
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

// The frame just copied is in `go`. The previous frame, removed in this same
// frame, still answers to the label's name until the frame ends, so the label
// is looked up inside the new copy.
void PathologyQuiz::SetNewFrameText(const std::string& text) {
    SceneObject* label = nullptr;
    game().scene().walk_subtree(Object(go, "cadre de question"), [&](SceneObject& o) {
        if (!label && o.text && o.name == "CadreQuestionRéponseText") label = &o;
    });
    require(label, "« CadreQuestionRéponseText » absent du cadre de question").text->text = text;
}

// The texts set before copying the question frame are set on its template,
// which keeps them for every later copy.
void PathologyQuiz::SetTemplateText(const std::string& text) {
    SceneObject& frame = Object(CadreQuestionRéponseObj, "modèle du cadre de question");
    SceneObject* label = nullptr;
    game().scene().walk_subtree(frame, [&](SceneObject& o) {
        if (!label && o.text) label = &o;
    });
    require(label, "texte du modèle du cadre de question absent");
    CadreQuestionRéponseObjText = {label->id()};
    label->text->text = text;
}

void PathologyQuiz::PlaceFrame(const std::string& text, Position at) {
    SetTemplateText(text);
    PlaceCopy(CadreQuestionRéponseObj, at, "", "modèle du cadre de question");
}

void PathologyQuiz::PlaceBadge(bool right) { PlaceCopy(right ? BouttonBravoObj : BouttonPerduObj, "", "modèle du badge"); }

void PathologyQuiz::PlaceBadge(bool right, Position at) {
    PlaceCopy(right ? BouttonBravoObj : BouttonPerduObj, at, "", "modèle du badge");
}

void PathologyQuiz::PlaceResultMark(bool right) {
    // A hidden column is not found: the mark is still placed, and only putting it under the column fails.
    SceneObject* column = game().scene().find("FinalResults");
    TestOnClickObjet = column ? ObjectRef{column->id()} : ObjectRef{};
    const Position at{BoutonInfos.x + sheet_->result_mark_offset_x, BoutonInfos.y, BoutonInfos.z};
    SceneObject& mark = PlaceCopy(right ? CroixCheckOkObj : CroixCheckHsObj, at, ResultName, "modèle de marque de résultat");
    mark.name = ResultName;  // even when no result has named it yet
    VariableObjetToTreat = {mark.id()};
    game().scene().set_parent(mark, &Object(TestOnClickObjet, "colonne des résultats"));
}

void PathologyQuiz::CloseStep(bool right, ObjectRef done, const char* done_name, ObjectRef next, const char* next_name) {
    ButtonOf(done, done_name).interactable = false;
    ButtonOf(done, done_name).image_colour = right ? colours::green : colours::magenta;
    if (right) ++Score;
    ButtonOf(next, next_name).interactable = true;
}

// ===========================================================================
// Scene start and pointer handling

void PathologyQuiz::TakeFigure() { TakeAnimatorOf(Object(FemmeObj, "figure du patient")); }

void PathologyQuiz::TakeFigureFromTemplate(const char* what) {
    SceneObject& figure = PlaceCopy(FemmeObj, "", what);
    FemmeObj = {figure.id()};
    TakeAnimatorOf(Find(sheet_->figure));
}

void PathologyQuiz::TakeAnimatorOf(SceneObject& figure) {
    SceneObject* with_animator = nullptr;
    game().scene().walk_subtree(figure, [&](SceneObject& o) {
        if (!with_animator && o.animator) with_animator = &o;
    });
    animFemme = {require(with_animator, "contrôleur d'animation de la figure absent").id()};
}

void PathologyQuiz::start() {
    TakeFigure();
    boutons.clear();
    game().scene().walk_shown([&](SceneObject& o) {
        if (o.button) boutons.push_back({o.id()});
    });
    scheduler().add_repeating(blink_period, blink_period, object_id(), [this] { ClignotementBouton(); });
}

void PathologyQuiz::update() {
    if (!ActiveClickOnTag || !game().input().pointer_went_down) return;
    try {
        const auto hit = game().pick_pointer();
        const WorldPoint point = hit ? hit->point : WorldPoint{0, 0};
        if (!game().scene().find("Cible") && MarksPressAt(Etape)) {
            PlaceCopy(CibleObj, {point.x, point.y, 0}, "Cible", "modèle de la cible");
            game().remove_after(Find("Cible").id(), marker_time);
        }
        if (!hit) return;
        TestOnClick = hit->tag;
        TestOnClickName = hit->name;
        game().log("Hit Collider: " + TestOnClick + " sur l'objet " + TestOnClickName);
        VerifReponse();
    } catch (const std::exception&) {
        // A press that finds something missing simply ends here.
    }
}

void PathologyQuiz::VerifReponse() {
    CheckLocationPress();
    for (int n = 1; n <= shape_.reacting_boxes; ++n)
        if (TestOnClick == "CaseAcocher" + std::to_string(n)) ToggleBox(n);
    if (TestOnClick == "BoutonValider") {
        ActiveClickOnTag = false;
        RemoveNamed("BoutonValider");
        if (Etape == "CestQuoi") FinCestQuoi();
        else if (Etape == "QuelsSignes") FinQuelsSignes();
        else if (Etape == "QuelleSurveillance") FinQuelleSurveillance();
    }
}

void PathologyQuiz::CheckLocationPress() {
    if (TestOnClick == "CestOuClickOk" && Etape == "CestOu") {
        RemoveNamed("CadreQuestionRéponse");
        NbEssaie = 0;
        FinCestOu("OK");
    }
    if (TestOnClick == "CestOuClickNok" && Etape == "CestOu") {
        ++NbEssaie;
        game().log("Essaie: " + std::to_string(NbEssaie) + "non c'est : " + TestOnClick);
        if (NbEssaie >= NbEssaieMax) {
            game().log(log_wrong);
            FinCestOu("HS");
        }
    }
}

void PathologyQuiz::ToggleBox(int n) {
    const std::string digit = std::to_string(n);
    bool& checked = CaseAcocherChecked[n - 1];
    if (checked) {
        checked = false;
        RemoveNamed("CroixCheckCaseAcocher" + digit);
    } else {
        const Position p = game().scene().world_position(Find(TestOnClick));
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
    for (int i = 0; i < shape_.box_states; ++i) CaseAcocherChecked[i] = false;
}

void PathologyQuiz::BoutonCestOU() {
    ButtonOf(Button1, "Button1").interactable = false;
    ButtonOf(Button1, "Button1").image_colour = colours::cyan;
    Etape = "CestOu";
    InitialiseLesCasesAcocher();
    Son().PlayClickBoutonSon();
    Show(CestOuQuestionObj, "question de localisation");
    if (sheet_->opening_animation) Object(animFemme, "animation de la figure").animator->set_bool(*sheet_->opening_animation, true);
    PlaceFrame(sheet_->location_prompt, sheet_->location_prompt_frame);
    ActiveClickOnTag = true;
}

void PathologyQuiz::BoutonCestQuoi() {
    if (sheet_->figure_removal == FigureRemoval::AtDefinitionQuestion) RemoveNamed(sheet_->figure);
    ButtonOf(Button2, "Button2").interactable = false;
    ButtonOf(Button2, "Button2").image_colour = colours::cyan;
    Etape = "CestQuoi";
    InitialiseLesCasesAcocher();
    Son().PlayClickBoutonSon();
    if (FrameAtDefinitionOpening() == MissingFrame::StopsOpening) RemoveNamed("CadreQuestionRéponse");
    else if (SceneObject* frame = game().scene().find("CadreQuestionRéponse")) game().remove(frame->id());
    HideLocationQuestion();
    Hide(CestOuRéponseObj, "réponse de localisation");
    Show(CestQuoiQuestionObj, "question de définition");
    PlaceFrame(definition_prompt, sheet_->definition_frame);
}

void PathologyQuiz::HideLocationQuestion() {
    if (sheet_->location_hiding == LocationHiding::AtDefinitionQuestion) Hide(CestOuQuestionObj, "question de localisation");
}

void PathologyQuiz::BoutonQuelsSignes() {
    ButtonOf(Button3, "Button3").interactable = false;
    ButtonOf(Button3, "Button3").image_colour = colours::cyan;
    Etape = "QuelsSignes";
    InitialiseLesCasesAcocher();
    Son().PlayClickBoutonSon();
    Hide(CestQuoiQuestionObj, "question de définition");
    Hide(CestQuoiRéponseObj, "réponse de définition");
    RemoveNamed("CadreQuestionRéponse");
    PlaceCopy(CadreQuestionRéponseObj, sheet_->question_frame, "CadreQuestionRéponse", "modèle du cadre de question");
    SetNewFrameText(proposition_prompt);
    Show(QuelsSignesQuestionObj, "question des signes");
    ActiveClickOnTag = true;
}

void PathologyQuiz::BoutonQuelleSurveillance() {
    Son().PlayFrequenceCardiaqueSon();
    ButtonOf(Button4, "Button4").interactable = false;
    ButtonOf(Button4, "Button4").image_colour = colours::cyan;
    Etape = "QuelleSurveillance";
    InitialiseLesCasesAcocher();
    Son().PlayClickBoutonSon();
    Hide(QuelsSignesQuestionObj, "question des signes");
    Hide(QuelsSignesRéponseObj, "réponse des signes");
    RemoveNamed("CadreQuestionRéponse");
    PlaceCopy(CadreQuestionRéponseObj, sheet_->question_frame, "", "modèle du cadre de question");
    SetNewFrameText(proposition_prompt);
    Show(QuelleSurveillanceQuestionObj, "question de surveillance");
    ActiveClickOnTag = true;
}

void PathologyQuiz::AfficherBoutonValider() {
    if (game().scene().find("BoutonValider")) return;
    PlaceCopy(BoutonValiderObj, sheet_->validate_button, "BoutonValider", "modèle du bouton valider");
}

// ===========================================================================
// Judging the answers

void PathologyQuiz::FinCestOu(const std::string& Result) {
    BoutonInfos = game().scene().world_position(Find("Button1"));
    RemoveNamed("CadreQuestionRéponse");
    if (Result == "OK" && !AffichageResults) {
        ResultName = Pathologie + "CestOuOk";
        AfficherBravo();
        ActiveNextBoutonOk();
    }
    if (Result == "HS" && !AffichageResults) {
        ResultName = Pathologie + "CestOuHS";
        AfficherPerdu();
        ActiveNextBoutonHs();
    }
    AffichageResults = true;
    if (sheet_->location_hiding == LocationHiding::AtLocationResult) Hide(CestOuQuestionObj, "question de localisation");
    Show(CestOuRéponseObj, "réponse de localisation");
}

void PathologyQuiz::JudgeCheckBoxes(const AnswerKey& key, const char* button_name, const char* step_name, ObjectRef answer) {
    BoutonInfos = game().scene().world_position(Find(button_name));
    if (answer_is_right(key, CaseAcocherChecked)) {
        if (sheet_->logs_answer_checks) game().log(log_right);
        ResultName = Pathologie + step_name + "Ok";
        AfficherBravo();
        ActiveNextBoutonOk();
        SetLabel("CadreQuestionRéponseText", verdict_right);
    } else {
        if (sheet_->logs_answer_checks) game().log(log_wrong);
        ResultName = Pathologie + step_name + "HS";
        AfficherPerdu();
        ActiveNextBoutonHs();
        SetLabel("CadreQuestionRéponseText", verdict_wrong);
    }
    SupprimeCroixCheckCaseAcocher();
    Show(answer, "réponse de la question");
}

void PathologyQuiz::FinCestQuoi() { JudgeCheckBoxes(sheet_->definition_key, "Button2", "CestQuoi", CestQuoiRéponseObj); }

void PathologyQuiz::FinQuelsSignes() { JudgeCheckBoxes(sheet_->signs_key, "Button3", "QuelsSignes", QuelsSignesRéponseObj); }

void PathologyQuiz::FinQuelleSurveillance() {
    BoutonInfos = game().scene().world_position(Find("Button4"));
    std::string verdict;
    if (answer_is_right(sheet_->monitoring_key, CaseAcocherChecked)) {
        ++Score;
        ButtonOf(Button4, "Button4").image_colour = colours::green;
        ResultName = Pathologie + "QuelleSurveillanceOk";
        AfficherBravo();
        ActiveNextBoutonOk();
        verdict = verdict_right;
    } else {
        ButtonOf(Button4, "Button4").image_colour = colours::magenta;
        ResultName = Pathologie + "QuelleSurveillanceHS";
        AfficherPerdu();
        ActiveNextBoutonHs();
        verdict = verdict_wrong;
    }
    SetLabel("CadreQuestionRéponseText", verdict);
    SupprimeCroixCheckCaseAcocher();
    Show(QuelleSurveillanceRéponseObj, "réponse de surveillance");
    Etape = "Continuer...";
    SetLabel("TextAccueil", Etape);
}

void PathologyQuiz::SupprimeCroixCheckCaseAcocher() {
    for (int n = 1; n <= shape_.box_states; ++n)
        if (SceneObject* mark = game().scene().find("CroixCheckCaseAcocher" + std::to_string(n))) game().remove(mark->id());
}

// ===========================================================================
// Feedback and advancement

Sequence PathologyQuiz::AfficherBravo() { return Feedback(true); }
Sequence PathologyQuiz::AfficherPerdu() { return Feedback(false); }

Sequence PathologyQuiz::Feedback(bool right) {
    const std::string badge_name = right ? "BouttonBravo" : "BouttonPerdu";
    auto play = [&] { right ? Son().PlayBravoSon() : Son().PlayPerduSon(); };
    if (FeedbackSoundBeforeBadge()) play();
    const bool location = Etape == "CestOu";
    if (location) {
        PlaceBadge(right);
        PlaceFrame(right ? sheet_->location_feedback_right : sheet_->location_feedback_wrong, sheet_->location_feedback_frame);
    } else if (IsCheckBoxStep(Etape)) {
        PlaceBadge(right, sheet_->badge);
    }
    if (!FeedbackSoundBeforeBadge()) play();
    if (location || IsCheckBoxStep(Etape)) co_await Wait{badge_time};
    if (location && sheet_->figure_removal == FigureRemoval::AtLocationFeedback) RemoveNamed(sheet_->figure);
    RemoveNamed(badge_name);
}

Sequence PathologyQuiz::ActiveNextBoutonOk() { return Advance(true); }
Sequence PathologyQuiz::ActiveNextBoutonHs() { return Advance(false); }

Sequence PathologyQuiz::Advance(bool right) {
    co_await Wait{advancement_delay};
    PlaceResultMark(right);
    if (Etape == "CestOu") {
        CloseStep(right, Button1, "Button1", Button2, "Button2");
        Etape = "CestOuTerminée";
    } else if (Etape == "CestQuoi") {
        CloseStep(right, Button2, "Button2", Button3, "Button3");
    } else if (Etape == "QuelsSignes") {
        CloseStep(right, Button3, "Button3", Button4, "Button4");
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
    if (Etape == "Continuer...") {
        Resumer();
        return;
    }
    game().settings().set(sheet_->score_key(), Score);
    game().request_scene_load("Accueil");
}

Sequence PathologyQuiz::Resumer() {
    if (SummaryLocksHomeButton()) ButtonOf(ButtonAccueil, "ButtonAccueil").interactable = false;
    Etape = "Accueil";
    SetLabel("TextAccueil", "...");
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "FinalResults", "QuelleSurveillanceMenu"})
        Find(name).active = false;
    RemoveNamed("CadreQuestionRéponse");
    Show(RésumerObj, "panneau du résumé");
    if (sheet_->summary_beacon) {
        Son().PlayGyrophareSon();
        PlaceCopy(GyrophareObj, *sheet_->summary_beacon, "Gyrophare", "modèle du gyrophare");
    }
    co_await Wait{summary_wait};
    SetLabel("TextAccueil", Etape);
    ButtonOf(ButtonAccueil, "ButtonAccueil").interactable = true;
}

} // namespace pediachir
