/*
 * Walks the JSON of one scene file and the parts it includes, without building objects, and
 * records the labels to measure and the text keys, sprites, sounds and quiz controllers that
 * cannot be found. `scan_scene` starts a `SceneScan`, whose `file` handles texts, includes,
 * templates and objects in that order, and calls itself again for an include. The order matters
 * because a text key is looked up as soon as an object uses it, among the texts gathered so far.
 * `file_` follows the file being read, so that a problem is reported against the right one.
 */
#include "scene_scan.hpp"

#include "engine/json_error.hpp"
#include "engine/regular_file.hpp"
#include "engine/scene_part.hpp"
#include "engine/widgets.hpp"

#include <algorithm>

namespace pediachir {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Gives either a document with an empty fault or no document and the reason. Callers test `doc`,
// so a failure to read and a syntax error take the same path.
ContentJson read_content_json(const fs::path& file) {
    std::string text;
    if (auto why = read_regular_file(file, text)) return {std::nullopt, *why};
    try {
        return {json::parse(text), ""};
    } catch (const json::parse_error& e) {
        return {std::nullopt, json_syntax_fault(e, text).describe()};
    }
}

namespace {

// Serves for one scene: the texts, the set of files seen and the part budget carry over from one
// included part to the next. It holds references to the caller's objects, which must outlive it.
class SceneScan {
public:
    SceneScan(const fs::path& root, const ComponentRegistry& registry, ShownTexts& shown, SceneScanResult& result)
        : root_(root), registry_(registry), shown_(shown), result_(result) {}

    // A file as the loader reads it: a part included in the object form with
    // its parameters and overrides put in, its includes where they stand.
    void file(const std::string& relative, const json* placed = nullptr) {
        // A file still on the stack is including itself, directly or through others. `seen_` alone
        // would not stop that, since it is not consulted for parts placed with parameters.
        if (std::find(reading_.begin(), reading_.end(), relative) != reading_.end()) return;
        // The loader names the include that goes too deep.
        if (reading_.size() >= scene_file::max_include_depth) return;
        // A plain include is scanned once per scene. One in the object form is scanned at each
        // place, as its parameters may change what it names, and it leaves no trace in `seen_`, so
        // a plain include of the same file is still scanned later.
        if (!placed && !seen_.insert(relative).second) return;
        auto read = read_content_json(root_ / relative);
        if (!read.doc) {
            // The loader says why; the keys it writes are still its own.
            unread(relative);
            return;
        }
        // Valid JSON whose root is a list or a bare value has no sections to look through.
        if (!read.doc->is_object()) return;
        json part;
        try {
            const scene_file::Context here{content_path(relative), ""};
            // The document is moved from here, so only `part` may be used afterwards. `origins_`
            // and `budget_` are the same for every part of the scan.
            part = scene_file::instantiate(std::move(*read.doc), here, placed, here, origins_, budget_);
        } catch (const scene_file::LoadFailure&) {
            return;  // the loader's check says why
        }
        // From here to the matching `pop_back`, an early return would leave this file on the stack
        // and `file_` pointing at it, and the includer's remaining entries would be reported under
        // the wrong name.
        reading_.push_back(relative);
        const std::string outer = file_;
        file_ = content_path(relative);
        if (auto t = part.find("texts"); t != part.end() && t->is_array())
            for (const auto& name : *t)
                if (name.is_string()) texts(name.get<std::string>());
        // Included parts come before this file's own objects, so their texts are known to these
        // objects, and replace this file's own texts where the keys are the same.
        if (auto inc = part.find("include"); inc != part.end() && inc->is_array())
            for (const auto& entry : *inc) include(entry);
        if (auto objects = part.find("templates"); objects != part.end() && objects->is_array())
            for (const auto& o : *objects) object(o, "", "modèle");
        if (auto objects = part.find("objects"); objects != part.end() && objects->is_array())
            for (const auto& o : *objects) object(o, "", "objet");
        file_ = outer;
        reading_.pop_back();
    }

private:
    // Keeps the texts file along with the value, so that a use of the key is credited to the file
    // the value came from.
    struct Text {
        std::string file, value;
    };

    // Searches the raw characters, since there is no document to walk. In `"@Menu.Titre"` the
    // search stops on the opening quote, the key starts two characters further and runs to the
    // closing quote, giving `Menu.Titre`. An empty key, or one interrupted by a backslash or a
    // line end, is passed over.
    void unread(const std::string& relative) {
        std::string text;
        if (read_regular_file(root_ / relative, text)) return;
        for (auto at = text.find("\"@"); at != std::string::npos; at = text.find("\"@", at + 1)) {
            const std::size_t end = text.find_first_of("\"\\\n", at + 2);
            if (end != std::string::npos && text[end] == '"' && end > at + 2)
                shown_.keys_of_unread_scenes.insert(text.substr(at + 2, end - at - 2));
        }
    }

