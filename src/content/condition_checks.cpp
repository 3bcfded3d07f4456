/*
 * Compares built scenes with what the game's code and a condition's sheet expect of them, and
 * appends each mismatch to a list of problems instead of stopping the load. For a condition, the
 * scan first finds the quiz component, then follows the object references in its state to the
 * question panels and sets their check boxes against the sheet's keys. It also collects the
 * sheet's location texts with the font and size of the label that shows them. The home scene needs
 * no sheet: its names and tags are fixed here.
 */
#include "condition_checks.hpp"

#include "place_checks.hpp"
#include "pathology/pathology_quiz.hpp"

#include <algorithm>

namespace pediachir {

namespace {

// Every object of the tree and of the templates, active or not.
template <class F>
void walk_everything(const Scene& scene, F visit) {
    // Templates are listed apart from the tree, so the walk alone would not reach them; an id that
    // no longer resolves is skipped.
    scene.walk([&](SceneObject& o) { visit(o); });
    for (const ObjectId id : scene.templates())
        if (SceneObject* t = scene.get(id)) scene.walk_subtree(*t, [&](SceneObject& o) { visit(o); });
}

// The tag and the collider must be on the same object: a tagged parent whose child has the
// collider does not count.
bool has_tagged_collider(const Scene& scene, const std::string& tag) {
    bool found = false;
    walk_everything(scene, [&](const SceneObject& o) { found = found || (o.tag == tag && o.collider); });
    return found;
}

// Keeps references to the sheet, the scene and both lists, so they must outlive it; it is built
// and run in a single statement.
class ConditionScan {
public:
    ConditionScan(const PathologySheet& sheet, const Scene& scene, std::vector<ContentProblem>& problems,
                  std::vector<SceneLabel>& labels)
        : sheet_(sheet), scene_(scene), problems_(problems), labels_(labels),
          file_(content_path("scenes/" + sheet.scene + ".json")) {}

    // Without a quiz there is no state to follow, so that problem ends the scan. Later ones do
    // not, and one run reports them together.
    void run() {
        const PathologyQuiz* quiz = nullptr;
        // Found by type, not by class name, so a controller derived from PathologyQuiz counts too;
        // the first one met is kept.
        walk_everything(scene_, [&](const SceneObject& o) {
            for (const auto& c : o.components)
                if (!quiz) quiz = dynamic_cast<const PathologyQuiz*>(c.get());
        });
        if (!quiz) {
            problem("", "aucun contrôleur « " + sheet_.controller.class_name + " » dans la scène");
            return;
        }
        const bool figure_is_template = sheet_.controller.figure_kind == RefKind::Template;
        if (!named(sheet_.figure, figure_is_template))
            problem("", std::string(figure_is_template ? "modèle" : "objet") + " « " + sheet_.figure +
                            " » (la figure de la fiche) absent");
        for (const char* name : {"Button1", "Button4", "FinalResults", "TextAccueil"})
            if (!named(name, false)) problem("", "objet « " + std::string(name) + " » cherché par le quiz, absent");
        // A sheet with a diagram names its own tag for the right zone; the tag for a wrong press
        // is the same for all sheets.
        const std::string right_zone = sheet_.diagram_location ? sheet_.diagram_location->right_zone_tag : "CestOuClickOk";
        for (const std::string& tag : {right_zone, std::string("CestOuClickNok")})
            if (!has_tagged_collider(scene_, tag)) problem("", "aucune zone de la question de localisation n'a l'étiquette « " + tag + " »");
        const QuizState& state = quiz->state();
        // A reference that resolves to nothing is passed over here. With no argument expected, a
        // binding that carries one is reported.
        if (const SceneObject* validate = scene_.get(state.BoutonValiderObj))
            if (auto wrong = binding_problem(*validate, "Valider", std::nullopt))
                problem("modèle « " + validate->name + " »", *wrong);
        question(state.CestQuoiQuestionObj, sheet_.definition_key, sheet_.definition_order, "CestQuoi");
        question(state.QuelsSignesQuestionObj, sheet_.signs_key, sheet_.signs_order, "QuelsSignes");
        question(state.QuelleSurveillanceQuestionObj, sheet_.monitoring_key, sheet_.monitoring_order, "QuelleSurveillance");
        frame_texts(scene_.get(state.CadreQuestionRéponseObj));
        check_places(scene_, right_zone, file_, problems_);
    }

private:
    void problem(const std::string& entry, const std::string& message) { problems_.push_back({file_, entry, message}); }

