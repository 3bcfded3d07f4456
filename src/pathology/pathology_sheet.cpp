/*
 * Turns the JSON sheet of one condition into the typed values its quiz runs on, and refuses a
 * sheet that breaks a rule. Reading goes from file to text to parsed JSON, then through a reader
 * that checks each value's type and names the faulty key in French when it throws. The strict path
 * stops at the first fault, so a caller gets a complete sheet or an exception. A second, lenient
 * path recovers just the names that place the condition's button: from the parsed JSON if it
 * parses, otherwise by scanning the raw text line by line. Both paths share the function that
 * reads and parses the file, and the lenient one relies on its exception to know when to fall
 * back.
 */
#include "pathology_sheet.hpp"

#include "engine/json_error.hpp"
#include "engine/regular_file.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace pediachir {

using nlohmann::json;

namespace {

// Wraps one JSON object with the label that its error messages start with. It owns its copy of the
// JSON, so a reader made for a nested part does not depend on its parent staying alive.
class SheetReader {
public:
    // The check reads doc_ and not the parameter, which has been moved from by then. Once it
    // passes, the accessors can look up keys without testing for an object again.
    SheetReader(std::string file, json doc) : file_(std::move(file)), doc_(std::move(doc)) {
        if (!doc_.is_object()) fail("", "objet JSON attendu");
    }

    // Throws in every case, which lets the accessors below go on after a failed check without a
    // return. An empty key leaves out the quoted name, for faults that concern the whole object.
    [[noreturn]] void fail(const std::string& key, const std::string& why) const {
        throw std::runtime_error(file_ + (key.empty() ? "" : " : « " + key + " »") + " : " + why);
    }

    // True for a key written with null as well: a key that may be left out is tested here, while a
    // key that must be written but may be null goes through the optional readers.
    bool has(const std::string& key) const { return doc_.contains(key); }
    // The label grows with the nesting, so a missing "bouton" inside "accueil" is reported as:
    // file : « accueil » : « bouton » : valeur manquante. A part that is not an object is refused
    // by the constructor, under that longer label.
    SheetReader part(const std::string& key) const { return {file_ + " : « " + key + " »", at(key)}; }

