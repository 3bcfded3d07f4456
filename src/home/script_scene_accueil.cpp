/*
 * Runs the home screen from two shared lists, the conditions and their variants. At the start it
 * lays out and copies the buttons, reports broken sheets, then puts a post-it beside each playable
 * condition whose stored score has a template. The score key links these steps: it names the
 * post-it, so a press on it leads back to the condition whose summary is shown. Buttons leave the
 * screen through operations registered under the names given by the sheets. Layout must come
 * before the post-its and the hint, which use the positions and row pitch it leaves behind.
 */
#include "script_scene_accueil.hpp"

#include "home_layout.hpp"
#include "engine/announcer.hpp"
#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"
#include "services/script_audio_source.hpp"
#include "services/show_on_top.hpp"
#include "services/sound_player_of.hpp"

#include <algorithm>
#include <variant>

namespace pediachir {

namespace {

constexpr const char* hint_text = "Cliquer sur un post-it pour en voir le résumé";
constexpr double hint_time = 6;
// Offset of a post-it from its button's centre, in scene units with y upwards. The layout and
// PositionneScore both use it, so the room kept beside a button matches where the post-it lands.
constexpr float post_it_dx = 200;
constexpr float post_it_dy = -10;

// Where a post-it takes presses, from its button's centre: its collider's
// rectangle when it has one (room for a finger), else its drawing.
Box post_it_box(const SceneObject& post_it) {
    Box box{{post_it_dx, post_it_dy, 0}, post_it.size};
    if (post_it.collider)
        if (const auto* rect = std::get_if<RectCollider>(&*post_it.collider)) {
            // The collider's offset counts from the post-it's own centre, so it adds to the
            // button's offset: an offset_x of 15 puts the press area's centre at 215.
            box.centre.x += rect->offset_x;
            box.centre.y += rect->offset_y;
            box.size = rect->size;
        }
    return box;
}
// The size given to the summary picture at each opening, whatever picture is shown.
constexpr Size summary_size{1366, 768};

// A press area no taller than the row it stands on, so that rows squeezed
// closer than a finger keep each press to one button or post-it.
void fit_to_row(SceneObject& o, float pitch) {
    // A pitch of 0 is the value before any row is laid out; clamping to it would leave press areas
    // with no height.
    if (pitch <= 0) return;
    // With a pitch of 44, a reach 60 high becomes 44 and one 30 high stays 30. The width is
    // untouched.
    if (o.button && o.button->reach) o.button->reach->h = std::min(o.button->reach->h, pitch);
    if (o.collider)
        if (auto* rect = std::get_if<RectCollider>(&*o.collider)) rect->size.h = std::min(rect->size.h, pitch);
}

} // namespace

Script_SceneAccueil::Script_SceneAccueil(std::shared_ptr<const std::vector<HomeCondition>> conditions,
                                         std::shared_ptr<const std::vector<HomeVariant>> variants)
    : conditions_(std::move(conditions)), variants_(std::move(variants)) {
    // One score per condition, at the same index. fields() hands out references to these entries,
    // so the list must have its full length before that.
    Scores.assign(conditions_->size(), 0);
}

// Exposes the component's fields by name. The last ones are named by the score keys, so the set of
// fields depends on the conditions found.
void Script_SceneAccueil::fields(FieldVisitor& v) {
    // The position in this list is the score the template stands for: ScoreObj[3] is the post-it
    // for a score of 3. ScoreObj must not outgrow these names, as the loop below indexes both.
    static const char* const score_templates[] = {"Score0Obj", "Score1Obj", "Score2Obj", "Score3Obj", "Score4Obj"};
    v.field("ScriptAudioDansUnAutreObjet", Access::Scene, "ScriptAudioSource", ScriptAudioDansUnAutreObjet);
    v.field("InformationAnimObj", Access::Scene, RefKind::Template, InformationAnimObj);
    v.field("LogoFullSreenObj", Access::Scene, RefKind::Template, LogoFullSreenObj);
    for (std::size_t i = 0; i < ScoreObj.size(); ++i) v.field(score_templates[i], Access::Scene, RefKind::Template, ScoreObj[i]);
    v.field("CanvasResumerObj", Access::Scene, RefKind::Object, CanvasResumerObj);
    v.field("CanvasResumerImageObj", Access::Scene, RefKind::SpriteDisplay, CanvasResumerImageObj);
    v.field("CanvasResumerTitreObj", Access::Scene, RefKind::Object, CanvasResumerTitreObj);
    v.field("GyrophareObj", Access::Scene, RefKind::Template, GyrophareObj);
    v.field("TextSimpleObj", Access::Scene, RefKind::Template, TextSimpleObj);
    v.field("BoutonPathologieObj", Access::Scene, RefKind::Template, BoutonPathologieObj);
    v.field("BoutonVarianteObj", Access::Scene, RefKind::Template, BoutonVarianteObj);
    v.field("ColonneObj", Access::Scene, RefKind::Object, ColonneObj);
    v.field("PanneauObj", Access::Scene, RefKind::Object, PanneauObj);
    v.field("SousTitreObj", Access::Scene, RefKind::Object, SousTitreObj);
    v.field("ConfirmationObj", Access::Scene, RefKind::Object, ConfirmationObj);
    v.field("EcartEntreLesBoutons", Access::Scene, EcartEntreLesBoutons);
    v.field("EcartEntreLesColonnes", Access::Scene, EcartEntreLesColonnes);
    v.field("PasDesLignesAuMoins", Access::Scene, PasDesLignesAuMoins);
    v.field("CanvasResumerTitreObjText", Access::Runtime, RefKind::Text, CanvasResumerTitreObjText);
    v.field("go", Access::Runtime, RefKind::Object, go);
    v.field("ScoreName", Access::Runtime, ScoreName);
    v.field("BoutonInfos", Access::Runtime, BoutonInfos);
    v.field("SpriteDisplay", Access::Runtime, RefKind::SpriteDisplay, SpriteDisplay);
    v.field("SpriteImg", Access::Runtime, SpriteImg);
    v.field("TestOnClick", Access::Runtime, TestOnClick);
    v.field("TestOnClickName", Access::Runtime, TestOnClickName);
    for (std::size_t i = 0; i < conditions_->size(); ++i) v.field((*conditions_)[i].score_key, Access::Runtime, Scores[i]);
}

// ===========================================================================
// Helpers

ScriptAudioSource& Script_SceneAccueil::Son() const { return sound_player_of(game(), ScriptAudioDansUnAutreObjet); }

// Copies a template and gives the copy the name by which other methods find it later, such as the
// score key for a post-it or "TextSimple" for the hint. `what` serves the error message when the
// template is absent.
SceneObject& Script_SceneAccueil::PlaceCopy(ObjectRef tmpl, Position at, const std::string& name, const char* what) {
    require(game().scene().get(tmpl), std::string(what) + " absent");
    SceneObject& copy = game().copy(tmpl, at);
    // `go` refers to the latest copy, whichever method asked for it.
    go = {copy.id()};
    copy.name = name;
    return copy;
}

// ===========================================================================
// Scene start: the post-its and the hint

// ===========================================================================
// The buttons: one per condition found, in columns

void Script_SceneAccueil::PlaceButtons() {
    // Measures the templates, has lay_out_home compute the positions, then copies a button per
    // condition and a control per variant. The sizes come from the scene's own objects, so a
    // template made larger there spreads the layout without a change here.
    Scene& scene = game().scene();
    SceneObject& button = require(scene.get(BoutonPathologieObj), "modèle du bouton de pathologie absent");
    const SceneObject& variant = require(scene.get(BoutonVarianteObj), "modèle du bouton de variante absent");
    SceneObject& column = require(scene.get(ColonneObj), "colonne des pathologies absente");
    const SceneObject& hint = require(scene.get(TextSimpleObj), "modèle du texte d'aide absent");

    HomeLayoutParts parts;
    parts.area = {scene.world_position(column), column.size};
    // Box works from its centre. A column standing at y = 300 with a height of 400 gets its centre
    // at 100, and top() gives 300 again.
    parts.area.centre.y -= column.size.h / 2;  // the column's object stands at its top
    parts.button = button.size;
    // Every post-it takes presses alike: the first one tells where.
    parts.beside.push_back(post_it_box(require(scene.get(ScoreObj[0]), "modèle de post-it absent")));
    // The parts inside the button, such as its icon, may reach past its edges and so count towards
    // the column's width. The button itself is skipped because parts.button already holds it.
    scene.walk_subtree(button, [&](SceneObject& part) {
        if (&part != &button) parts.beside.push_back({part.local_position, part.size});
    });
    parts.variant = {variant.local_position, variant.size};
    parts.row_gap = EcartEntreLesBoutons;
    parts.row_pitch_at_least = PasDesLignesAuMoins;
    parts.column_gap = EcartEntreLesColonnes;
    parts.hint = hint.size;
    // The panel is optional. Its size in the scene is the least it will cover, so it is read here
    // before the layout's result replaces it below.
    if (const SceneObject* panel = scene.get(PanneauObj)) {
        parts.panel_at_least = {scene.world_position(*panel), panel->size};
    }
    // Built in the order of conditions_, so that with_variant[i] and layout.buttons[i] both belong
    // to conditions_[i].
    std::vector<bool> with_variant;
    for (const HomeCondition& row : *conditions_) {
        bool has = false;
        for (const HomeVariant& v : *variants_) has = has || v.of == row.pathologie;
        with_variant.push_back(has);
    }
    const HomeLayout layout = lay_out_home(parts, with_variant);
    // Kept for later steps: InfoPostItResumer places the hint there, and PositionneScore trims the
    // post-its' press areas to this pitch.
    hint_position_ = layout.hint;
    row_pitch_ = layout.row_pitch;
    if (SceneObject* panel = scene.get(PanneauObj)) {
        panel->local_position = layout.panel.centre;
        panel->size = layout.panel.size;
    }

    const Position column_at = scene.world_position(column);
    // Makes one button or variant control from its template and returns it, so the caller can
    // finish what differs between the two. `at` is a world position.
    const auto place = [&](ObjectRef tmpl, Position at, const std::string& name, const std::string& label,
                           const std::string& loader, bool playable) -> SceneObject& {
        // The copy starts at the origin because its final position is set relative to the column,
        // once it has been attached there.
        SceneObject& copy = PlaceCopy(tmpl, {}, name, "modèle de bouton de l'accueil");
        scene.set_parent(copy, &column);
        // From world to column coordinates: a button due at (100, 280) under a column at (100,
        // 300) gets (0, -20).
        copy.local_position = at - column_at;
        if (copy.text) copy.text->text = label;
        // Done on the copy, so the template keeps its full press area.
        fit_to_row(copy, layout.row_pitch);
        if (copy.button) {
            // A broken sheet's button stays visible but disabled, and is not bound to its loader.
            copy.button->interactable = playable;
            if (playable) copy.button->on_click = ButtonBinding{"Script_SceneAccueil", loader, std::nullopt};
        }
        return copy;
    };
    for (std::size_t i = 0; i < conditions_->size(); ++i) {
        const HomeCondition& row = (*conditions_)[i];
        SceneObject& copy = place(BoutonPathologieObj, layout.buttons[i], row.anchor_button, row.label, row.loader, row.playable());
        // Parts with a sprite take the condition's icon and are renamed after it; an empty icon
        // hides them, so the template's own picture does not show. The button's own sprite is left
        // alone.
        scene.walk_subtree(copy, [&](SceneObject& part) {
            if (&part == &copy || !part.sprite) return;
            part.name = "Icone" + row.pathologie;
            part.sprite->sprite = row.icon;
            part.active = !row.icon.empty();
        });
        // The control stands at the template's offset from the button, the same offset given to
        // the layout as parts.variant. A variant whose condition has no row here gets no control.
        for (const HomeVariant& v : *variants_)
            if (v.of == row.pathologie)
                // Said with its condition's name: "Appendicectomie : version schéma".
                place(BoutonVarianteObj, layout.buttons[i] + variant.local_position, v.button, v.label, v.loader, !v.broken)
                    .access.label = row.label + "\u00a0: " + v.label;
    }
    // PlaceCopy left the last button in `go`; it is cleared once the buttons are done.
    go = {};
}

// A sheet that does not read is said once in the log with its file, entry
// and line, and in one short line where the subtitle stands.
void Script_SceneAccueil::SayBrokenSheets() {
    std::vector<std::string> names;
    const auto note = [&](const std::string& label, const std::optional<std::string>& error) {
        if (!error) return;
        game().log("Fiche en erreur : " + *error);
        names.push_back(label);
    };
    for (const HomeCondition& row : *conditions_) note(row.label, row.broken);
    for (const HomeVariant& v : *variants_) note(v.label, v.broken);
    // The log lines are written by now, so a missing subtitle below costs the short message on
    // screen but not the details.
    if (names.empty()) return;
    SceneObject* subtitle = game().scene().get(SousTitreObj);
    if (!subtitle || !subtitle->text) return;
    // The words before the names are the home scene's texts, for a teacher to reword.
    const char* lead_name = names.size() == 1 ? "SousTitreFicheEnErreur" : "SousTitreFichesEnErreur";
    const SceneObject* lead = game().scene().find_template(lead_name);
    std::string listed;
    // Two broken sheets labelled A and B give "A, B", which follows the plural lead text.
    for (const std::string& n : names) listed += (listed.empty() ? "" : ", ") + n;
    if (!lead || !lead->text) {
        game().log(std::string("Script_SceneAccueil : modèle « ") + lead_name + " » absent, fiches en erreur non signalées");
        return;
    }
    subtitle->text->text = lead->text->text + " " + listed;
}

// ===========================================================================
// Scene start: the buttons, the post-its and the hint

void Script_SceneAccueil::start() {
    // Comes first: the loop below looks the buttons up by name, and the post-its and hint need the
    // position and pitch it stores.
    PlaceButtons();
    SayBrokenSheets();
    Scene& scene = game().scene();
    // The information switch and the full-screen logo outlive the home scene;
    // a copy that came back with the learner is not made twice.
    if (!scene.find("InformationAnim")) {
        const SceneObject& tmpl = require(scene.get(InformationAnimObj), "modèle de l'animation d'information absent");
        PlaceCopy(InformationAnimObj, tmpl.local_position, "InformationAnim", "modèle de l'animation d'information");
    }
    const SettingsStore& store = game().settings();
    for (std::size_t i = 0; i < conditions_->size(); ++i) {
        const HomeCondition& row = (*conditions_)[i];
        const std::string& key = row.score_key;
        // A condition without a stored score gets no post-it. A broken sheet's score is passed
        // over too and stays in the store as it is.
        if (!row.playable() || !store.has(key)) continue;
        // PositionneScore takes the button's centre from this field, so it must be set before that
        // call.
        BoutonInfos = scene.world_position(scene.find_or_fail(row.anchor_button));
        Scores[i] = store.get(key);
        ScoreName = key;
        // A score without a template makes no post-it, which is why the lookup by key that follows
        // accepts finding nothing.
        PositionneScore(Scores[i], key);
        // Said after its condition's button: "Appendicectomie : 4 sur 4".
        if (SceneObject* post_it = scene.find(key); post_it && !post_it->access.label.empty())
            post_it->access.label = object_name(scene, scene.find_or_fail(row.anchor_button)) + "\u00a0: " + post_it->access.label;
        InfoPostItResumer();
    }
}

// Places the post-it for a score beside the button whose centre is in BoutonInfos: a button at
// (100, 50) gets its post-it at (300, 40). `name` is the score key, which a later press hands to
// ResumerOnClick.
void Script_SceneAccueil::PositionneScore(std::int32_t score, const std::string& name) {
    // Checked before the score serves as an index, since a stored value may be negative or too
    // large.
    if (score < 0 || score >= static_cast<std::int32_t>(ScoreObj.size())) return;
    SceneObject& post_it = PlaceCopy(ScoreObj[static_cast<std::size_t>(score)],
                                     {BoutonInfos.x + post_it_dx, BoutonInfos.y + post_it_dy, BoutonInfos.z}, name, "modèle de post-it");
    fit_to_row(post_it, row_pitch_);
}

// One is started per stored score; the first shows the hint and the others
// find it already there, so the learner sees a single hint.
Sequence Script_SceneAccueil::InfoPostItResumer() {
    if (game().scene().find("TextSimple")) co_return;
    PlaceCopy(TextSimpleObj, hint_position_, "TextSimple", "modèle du texte d'aide");
    // The words belong to a separate object, looked up by name once the copy exists.
    SceneObject& label = game().scene().find_or_fail("TextSimpleText");
    if (!label.text) throw NotFound("« TextSimpleText » n'a pas de texte");
    label.text->text = hint_text;
    co_await Wait{hint_time};
    // Found again by name instead of being held across the wait, during which the scene goes on
    // running.
    game().remove(game().scene().find_or_fail("TextSimple").id());
}

// ===========================================================================
// Every frame: the reset key and presses on the post-its

void Script_SceneAccueil::update() {
    // The key opens the question and resets nothing by itself; that takes the confirmation handled
    // by Initialise.
    if (game().input().key_went_down("i")) DemanderInitialise();
    if (!game().input().pointer_went_down) return;
    // The logo is copied on a press, wherever it lands, and not at the start; the name check keeps
    // later presses from adding another.
    if (!game().scene().find("LogoFullSreen")) {
        const SceneObject& tmpl = require(game().scene().get(LogoFullSreenObj), "modèle du logo plein écran absent");
        PlaceCopy(LogoFullSreenObj, tmpl.local_position, "LogoFullSreen", "modèle du logo plein écran");
    }
    // Empty when the press met nothing that can be picked. The fields below then keep the previous
    // hit.
    const auto hit = game().pick_pointer();
    if (!hit) return;
    TestOnClick = hit->tag;
    TestOnClickName = hit->name;
    game().debug("Hit Collider: " + TestOnClick + " sur l'objet " + TestOnClickName);
    // The tag tells a post-it from other objects, and its name is the score key that picks the
    // summary.
    if (TestOnClick == "Score") ResumerOnClick(TestOnClickName);
}

// ===========================================================================
// The summary viewer

void Script_SceneAccueil::ResumerOnClick(const std::string& name) {
    Scene& scene = game().scene();
    // Over the post-its and the hint, which were copied after it was loaded.
    show_on_top(scene, require(scene.get(CanvasResumerObj), "visionneuse du résumé absente"));

    // Searched after the viewer is shown, since shown() would reject a title inside a hidden
    // viewer. The first visible object with a text wins.
    SceneObject* title = nullptr;
    scene.walk_subtree(require(scene.get(CanvasResumerTitreObj), "titre du résumé absent"), [&](SceneObject& o) {
        if (!title && o.text && scene.shown(o)) title = &o;
    });
    CanvasResumerTitreObjText = {require(title, "texte du titre du résumé absent").id()};

    // An unknown name leaves the picture and title of the previous opening.
    const HomeCondition* row = nullptr;
    // The first playable condition with this score key is taken; a broken sheet is passed over,
    // having no summary to rely on.
    for (const HomeCondition& c : *conditions_)
        if (!row && c.playable() && c.score_key == name) row = &c;
    if (row) {
        // The beacon is optional: a condition without a position for it opens its summary with
        // neither the beacon nor its sound.
        if (row->beacon) {
            Son().PlayGyrophareSon();
            PlaceCopy(GyrophareObj, *row->beacon, "Gyrophare", "modèle du gyrophare");
        }
        // Held in a field, so that when no condition matches, the lines below set the previous
        // picture again.
        SpriteImg = row->summary_picture;
        title->text->text = row->title;
    }

    SceneObject& image = require(scene.get(CanvasResumerImageObj), "image du résumé absente");
    if (!image.sprite) throw NotFound("l'image du résumé n'a pas d'affichage de sprite");
    SpriteDisplay = CanvasResumerImageObj;
    // Runs for a known name and an unknown one alike.
    image.sprite->sprite = SpriteImg;
    image.sprite->size = summary_size;
}

void Script_SceneAccueil::RetourResumer() {
    Son().PlayClickBoutonSon();
    // A summary opened without a beacon has none to remove, so its absence is no error.
    if (SceneObject* beacon = game().scene().find("Gyrophare")) game().remove(beacon->id());
    // The viewer is hidden, not removed, so the next press on a post-it can show it again.
    require(game().scene().get(CanvasResumerObj), "visionneuse du résumé absente").active = false;
}

// ===========================================================================
// Leaving the home screen

void Script_SceneAccueil::LoadScene(const std::string& scene) {
    // Shared by the loaders of conditions and variants, each of which brings its own scene name
    // from register_home_scene.
    Son().PlayClickBoutonSon();
    game().request_scene_load(scene);
}

// Over everything, the summary viewer included; asked again while open, it stays as it is.
void Script_SceneAccueil::DemanderInitialise() {
    SceneObject& question = require(game().scene().get(ConfirmationObj), "question avant l'effacement des scores absente");
    if (game().scene().shown(question)) return;
    show_on_top(game().scene(), question);
}

void Script_SceneAccueil::AnnulerInitialise() {
    // Hides the question and goes no further: the scores and the current scene stay as they are.
    Son().PlayClickBoutonSon();
    require(game().scene().get(ConfirmationObj), "question avant l'effacement des scores absente").active = false;
}

// Changes no score here: it asks for the scene "0Initialise" and leaves the rest to it.
void Script_SceneAccueil::Initialise() { game().request_scene_load("0Initialise"); }

// Registers the home controller with its fixed operations, then one operation per loader name
// found in the sheets. The names bound to buttons in PlaceButtons must match those registered
// here, and both come from the same lists.
void register_home_scene(ComponentRegistry& registry, std::shared_ptr<const FoundConditions> found) {
    using S = Script_SceneAccueil;
    // Read from the sheets once, shared by every home scene the game loads.
    auto conditions = std::make_shared<const std::vector<HomeCondition>>(home_conditions(*found));
    auto variants = std::make_shared<const std::vector<HomeVariant>>(home_variants(*found));
    // The factory holds shared pointers to both lists, so they outlive this function and a new
    // home scene does not read the sheets again.
    auto entry = registry.add<S>("Script_SceneAccueil", [conditions, variants](const ComponentContext&) -> std::unique_ptr<Component> {
        return std::make_unique<S>(conditions, variants);
    });
    entry.op("ResumerOnClick", &S::ResumerOnClick).op("RetourResumer", &S::RetourResumer).op("Initialise", &S::Initialise);
    entry.op("DemanderInitialise", &S::DemanderInitialise).op("AnnulerInitialise", &S::AnnulerInitialise);
    // Every sheet's loader, a broken one's too: its button stays disabled,
    // but a scene file that names the operation still loads.
    for (const HomeCondition& row : *conditions)
        if (!row.loader.empty()) entry.op(row.loader, std::function<void(S&)>([scene = row.scene](S& s) { s.LoadScene(scene); }));
    // The scene name is copied into the function because the operation is called long after this
    // loop. An empty loader name registers nothing.
    for (const HomeVariant& v : *variants)
        if (!v.loader.empty()) entry.op(v.loader, std::function<void(S&)>([scene = v.scene](S& s) { s.LoadScene(scene); }));
}

} // namespace pediachir