    // An object is looked for in the tree only, so a template of the same name does not satisfy
    // it; has_object accepts either.
    bool named(const std::string& name, bool as_template) const {
        if (as_template) return scene_.find_template(name) != nullptr;
        bool found = false;
        scene_.walk([&](SceneObject& o) { found = found || o.name == name; });
        return found;
    }

    // The quiz's check boxes and its validation are buttons bound to its
    // operations, by its role or its class; a box names its own number.
    std::optional<std::string> binding_problem(const SceneObject& o, const std::string& operation,
                                               std::optional<int> argument) const {
        const std::string expected = "« Quiz." + operation + " »" + (argument ? " " + std::to_string(*argument) : "");
        if (!o.button || !o.button->on_click) return "bouton lié à " + expected + " attendu, trouvé aucun";
        const ButtonBinding& b = *o.button->on_click;
        const bool to_quiz = b.component_class == "Quiz" || b.component_class == sheet_.controller.class_name;
        // Both ways round: box 3 needs a binding that carries the int 3, while validation needs
        // one that carries nothing.
        const bool same_argument = argument ? b.argument && *b.argument == OperationArgument::value_type(*argument) : !b.argument;
        if (to_quiz && b.operation == operation && same_argument) return std::nullopt;
        return "bouton lié à " + expected + " attendu, trouvé « " + b.describe() + " »" +
               (b.argument && std::holds_alternative<int>(*b.argument) ? " " + std::to_string(std::get<int>(*b.argument)) : "");
    }

    // Checks one panel in both directions: each box shown must count in the key, and each box the
    // key wants checked must be shown. The step only words the messages.
    void question(ObjectRef ref, const AnswerKey& key, const BoxOrder& order, const std::string& step) {
        const SceneObject* panel = scene_.get(ref);
        if (!panel) return;
        const std::string entry = "question « " + panel->name + " »";
        std::vector<int> boxes;
        // The cast is there because walk_subtree takes a non-const object; the visitor only reads.
        scene_.walk_subtree(const_cast<SceneObject&>(*panel), [&](SceneObject& o) {
            // The prefix has 11 letters, so the number is the single character at index 11:
            // "CaseAcocher3" gives 3, "CaseAcocher12" is too long and passed over. A box that is
            // itself inactive is not counted as shown.
            if (o.name.rfind("CaseAcocher", 0) != 0 || o.name.size() != 12 || !o.active) return;
            const int n = o.name[11] - '0';
            if (n < 1 || n > max_check_boxes) return;
            boxes.push_back(n);
            const std::string box = entry + " : case « " + o.name + " »";
            if (auto wrong = binding_problem(o, "CaseAcocher", n)) problem(box, *wrong);
            // The key is looked at only for a box the quiz reacts to, so a box gets one of these
            // two problems at most. Box n is at index n - 1.
            if (n > sheet_.controller.reacting_boxes)
                problem(box, "case affichée mais inactive : le quiz ne réagit qu'aux cases 1 à " +
                                 std::to_string(sheet_.controller.reacting_boxes));
            else if (key[n - 1] == BoxRule::NotLookedAt)
                problem(box, "case affichée qui ne compte pas dans « clé " + step + " » de la fiche");
        });
        // With boxes 1, 2 and 4 shown and a key that wants 3 checked, no play could give the right
        // answer.
        for (int n = 1; n <= max_check_boxes; ++n)
            if (key[n - 1] == BoxRule::Checked && std::find(boxes.begin(), boxes.end(), n) == boxes.end())
                problem(entry, "« clé " + step + " » demande de cocher la case " + std::to_string(n) +
                                   ", absente de la question : la réponse juste est impossible");
        // An empty order asks for nothing, so there is nothing to compare.
        if (order.empty()) return;
        // Sorted copies compare the contents whatever the sequence: order 3, 1, 2 fits boxes 1, 2,
        // 3, but a number left out or given twice does not.
        std::vector<int> sorted_order = order, sorted_boxes = boxes;
        std::sort(sorted_order.begin(), sorted_order.end());
        std::sort(sorted_boxes.begin(), sorted_boxes.end());
        if (sorted_order != sorted_boxes)
            problem(entry, "« ordre des cases " + step + " » de la fiche ne reprend pas exactement les " +
                               std::to_string(boxes.size()) + " cases de la question");
    }