    const json& at(const std::string& key) const {
        // The test must come first: on a const JSON object, operator[] with a key that is not
        // there is undefined behaviour rather than an exception.
        if (!doc_.contains(key)) fail(key, "valeur manquante");
        return doc_[key];
    }
    // An empty string passes, since just the type is checked.
    std::string text(const std::string& key) const {
        const json& j = at(key);
        if (!j.is_string()) fail(key, "texte attendu");
        return j.get<std::string>();
    }
    // Null means that the sheet has no such text. A key that is not written at all still fails in
    // at(), so leaving a line out by mistake is not taken for a choice.
    std::optional<std::string> optional_text(const std::string& key) const {
        if (at(key).is_null()) return std::nullopt;
        return text(key);
    }
    Position position(const std::string& key) const {
        const json& j = at(key);
        // The size is tested before the elements are indexed, so a list of two numbers fails with
        // the message instead of being read past its end.
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            fail(key, "position [x, y, z] attendue");
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    std::optional<Position> optional_position(const std::string& key) const {
        if (at(key).is_null()) return std::nullopt;
        return position(key);
    }
    double seconds(const std::string& key) const {
        const json& j = at(key);
        // Zero is accepted; negative durations are not.
        if (!j.is_number() || j.get<double>() < 0) fail(key, "durée en secondes attendue");
        return j.get<double>();
    }
    std::int32_t integer(const std::string& key) const {
        const json& j = at(key);
        // A number written with a decimal part, such as 2.0, is refused too.
        if (!j.is_number_integer()) fail(key, "entier attendu");
        return j.get<std::int32_t>();
    }
    bool boolean(const std::string& key) const {
        const json& j = at(key);
        if (!j.is_boolean()) fail(key, "booléen attendu");
        return j.get<bool>();
    }
    // A key is written box by box: "coché", "non coché" or "—" (not looked at).
    AnswerKey key(const std::string& name) const {
        // Entry i of the list speaks of box i + 1: a list starting with "coché", "—" gives k[0] =
        // Checked and k[1] = NotLookedAt, for boxes 1 and 2.
        const json& j = at(name);
        if (!j.is_array() || j.size() != max_check_boxes) fail(name, "sept cases attendues (« coché », « non coché » ou « — »)");
        AnswerKey k{};
        for (int i = 0; i < max_check_boxes; ++i) {
            // An entry that is not a string becomes an empty rule, which matches none of the three
            // spellings and so reaches the failure below, where its raw JSON is shown instead.
            const std::string rule = j[i].is_string() ? j[i].get<std::string>() : "";
            if (rule == "coché") k[i] = BoxRule::Checked;
            else if (rule == "non coché") k[i] = BoxRule::Unchecked;
            else if (rule == "—") k[i] = BoxRule::NotLookedAt;
            else fail(name, "case " + std::to_string(i + 1) + " : « coché », « non coché » ou « — » attendu, trouvé " +
                                (j[i].is_string() ? "« " + rule + " »" : j[i].dump()));
        }
        return k;
    }
    // A question's boxes are shuffled unless its entry fixes their order:
    // "ordre des cases QuelsSignes": "fixe" keeps the scene's, a list such as
    // [3, 1, 4, 2] gives the boxes from the top row down.
    BoxOrdering ordering(const std::string& name) const { return has(name) ? BoxOrdering::Fixed : BoxOrdering::Shuffled; }
    // Returns the boxes from the top row down, or an empty list when the sheet gives no explicit
    // one. An absent entry and "fixe" look the same here; ordering() is what tells them apart.
    BoxOrder order(const std::string& name) const {
        if (!has(name)) return {};
        const json& j = at(name);
        if (j == "fixe") return {};
        // Refusing an empty list also protects the max_element call below, whose result could not
        // be dereferenced.
        if (!j.is_array() || j.empty())
            fail(name, "« fixe » ou liste des numéros de cases, de la ligne du haut à celle du bas, attendu");
        BoxOrder o;
        for (const auto& n : j) {
            if (!n.is_number_integer() || n.get<int>() < 1 || n.get<int>() > max_check_boxes)
                fail(name, "numéros de cases de 1 à 7 attendus");
            // Comparing with the boxes accepted so far makes the numbers distinct, which the final
            // check depends on.
            if (std::find(o.begin(), o.end(), n.get<int>()) != o.end())
                fail(name, "case " + std::to_string(n.get<int>()) + " nommée deux fois");
            o.push_back(n.get<int>());
        }
        // The numbers are distinct and at least 1, so a largest value no greater than the count
        // means that 1 to n each appear once. [3, 1, 4, 2] has maximum 4 for 4 entries and passes;
        // [1, 2, 5] has maximum 5 for 3 entries and fails.
        if (*std::max_element(o.begin(), o.end()) > static_cast<int>(o.size()))
            fail(name, "les cases 1 à " + std::to_string(o.size()) + ", chacune une fois, attendues");
        return o;
    }
    template <class E>
    E choice(const std::string& key, std::initializer_list<std::pair<const char*, E>> options) const {
        // Maps a sheet's wording to an enum value by exact match. The rejected wordings are
        // gathered along the way, so that when none fits the message can list the full set of
        // accepted ones.
        const std::string v = text(key);
        std::string allowed;
        for (const auto& [name, value] : options) {
            if (v == name) return value;
            allowed += std::string(allowed.empty() ? "" : ", ") + "« " + name + " »";
        }
        fail(key, "valeur attendue parmi " + allowed);
    }

private:
    std::string file_;
    json doc_;
};

// The home screen's entry: a row of the column, or a control beside another
// condition's button ("variante de"). Its operation is "loadScene" and the
// scene unless the sheet names another.
HomeEntry home_entry(const SheetReader& home, const std::string& scene) {
    // Fields that the entry does not set keep the defaults of HomeEntry, which matters for a
    // variant: it returns before rank, icon, title, summary picture and beacon are read.
    HomeEntry h;
    h.anchor_button = home.text("bouton");
    h.label = home.text("libellé");
    // The default joins "loadScene" and the scene name without a separator, so a scene called
    // "Abc" gives "loadSceneAbc".
    h.loader = home.has("opération") ? home.text("opération") : "loadScene" + scene;
    if (home.has("variante de")) {
        h.variant_of = home.text("variante de");
        return h;
    }
    h.rank = home.integer("rang");
    if (h.rank < 1) home.fail("rang", "entier à partir de 1 attendu (1 : le premier bouton en haut)");
    // The icon may be left out and is then empty, whereas the beacon below must be written, if
    // only as null.
    h.icon = home.has("icône") ? home.text("icône") : "";
    h.title = home.text("titre");
    h.summary_picture = home.text("résumé");
    h.beacon = home.optional_position("gyrophare");
    return h;
}

// Both kinds of failure, an unreadable file and a JSON syntax error, leave as std::runtime_error
// with the shown name in front. The lenient path catches that type, so changing it would cut off
// the fallback.
json read_sheet_json(const std::filesystem::path& assets, const std::string& pathologie, const std::string& shown) {
    std::string text;
    if (auto unread = read_regular_file(assets / "pathologies" / (pathologie + ".json"), text))
        throw std::runtime_error(shown + " : " + *unread);
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // The text is passed along with the exception so that the fault can be described from what
        // the sheet contains.
        throw std::runtime_error(shown + " : " + json_syntax_fault(e, text).describe());
    }
}

// The path as messages show it, the same whatever assets directory the caller passes. It is not
// used to open the file.
std::string sheet_file_shown(const std::string& pathologie) { return "assets/pathologies/" + pathologie + ".json"; }

// `"key": "text"` or `"key": 12` at the start of a line, as the sheets write their members.
struct WrittenMember {
    std::string key;
    // At most one of text and number is set. Both stay empty for a value such as an object, null,
    // true or a negative number, and for a string that is not closed on its line or holds a
    // backslash.
    std::optional<std::string> text;
    std::optional<int> number;
};
// Moves the cursor `at` along the line: key, colon, then the start of the value. What follows the
// value is ignored, so a missing or surplus comma does not matter, and this is what makes the scan
// work on broken JSON.
std::optional<WrittenMember> written_member(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    const auto quoted = [&]() -> std::optional<std::string> {
        // The size test also covers npos, which the searches return when nothing is left on the
        // line.
        if (at >= line.size() || line[at] != '"') return std::nullopt;
        const std::size_t end = line.find('"', at + 1);
        // Escapes are not decoded, so a string with a backslash before its closing quote is
        // refused rather than cut short: in "a\"b" the first quote found is the escaped one, and
        // the backslash before it gives that away.
        if (end == std::string::npos || line.find('\\', at) < end) return std::nullopt;
        std::string inside = line.substr(at + 1, end - at - 1);
        // The cursor moves past the closing quote only on success.
        at = end + 1;
        return inside;
    };
    WrittenMember m;
    auto key = quoted();
    if (!key) return std::nullopt;
    m.key = std::move(*key);
    at = line.find_first_not_of(" \t", at);
    if (at >= line.size() || line[at] != ':') return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos) return std::nullopt;
    if (line[at] == '"') {
        m.text = quoted();
    } else {
        int n = 0;
        std::size_t digits = 0;
        // Stopping at six digits keeps n far from overflowing an int. For "12", n goes 0, 1, 12.
        for (; at < line.size() && digits < 6 && line[at] >= '0' && line[at] <= '9'; ++at, ++digits) n = n * 10 + (line[at] - '0');
        if (digits > 0) m.number = n;
    }
    // A member whose value was not understood is still returned, so its key counts as written and
    // a later line with a real value for it is seen as a conflict.
    return m;
}