    // The name is noted before the file is read, so a texts file that cannot be read can still be
    // proposed as the place for a missing key.
    void texts(const std::string& relative) {
        texts_files_.push_back(relative);
        const auto read = read_content_json(root_ / relative);
        if (!read.doc || !read.doc->is_object()) return;
        // Assignment lets a later file replace the value and the origin of a key already known.
        // Values that are not strings are left out, so a use of such a key counts as missing.
        for (auto it = read.doc->begin(); it != read.doc->end(); ++it)
            if (it.value().is_string()) texts_[it.key()] = {relative, it.value().get<std::string>()};
    }

    // The object form hands over the whole entry, because it also carries the parameters and
    // overrides that `file` puts in. Entries of another shape are ignored.
    void include(const json& entry) {
        if (entry.is_string()) file("scenes/" + entry.get<std::string>());
        else if (entry.is_object() && entry.contains("include") && entry["include"].is_string())
            file("scenes/" + entry["include"].get<std::string>(), &entry);
    }

    // Builds the path from the parents' names: the child `Case1` of `Menu` becomes `Menu/Case1`.
    // An object that is an include goes back through `file`, where paths start afresh. One without
    // a string name is skipped along with its children, as there is no way to name the entry.
    void object(const json& o, const std::string& parent_path, const char* kind) {
        if (o.is_object() && o.contains("include")) return include(o);
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
        const std::string path = parent_path.empty() ? o["name"].get<std::string>() : parent_path + "/" + o["name"].get<std::string>();
        const std::string entry = std::string(kind) + " « " + path + " »";
        // Drawn text goes through `label`, which also collects its box for measuring, whereas
        // `said` only resolves the key.
        if (auto t = o.find("text"); t != o.end()) label(o, *t, entry);
        // Texts said rather than drawn: a label, a check box's states, and of a
        // picture answered by a place its regions, its outside, its edge and its role.
        if (auto l = o.find("label"); l != o.end()) said(*l, entry);
        for (const char* key : {"opens", "when_usable"})
            if (auto t = o.find(key); t != o.end()) said(*t, entry);
        if (auto st = o.find("states"); st != o.end() && st->is_object())
            for (const auto& text : *st) said(text, entry);
        if (auto b = o.find("checkbox"); b != o.end() && b->is_object())
            for (const char* key : {"checked", "unchecked"})
                if (b->contains(key)) said((*b)[key], entry);
        if (auto a = o.find("aim"); a != o.end() && a->is_object()) {
            for (const char* key : {"outside", "edge", "role"})
                if (a->contains(key)) said((*a)[key], entry);
            if (auto clip = a->find("sound"); clip != a->end() && clip->is_string())
                sound(clip->get<std::string>(), entry + " : « aim.sound »");
            if (a->contains("regions") && (*a)["regions"].is_array())
                for (const auto& region : (*a)["regions"])
                    if (region.is_object() && region.contains("label")) said(region["label"], entry);
        }
        if (auto s = o.find("sprite"); s != o.end()) {
            if (s->is_string()) sprite(s->get<std::string>(), entry);
            else if (s->is_object() && s->contains("path") && (*s)["path"].is_string()) sprite((*s)["path"].get<std::string>(), entry);
        }
        // A sprite may appear only in the keys of an animation, so these are checked as well, and
        // the clip's name is added to the entry to tell where.
        if (auto a = o.find("animator"); a != o.end() && a->is_object() && a->contains("clips") && (*a)["clips"].is_array())
            for (const auto& clip : (*a)["clips"])
                for (const auto& track : clip.value("tracks", json::array()))
                    for (const auto& key : track.value("keys", json::array()))
                        if (key.is_object() && key.contains("sprite") && key["sprite"].is_string())
                            sprite(key["sprite"].get<std::string>(), entry + " : animation « " + clip.value("name", "") + " »");
        if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
            for (const auto& c : *cs) {
                if (!c.is_object()) continue;
                if (auto cls = c.find("class"); cls != c.end() && cls->is_string()) controller(cls->get<std::string>(), entry);
                // The suffix `Son` is the sole sign that a field holds a sound, so a sound under
                // another field name is not looked for.
                if (c.contains("fields") && c["fields"].is_object())
                    for (auto f = c["fields"].begin(); f != c["fields"].end(); ++f)
                        if (f.key().ends_with("Son") && f.value().is_string())
                            sound(f.value().get<std::string>(), entry + " : champ « " + f.key() + " »");
            }
        if (auto children = o.find("children"); children != o.end() && children->is_array())
            for (const auto& c : *children) object(c, path, kind);
    }

    // Only classes with the quiz prefix are reported here. Another class that is not registered
    // passes without a word.
    void controller(const std::string& class_name, const std::string& entry) {
        if (class_name.starts_with(quiz_controller_prefix) && !registry_.has_class(class_name))
            result_.unknown_controllers.push_back({file_, entry, class_name});
    }