    // The sheet's prompts and explanations are shown in the question frame.
    void frame_texts(const SceneObject* frame) {
        if (!frame) return;
        // The first object with a text, in walk order, stands for the whole frame.
        const SceneObject* label = nullptr;
        scene_.walk_subtree(const_cast<SceneObject&>(*frame), [&](SceneObject& o) {
            if (!label && o.text) label = &o;
        });
        // Without a label of positive width and height there is no room to hold the texts against,
        // so none is collected.
        if (!label || label->size.w <= 0 || label->size.h <= 0) return;
        std::vector<std::pair<std::string, std::string>> texts{
            {"consigne de localisation", sheet_.location_prompt},
            {"explication de localisation, bonne réponse", sheet_.location_feedback_right},
            {"explication de localisation, mauvaise réponse", sheet_.location_feedback_wrong}};
        if (sheet_.two_stage_location) {
            texts.emplace_back("consigne précise", sheet_.two_stage_location->zoom_prompt);
            if (sheet_.two_stage_location->answer_after_failed_first_stage)
                texts.emplace_back("explication après un premier essai manqué",
                                   *sheet_.two_stage_location->answer_after_failed_first_stage);
        }
        // The file named is the sheet, not the scene, since that is where the text would be
        // edited. The font size loses its fraction: 18.5 becomes 18.
        for (const auto& [entry, text] : texts)
            labels_.push_back({content_path("pathologies/" + sheet_.pathologie + ".json"),
                               "« " + entry + " » dans le cadre « " + frame->name + " »", text,
                               static_cast<int>(label->text->font_size), label->text->bold, label->size.w, label->size.h});
    }

    const PathologySheet& sheet_;
    const Scene& scene_;
    std::vector<ContentProblem>& problems_;
    std::vector<SceneLabel>& labels_;
    std::string file_;
};

} // namespace

// A null tag matches on the name alone.
bool has_object(const Scene& scene, const std::string& name, const char* tag) {
    bool found = false;
    walk_everything(scene, [&](const SceneObject& o) { found = found || (o.name == name && (!tag || o.tag == tag)); });
    return found;
}

void check_home_scene(const Scene& scene, std::vector<ContentProblem>& problems) {
    const std::string file = content_path("scenes/Accueil.json");
    for (const auto& [name, tag] : {std::pair{"TextSimple", ""}, {"TextSimpleText", ""}, {"InformationAnim", ""},
                                    {"LogoFullSreen", "LogoFullSreen"}})
        if (!has_object(scene, name, *tag ? tag : nullptr))
            problems.push_back({file, "", std::string("objet ou modèle « ") + name + " »" +
                                              (*tag ? std::string(" étiqueté « ") + tag + " »" : "") +
                                              " cherché par l'accueil, absent"});
    // These are pressed, not looked up by name, so the tag without a collider is not enough.
    for (const char* tag : {"Information", "Son"})
        if (!has_tagged_collider(scene, tag))
            problems.push_back({file, "", std::string("aucun objet pressable étiqueté « ") + tag + " »"});
}

// Adds to both lists and leaves what they already hold, so one pair can gather the results of
// several conditions.
void check_condition_scene(const PathologySheet& sheet, const Scene& scene, std::vector<ContentProblem>& problems,
                           std::vector<SceneLabel>& labels) {
    ConditionScan(sheet, scene, problems, labels).run();
}

} // namespace pediachir