// A sheet that is not JSON (a comma forgotten, a quote left open) still
// says, in its text, the names that place its button: each is taken from
// the first line that writes it.
SheetIdentity salvage_from_text(const std::filesystem::path& assets, const std::string& pathologie) {
    // Nesting is ignored from here on: "bouton" is found by its name alone, whether or not the
    // braces of "accueil" around it are intact.
    std::string content;
    // A sheet that cannot be read at all says nothing: every name stays unknown.
    read_regular_file(assets / "pathologies" / (pathologie + ".json"), content);
    // Each key as first written; a key written twice with two values is no guess.
    std::map<std::string, WrittenMember, std::less<>> written;
    // Keys seen with differing values. They are treated as unknown, because nothing tells which
    // line is the right one.
    std::set<std::string, std::less<>> twice;
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t end = std::min(content.find('\n', start), content.size());
        std::optional<WrittenMember> m = written_member(content.substr(start, end - start));
        // Steps over the newline. On the last line end equals the size, so start goes beyond it
        // and the loop ends.
        start = end + 1;
        if (!m) continue;
        // emplace keeps the first entry and reports whether the key was new. A repeat with the
        // same value is harmless; "rang": 2 followed later by "rang": 3 makes the rank unknown.
        if (const auto [it, fresh] = written.emplace(m->key, *m); !fresh && (it->second.text != m->text || it->second.number != m->number))
            twice.insert(m->key);
    }
    const auto text = [&](std::string_view key) -> std::optional<std::string> {
        const auto it = written.find(key);
        if (it == written.end() || twice.count(key)) return std::nullopt;
        return it->second.text;
    };
    SheetIdentity found;
    found.scene = text("scène").value_or("");
    found.controller_class = text("contrôleur").value_or("");
    found.home.anchor_button = text("bouton").value_or("");
    found.home.label = text("libellé").value_or("");
    found.home.icon = text("icône").value_or("");
    found.home.variant_of = text("variante de");
    // The text lookup above cannot serve for the rank, which is a number, so the same two
    // conditions are tested here. Without a usable one the default rank stays.
    if (const auto rank = written.find("rang"); rank != written.end() && !twice.count("rang") && rank->second.number)
        found.home.rank = *rank->second.number;
    return found;
}

} // namespace