    // The texts file a missing key belongs in: the one of the scene's files
    // that holds most keys of its kind ("QuelsSignes.…"), else the last.
    std::string texts_file_for(const std::string& key) const {
        // A key without a dot is its own kind, because `substr` then takes the whole of it.
        const std::string kind = key.substr(0, key.find('.'));
        std::map<std::string, int> alike;
        for (const auto& [k, t] : texts_)
            if (k.substr(0, k.find('.')) == kind) ++alike[t.file];
        // Needs at least one texts file, as `back` on an empty list is undefined. `missing_key`
        // tests for that before calling.
        std::string best = texts_files_.back();
        int most = 0;
        // On a tie the file named later wins: with three similar keys in each of two files, the
        // second is chosen. The test against zero keeps a file with no similar key from replacing
        // the default.
        for (const std::string& f : texts_files_)
            if (alike[f] >= most && alike[f] > 0) {
                most = alike[f];
                best = f;
            }
        return best;
    }

    void missing_key(const std::string& key, const std::string& entry) {
        result_.missing_keys.push_back(
            {file_, entry,
             texts_files_.empty() ? "texte « @" + key + " » absent : la scène ne nomme aucun fichier de textes (« texts »)"
                                  : "texte « @" + key + " » absent : l'ajouter à " + content_path(texts_file_for(key))});
    }

    // A string without the leading `@` is literal text and has no key to resolve.
    void said(const json& written, const std::string& entry) {
        if (!written.is_string() || !written.get<std::string>().starts_with("@")) return;
        const std::string key = written.get<std::string>().substr(1);
        if (const auto it = texts_.find(key); it != texts_.end()) shown_.keys[it->second.file].insert(key);
        else missing_key(key, entry);
    }

    // Resolves the text and, when the object has a usable size, records what is needed to check
    // that it fits. Size and weight start from the defaults of `TextLabel` and change only where
    // the JSON gives a value of the right type; a size of 17.9 is cut to 17.
    void label(const json& o, const json& t, const std::string& entry) {
        const TextLabel defaults;
        std::string written;
        int size = static_cast<int>(defaults.font_size);
        bool bold = defaults.bold;
        if (t.is_string()) written = t.get<std::string>();
        else if (t.is_object()) {
            written = t.value("text", std::string());
            if (t.contains("size") && t["size"].is_number()) size = static_cast<int>(t["size"].get<double>());
            if (t.contains("bold") && t["bold"].is_boolean()) bold = t["bold"].get<bool>();
        }
        std::string shown = written, named = entry;
        if (written.starts_with("@")) {
            const auto it = texts_.find(written.substr(1));
            if (it == texts_.end()) {
                missing_key(written.substr(1), entry);
                return;
            }
            // The key is marked as shown before the box is examined, so text in an object without
            // a size still counts as used.
            shown_.keys[it->second.file].insert(written.substr(1));
            shown = it->second.value;
            named += " : texte « " + written + " » (" + content_path(it->second.file) + ")";
        }
        // Without two numeric dimensions, both above zero, there is no box to compare the text
        // with, so no label is recorded.
        if (shown.empty() || !o.contains("size") || !o["size"].is_array() || o["size"].size() != 2) return;
        if (!o["size"][0].is_number() || !o["size"][1].is_number()) return;
        const float w = o["size"][0].get<float>(), h = o["size"][1].get<float>();
        if (w > 0 && h > 0) result_.labels.push_back({file_, named, shown, size, bold, w, h});
    }

    // Either format is enough. The extension is appended to the string rather than replaced, so a
    // name containing a dot keeps its ending: `a.b` is looked for as `a.b.svg`. With the error
    // code, a failed lookup counts as a missing file instead of throwing.
    void sprite(const std::string& path, const std::string& entry) {
        if (path.empty()) return;
        std::error_code ec;
        const fs::path base = root_ / "sprites" / path;
        if (!fs::is_regular_file(base.string() + ".svg", ec) && !fs::is_regular_file(base.string() + ".png", ec))
            result_.missing_files.push_back({"sprites/" + path + ".svg (ou .png)", {file_, entry, "sprite « " + path + " » introuvable"}});
    }

    // An empty name is taken as no sound and is not reported.
    void sound(const std::string& clip, const std::string& entry) {
        std::error_code ec;
        if (!clip.empty() && !fs::is_regular_file(root_ / "sounds" / (clip + ".wav"), ec))
            result_.missing_files.push_back({"sounds/" + clip + ".wav", {file_, entry, "son « " + clip + " » introuvable"}});
    }

    const fs::path& root_;
    const ComponentRegistry& registry_;
    ShownTexts& shown_;
    SceneScanResult& result_;
    std::set<std::string> seen_;
    // Files being read, outermost first; its size is the current include depth.
    std::vector<std::string> reading_;
    scene_file::Origins origins_;
    scene_file::PartBudget budget_;
    // For each key, the text that wins at this point of the scan.
    std::map<std::string, Text> texts_;
    // In the order they were named, which `texts_file_for` relies on for its default and for ties.
    std::vector<std::string> texts_files_;
    std::string file_;
};

} // namespace

// The result is new at each call, while `shown` is added to, so passing the same one for several
// scenes gathers their keys together.
SceneScanResult scan_scene(const fs::path& assets, const std::string& relative, const ComponentRegistry& registry,
                           ShownTexts& shown) {
    SceneScanResult result;
    SceneScan(assets, registry, shown, result).file(relative);
    return result;
}

} // namespace pediachir