// Gathers what can be known of a sheet without demanding that it be valid, and leaves a name empty
// where the sheet does not give it. A syntax error or an unreadable file leads to the text scan;
// JSON that parses is read by structure, so a "bouton" outside "accueil" does not count there.
SheetIdentity salvage_sheet_identity(const std::filesystem::path& assets, const std::string& pathologie) {
    SheetIdentity found;
    json doc;
    try {
        doc = read_sheet_json(assets, pathologie, sheet_file_shown(pathologie));
    } catch (const std::runtime_error&) {
        return salvage_from_text(assets, pathologie);
    }
    if (!doc.is_object()) return found;
    // A key that is missing or holds something other than a string gives an empty string, where
    // the strict reader would throw.
    const auto text = [](const json& part, const char* key) {
        const auto it = part.find(key);
        return it != part.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    found.scene = text(doc, "scène");
    found.controller_class = text(doc, "contrôleur");
    if (const auto home = doc.find("accueil"); home != doc.end() && home->is_object()) {
        found.home.anchor_button = text(*home, "bouton");
        found.home.label = text(*home, "libellé");
        found.home.icon = text(*home, "icône");
        if (const auto rank = home->find("rang"); rank != home->end() && rank->is_number_integer()) found.home.rank = rank->get<int>();
        // The presence of the key decides whether variant_of is set, so an entry that is not a
        // variant keeps an empty optional rather than an empty name.
        if (home->contains("variante de")) found.home.variant_of = text(*home, "variante de");
    }
    return found;
}

// Fills the sheet in the order below and throws std::runtime_error at the first fault found, in
// which case the partly filled sheet is discarded. Some steps need earlier ones: the cross-checks
// use choices already read, and the home entry needs the scene.
std::shared_ptr<const PathologySheet> load_pathology_sheet(const std::filesystem::path& assets, const std::string& pathologie) {
    const std::string shown = sheet_file_shown(pathologie);
    SheetReader r(shown, read_sheet_json(assets, pathologie, shown));
    auto sheet = std::make_shared<PathologySheet>();
    PathologySheet& s = *sheet;
    s.pathologie = r.text("Pathologie");
    // The name inside the sheet must equal the one its file was found under, which catches a sheet
    // copied for a new condition and not renamed.
    if (s.pathologie != pathologie) r.fail("Pathologie", "« " + pathologie + " » attendu");
    s.scene = r.text("scène");
    s.controller.class_name = r.text("contrôleur");
    s.controller.figure_field = r.text("champ de la figure");
    s.controller.figure_kind = r.choice<RefKind>("figure donnée par", {{"objet de la scène", RefKind::Object},
                                                                       {"modèle copié au début de la scène", RefKind::Template}});
    s.controller.animator_field = r.text("champ de son animation");
    s.controller.box_states = r.integer("cases gardées");
    s.controller.reacting_boxes = r.integer("cases qui réagissent");
    // Together the two checks keep 1 <= reacting boxes <= kept boxes <= max_check_boxes. With 5
    // kept boxes, 1 to 5 may react and 6 is refused; the upper bound of the second check is sound
    // because the first has already passed.
    if (s.controller.box_states < 1 || s.controller.box_states > max_check_boxes) r.fail("cases gardées", "de 1 à 7 cases");
    if (s.controller.reacting_boxes < 1 || s.controller.reacting_boxes > s.controller.box_states)
        r.fail("cases qui réagissent", "de 1 au nombre de cases gardées");
    s.attempts_allowed = r.integer("NbEssaieMax");
    s.figure = r.text("figure");
    s.opening_animation = r.optional_text("animation d'ouverture");
    s.location_prompt = r.text("consigne de localisation");
    s.location_prompt_frame = r.position("cadre de la consigne de localisation");
    // On a diagram the explanation is a panel of the scene, so these three are null there.
    const bool feedback_in_frame = !r.has("localisation sur un schéma");
    // Without a diagram the three values are required. With one, the key must still be written:
    // null skips the three, and a text makes the other two required as well.
    if (feedback_in_frame || !r.at("explication de localisation, bonne réponse").is_null()) {
        s.location_feedback_right = r.text("explication de localisation, bonne réponse");
        s.location_feedback_wrong = r.text("explication de localisation, mauvaise réponse");
        s.location_feedback_frame = r.position("cadre de l'explication de localisation");
    }
    s.figure_removal = r.choice<FigureRemoval>(
        "retrait de la figure",
        {{"après l'explication de localisation", FigureRemoval::AtLocationFeedback},
         {"à l'ouverture de la définition", FigureRemoval::AtDefinitionQuestion},
         {"à l'agrandissement de la localisation", FigureRemoval::AtZoom},
         {"à l'arrivée du schéma", FigureRemoval::AtDiagram}});
    s.location_hiding = r.choice<LocationHiding>(
        "masquage de la question de localisation",
        {{"au résultat de localisation", LocationHiding::AtLocationResult},
         {"à l'ouverture de la définition", LocationHiding::AtDefinitionQuestion},
         {"sans objet de localisation", LocationHiding::NoLocationObjects}});
    if (r.has("localisation sur un schéma")) {
        const SheetReader diagram = r.part("localisation sur un schéma");
        DiagramLocation d;
        d.diagram_after = diagram.seconds("schéma après");
        d.right_zone_tag = diagram.text("étiquette de la bonne zone");
        d.diagram_field = diagram.text("champ du schéma");
        d.magnifier_field = diagram.text("champ de la loupe");
        d.explanation_field = diagram.text("champ de l'explication");
        s.diagram_location = d;
    }
    // The diagram replaces the figure and has no question object: the three go together.
    const bool on_diagram = s.diagram_location.has_value();
    // The comparison works both ways: a diagram with another removal moment is refused, and so is
    // this removal moment without a diagram. The next check ties the hiding choice to the diagram
    // in the same manner.
    if (on_diagram != (s.figure_removal == FigureRemoval::AtDiagram))
        r.fail("retrait de la figure", "« à l'arrivée du schéma » va avec la « localisation sur un schéma », et elle seule");
    if (on_diagram != (s.location_hiding == LocationHiding::NoLocationObjects))
        r.fail("masquage de la question de localisation",
               "« sans objet de localisation » va avec la « localisation sur un schéma », et elle seule");
    if (r.has("localisation en deux temps")) {
        const SheetReader stages = r.part("localisation en deux temps");
        TwoStageLocation t;
        t.form = stages.choice<TwoStageForm>("forme", {{"bouche ouverte", TwoStageForm::OpenMouth},
                                                       {"zoom de la figure", TwoStageForm::FigureZoom}});
        t.zoom_prompt = stages.text("consigne précise");
        t.zoom_prompt_frame = stages.position("cadre de la consigne précise");
        // Null is accepted at this point because the form decides whether the text is needed; the
        // open-mouth branch below insists on it.
        t.answer_after_failed_first_stage = stages.optional_text("explication après un premier essai manqué");
        const SheetReader times = stages.part("temps");
        t.zoom_time = times.seconds("durée du zoom");
        // The zoom time above serves both forms. The times in this block are read for the open
        // mouth only; with the figure zoom they keep their defaults, and writing them in the sheet
        // has no effect.
        if (t.form == TwoStageForm::OpenMouth) {
            if (!t.answer_after_failed_first_stage) stages.fail("explication après un premier essai manqué", "texte attendu");
            t.mouth_opens_after = times.seconds("bouche ouverte après");
            t.mouth_held = times.seconds("bouche tenue");
            t.answer_after_open_mouth = times.seconds("réponse après la bouche ouverte");
            t.zoom_after_right = times.seconds("zoom après un premier temps juste");
            t.zoom_after_wrong = times.seconds("zoom après un premier temps manqué");
            t.zoom_after_hiding = times.seconds("zoom après le masquage");
            t.answer_after_zoom = times.seconds("réponse après le zoom");
            t.explanation_after_failed_first_stage = times.seconds("explication après un premier temps manqué");
        }
        s.two_stage_location = t;
        // One location question cannot be both on a diagram and in two stages. Setting the value
        // just before is harmless, since the exception discards the sheet.
        if (on_diagram) r.fail("localisation en deux temps", "pas avec une « localisation sur un schéma »");
    }
    s.definition_key = r.key("clé CestQuoi");
    s.signs_key = r.key("clé QuelsSignes");
    s.monitoring_key = r.key("clé QuelleSurveillance");
    // Ordering and order are two readings of the same entry. Absent gives Shuffled with an empty
    // order, "fixe" gives Fixed with an empty order, and a list gives Fixed with that list, so an
    // empty order means nothing without its ordering.
    s.definition_ordering = r.ordering("ordre des cases CestQuoi");
    s.signs_ordering = r.ordering("ordre des cases QuelsSignes");
    s.monitoring_ordering = r.ordering("ordre des cases QuelleSurveillance");
    s.definition_order = r.order("ordre des cases CestQuoi");
    s.signs_order = r.order("ordre des cases QuelsSignes");
    s.monitoring_order = r.order("ordre des cases QuelleSurveillance");
    s.summary_beacon = r.optional_position("gyrophare du résumé");
    s.logs_answer_checks = r.boolean("journal des vérifications");
    s.definition_frame = r.position("cadre de la définition");
    s.question_frame = r.position("cadre des signes et de la surveillance");
    s.validate_button = r.position("bouton valider");
    s.badge = r.position("badge des questions à cases");
    const json& offset = r.at("décalage des marques de résultat");
    // Checked by hand because, unlike a duration, this offset may be negative.
    if (!offset.is_number()) r.fail("décalage des marques de résultat", "nombre attendu");
    s.result_mark_offset_x = offset.get<float>();
    // Tested before part(), whose constructor would also refuse null but with a general message
    // about a JSON object.
    if (r.at("accueil").is_null()) r.fail("accueil", "le bouton de l'accueil attendu");
    // The scene must have been read by now, as it completes the default name of the loading
    // operation.
    s.home = home_entry(r.part("accueil"), s.scene);
    s.bravo_sound_before_badge = r.boolean("son avant le badge Bravo");
    s.perdu_sound_before_badge = r.boolean("son avant le badge Perdu");
    s.bravo_badge_time = r.seconds("durée du badge Bravo");
    s.perdu_badge_time = r.seconds("durée du badge Perdu");
    s.advancement_delay = r.seconds("délai avant le bouton suivant");
    s.target_marker = r.choice<TargetMarker>("cible", {{"pendant la localisation", TargetMarker::DuringLocation},
                                                       {"à chaque pression", TargetMarker::AtEveryPress}});
    s.home_button_in_summary = r.choice<HomeButtonInSummary>(
        "bouton d'accueil pendant le résumé", {{"inactif", HomeButtonInSummary::Locked},
                                                {"actif", HomeButtonInSummary::Pressable},
                                                {"actif, sans attente", HomeButtonInSummary::ReadyAtOnce}});
    s.home_button_after_last_answer = r.choice<HomeButtonAfterLastAnswer>(
        "bouton d'accueil après la dernière réponse",
        {{"actif", HomeButtonAfterLastAnswer::Pressable}, {"au dernier résultat", HomeButtonAfterLastAnswer::AtLastResult}});
    // This entry and the score key below may be left out; the sheet then keeps the default that
    // PathologySheet gives them.
    if (r.has("clignotement des boutons")) s.blinks = r.boolean("clignotement des boutons");
    if (r.has("clé du score")) s.shared_score_key = r.text("clé du score");
    // The whole part is optional, but once it is written both "renommés" and "absents" are
    // required, each possibly empty.
    if (r.has("champs du contrôleur")) {
        const SheetReader fields = r.part("champs du contrôleur");
        const json& renamed = fields.at("renommés");
        if (!renamed.is_object()) fields.fail("renommés", "objet { champ du moteur : nom dans ce contrôleur } attendu");
        // The JSON key is the engine's field name and the value is the name that this controller
        // gives it, so reversing the two in a sheet would pass the checks here.
        for (const auto& [engine_name, name] : renamed.items()) {
            if (!name.is_string()) fields.fail("renommés", "« " + engine_name + " » : texte attendu");
            s.controller.renamed_fields.emplace(engine_name, name.get<std::string>());
        }
        const json& absent = fields.at("absents");
        if (!absent.is_array()) fields.fail("absents", "liste de noms de champs attendue");
        for (const json& name : absent) {
            if (!name.is_string()) fields.fail("absents", "liste de noms de champs attendue");
            s.controller.absent_fields.push_back(name.get<std::string>());
        }
    }
    // Returned as a pointer to const: the sheet can be shared by its readers without one of them
    // changing it for the others.
    return sheet;
}

} // namespace pediachir
