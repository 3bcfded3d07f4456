/*
 * Turns a scene's JSON files into a staged Scene, then moves that scene into a live one. prepare
 * vets the name, then lets Reader follow the file and its includes, creating objects and queueing
 * the component fields it meets. Once the objects exist, ReferenceIndex maps names to ids and
 * FieldReader fills the queued components, so a field may name an object written further down.
 * Errors travel up as LoadFailure and become a SceneFileError in prepare, before any target scene
 * is touched. build empties the plan it is given, so a plan serves one build.
 */
#include "scene_loader.hpp"

#include "json_error.hpp"
#include "printable.hpp"
#include "regular_file.hpp"
#include "scene_part.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>

namespace pediachir {

using nlohmann::json;

// Joins the parts with " : " and leaves out an empty place, as for a file that could not be read:
// "assets/scenes/a.json : message", against "assets/scenes/a.json : objet « Menu » : message".
std::string SceneFileError::describe() const {
    std::string out = file;
    if (!where.empty()) out += " : " + where;
    return out + " : " + message;
}

// What prepare hands to build. Objects are made in `staging`, apart from the running scene, so a
// load that fails halfway is dropped with its plan.
struct ScenePlan {
    std::string scene_name;
    Scene staging;
};

namespace {

using scene_file::Context;
using scene_file::LoadFailure;

// Integers and decimals both pass; a number written as a string does not. `what` names the value
// in the message, here and in the readers below.
float number(const json& j, const Context& c, const std::string& what) {
    if (!j.is_number()) c.fail(what + " : nombre attendu, trouvé " + std::string(j.type_name()));
    return j.get<float>();
}

// "#FF8000" gives 255/255, 128/255, 0/255, that is about (1, 0.502, 0), with alpha 1. Array
// components are taken as written, with no division by 255 and no clamping, so the two forms use
// different scales.
Colour colour(const json& j, const Context& c, const std::string& what) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // `at` is the index of the first of two hex digits; index 0 holds the '#', hence the
            // calls with 1, 3, 5 and 7.
            auto byte = [&](std::size_t at) {
                try {
                    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
                } catch (...) {
                    // stoi throws when it finds no digit to read; that exception is replaced by a
                    // LoadFailure that knows the file and place. fail never returns, so this path
                    // needs no value.
                    c.fail(what + " : couleur « " + s + " » illisible");
                }
            };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        c.fail(what + " : couleur « " + s + " » illisible (#RRGGBB, #RRGGBBAA ou [r, g, b, a])");
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.fail(what + " : couleur [r, g, b, a] attendue");
    // Three components mean an opaque colour: alpha stays 1 unless a fourth is given.
    Colour k{number(j[0], c, what), number(j[1], c, what), number(j[2], c, what), 1};
    if (j.size() == 4) k.a = number(j[3], c, what);
    return k;
}

// z is 0 when left out. Offsets and outline points are read through here too, and those callers
// use x and y alone.
Position position(const json& j, const Context& c, const std::string& what) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) c.fail(what + " : position [x, y] ou [x, y, z] attendue");
    Position p{number(j[0], c, what), number(j[1], c, what), 0};
    if (j.size() == 3) p.z = number(j[2], c, what);
    return p;
}

// The sign is not checked here, because scales are read this way as well; read_collider tests its
// own rectangle.
Size size(const json& j, const Context& c, const std::string& what) {
    if (!j.is_array() || j.size() != 2) c.fail(what + " : taille [largeur, hauteur] attendue");
    return {number(j[0], c, what), number(j[1], c, what)};
}

std::string string(const json& j, const Context& c, const std::string& what) {
    if (!j.is_string()) c.fail(what + " : texte attendu, trouvé " + std::string(j.type_name()));
    return j.get<std::string>();
}

bool boolean(const json& j, const Context& c, const std::string& what) {
    if (!j.is_boolean()) c.fail(what + " : booléen attendu, trouvé " + std::string(j.type_name()));
    return j.get<bool>();
}

// Doubles as the check that `j` is an object, so callers run it before they look up keys. Refusing
// unknown keys turns a misspelt optional key into an error instead of a silently kept default.
void only_keys(const json& j, std::initializer_list<const char*> keys, const Context& c, const std::string& what) {
    if (!j.is_object()) c.fail(what + " : objet JSON attendu");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) c.fail(what + " : clé inconnue « " + it.key() + " »");
    }
}

// Far above any real scene (a dozen levels), far below what the recursive
// walks over a document (reading objects, copying, dumping) can take.
constexpr int max_nesting = 200;

// The line of the first bracket deeper than `max_nesting`, if any. Counting
// brackets outside strings is enough: the parser refuses the rest.
std::optional<int> too_deep_at(const std::string& text) {
    // `line` starts at 1 and grows on each newline, inside strings or out, so the number matches
    // what a text editor shows.
    int depth = 0, line = 1;
    bool in_string = false, escaped = false;
    for (const char ch : text) {
        if (ch == '\n') ++line;
        if (in_string) {
            // A backslash covers just the next character. In "a\\" the second backslash is the
            // escaped one, so the quote after it still closes the string.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') in_string = false;
        } else if (ch == '"') {
            in_string = true;
        } else if (ch == '[' || ch == '{') {
            // The depth is raised before the test: 200 open brackets pass, and the 201st returns
            // its line.
            if (++depth > max_nesting) return line;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The file is read from disk on each call, and the kept document is looked up by path and text
// together. A document is kept after it has passed the nesting check and the parser, so a hit
// needs neither again. The caller gets its own copy. `shown_name` is the name that messages use in
// place of the disk path.
json read_json(const std::filesystem::path& file, const std::string& shown_name, ParsedFiles& parsed) {
    std::string text;
    if (auto why = read_regular_file(file, text)) throw LoadFailure{shown_name, "", *why};
    if (const json* known = parsed.find(file, text)) return *known;
    // Must come before the document is built, since later steps walk it recursively and a very
    // deep one could exhaust the stack.
    if (const auto line = too_deep_at(text))
        throw LoadFailure{shown_name, "", "imbrication trop profonde à la ligne " + std::to_string(*line) + " (plus de " +
                                              std::to_string(max_nesting) + " niveaux de [ ] et { })"};
    try {
        json doc = json::parse(text);
        // `text` is given away here, after the parse has succeeded. The handler below still needs
        // it whole to locate a syntax error.
        parsed.keep(file, std::move(text), doc);
        return doc;
    } catch (const json::parse_error& e) {
        const JsonSyntaxFault fault = json_syntax_fault(e, text);
        throw LoadFailure{shown_name, fault.where(), fault.message};
    }
}

// A path written in a scene file, relative to the assets folder, made plain;
// nothing when it would leave the folder.
std::optional<std::string> inside_assets(const std::string& written) {
    // The test is made on the text of the path, so the file need not exist.
    // "scenes/../texts/fr.json" becomes "texts/fr.json" and passes; "scenes/../../x" becomes
    // "../x" and is refused. A backslash is a separator on some platforms, and a null character
    // would cut the name short in system calls.
    if (written.empty() || written.find('\\') != std::string::npos || written.find('\0') != std::string::npos)
        return std::nullopt;
    const std::filesystem::path p = std::filesystem::path(written).lexically_normal();
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
    // Normalising has already cancelled each ".." that had a folder before it, so one that remains
    // climbs out of the assets folder.
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    return p.generic_string();
}

// ---------------------------------------------------------------------------
// Reading objects

class Reader {
public:
    // Keeps references to its arguments, which must outlive it. The reader in turn must live until
    // `pending` has been worked through, because those entries point into the documents and
    // origins it owns.
    Reader(const std::filesystem::path& root, const ComponentRegistry& registry, Scene& staging, ParsedFiles& parsed)
        : root_(root), registry_(registry), staging_(staging), parsed_(parsed) {}

    // The scene's own file. A file included in the plain form along two
    // paths is read once; an include in the object form places a copy of the
    // part each time; only a file that includes itself, directly or not, is
    // refused.
    void read_scene(const std::string& relative) { read_file(relative, nullptr, Context{"assets/" + relative, ""}, {}); }

    // Component fields wait until every object exists, for references.
    struct PendingFields {
        // Names the object and the component class, for messages about the fields.
        Context context;
        // Owned by the object's component list in the staging scene, not by this entry.
        Component* component;
        // Points into one of the documents the reader keeps, or to a shared empty object when the
        // component has no "fields".
        const json* fields;
        const scene_file::ObjectOrigins* written;  // fields that an include's override set
    };
    // Filled by read_object in the order components are met, and worked through by prepare in that
    // same order.
    std::vector<PendingFields> pending;
    // The full path of each object made, templates included; ReferenceIndex looks up the ids here.
    std::map<ObjectId, std::string> paths;

private:
    // Where a read object's part goes: under `parent`, or at the root; among
    // the templates or in the scene.
    struct Placement {
        // The defaults describe a plain object at the root of the scene. `parent_path` is the
        // prefix for the paths of what is placed there, empty at the root.
        ObjectId parent = no_object;
        bool as_template = false;
        std::string parent_path;
    };

    // Reads one file and places its objects at `at`. `placed` is null for a plain include and for
    // the scene itself; otherwise it belongs to an include that makes a separate copy.
    // `entry_place` says where that include was written, for messages.
    void read_file(const std::string& relative, const json* placed, const Context& entry_place, const Placement& at) {
        // Has to precede the read-once test below. A file that includes itself in the plain form
        // is already in read_, so the other order would skip it quietly instead of reporting the
        // loop.
        if (std::find(reading_.begin(), reading_.end(), relative) != reading_.end())
            throw LoadFailure{"assets/" + reading_.back(), "", "inclusion en boucle de « " + relative + " »"};
        // insert reports false for a file already read in the plain form, and the second mention
        // adds nothing. Placed copies do not enter read_, so a plain include after a copy still
        // reads the file.
        if (!placed && !read_.insert(relative).second) return;
        // Tested before the push, so the chain can hold max_include_depth files, the scene's own
        // file counted among them.
        if (reading_.size() >= scene_file::max_include_depth)
            throw LoadFailure{"assets/" + reading_.back(), "",
                              "inclusion de « " + relative + " » au-delà de " +
                                  std::to_string(scene_file::max_include_depth) + " fichiers inclus l'un dans l'autre"};
        // Popped at the end of this method. A failure leaves it in place, which does no harm
        // because the whole reader is then discarded.
        reading_.push_back(relative);
        const Context c{"assets/" + relative, ""};
        // The document outlives this call: pending component fields point into it.
        const json& doc = *documents_.emplace_back(std::make_unique<json>(
            scene_file::instantiate(read_json(root_ / relative, c.file, parsed_), c, placed, entry_place, origins_, budget_)));
        // "scene" and "comment" are accepted, but nothing here reads their values.
        only_keys(doc, {"scene", "include", "texts", "templates", "objects", "comment"}, c, "fichier");
        if (doc.contains("texts")) {
            if (!doc["texts"].is_array()) c.fail("« texts » : liste de fichiers attendue");
            // Texts come first because "@" references are replaced while objects are being read.
            // Included files share the same table, so they also see the texts of the file that
            // includes them. These paths start at the assets folder, whereas includes start at
            // "scenes/".
            for (const auto& t : doc["texts"]) read_texts(asset_path(string(t, c, "texts"), "", c, "texts"));
        }
        if (doc.contains("include")) {
            if (!doc["include"].is_array()) c.fail("« include » : liste de fichiers attendue");
            // The included objects go to the same place as this file's own, and are created before
            // them.
            for (const auto& inc : doc["include"]) read_include(inc, c, at);
        }
        if (doc.contains("templates")) {
            if (!doc["templates"].is_array()) c.fail("« templates » : liste d'objets attendue");
            // The placement ignores `at`: a template stays at the top level even when its file is
            // included beneath an object.
            for (const auto& t : doc["templates"]) read_entry(t, c, {no_object, true, ""});
        }
        if (doc.contains("objects")) {
            if (!doc["objects"].is_array()) c.fail("« objects » : liste d'objets attendue");
            for (const auto& o : doc["objects"]) read_entry(o, c, at);
        }
        reading_.pop_back();
    }

    // An include, written in `c`'s file (or in an override of it).
    void read_include(const json& written, const Context& c, const Placement& at) {
        // Finds where the include itself was written, which may be an override rather than this
        // file, so that a bad path is reported there.
        const Context place = origin_of(written, "", c);
        const scene_file::IncludeEntry entry = scene_file::include_entry(written, place);
        // The base is "scenes/" whatever file holds the include: "parts/menu.json" means
        // "scenes/parts/menu.json" even when written in a file under "scenes/parts".
        const std::string relative = asset_path(entry.file, "scenes/", place, "include");
        read_file(relative, entry.placed, place.then("inclusion « " + entry.file + " »"), at);
    }

    // An object of a list, or a part placed there by {"include": …}.
    void read_entry(const json& j, const Context& c, const Placement& at) {
        // The presence of "include" decides. As the lists of objects, templates and children all
        // pass through here, a part can be placed in any of them.
        if (j.is_object() && j.contains("include")) read_include(j, c, at);
        else read_object(j, c, at.parent, at.as_template, at.parent_path);
    }

    // The place where an object's key was written: `c`, unless an include's
    // override wrote it.
    Context origin_of(const json& j, const std::string& key, const Context& c) const {
        // Origins are recorded against JSON objects, so another kind of value falls back to `c`.
        if (!j.is_object()) return c;
        // The key is the address of the object's underlying map. The lookup therefore works on the
        // kept document itself and would miss on a copy of it.
        const auto it = origins_.find(&j.get_ref<const json::object_t&>());
        const Context* written = it == origins_.end() ? nullptr : it->second.of(key);
        if (!written) return c;
        // The override's place comes first, then the object's: "inclusion « X » : objet « Menu »".
        return c.where.empty() ? *written : written->then(c.where);
    }

    // A leading '/' is refused before the base is added; otherwise "scenes/" + "/a.json" would
    // normalise to "scenes/a.json" and pass as a relative path.
    static std::string asset_path(const std::string& written, const std::string& base, const Context& c, const char* key) {
        const bool relative = !written.empty() && written.front() != '/';
        const auto path = relative ? inside_assets(base + written) : std::nullopt;
        if (!path) c.fail("« " + std::string(key) + " » : le chemin « " + written + " » sort du dossier des ressources");
        return *path;
    }

    // Adds one flat { key: text } file to the table shared by the whole scene. A key defined again
    // replaces the earlier text for objects read afterwards; those already read hold their own
    // copy. The document can be local, since nothing keeps a pointer into it.
    void read_texts(const std::string& relative) {
        const json doc = read_json(root_ / relative, "assets/" + relative, parsed_);
        Context c{"assets/" + relative, ""};
        if (!doc.is_object()) c.fail("objet { clé : texte } attendu");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Reset for each entry, so a value that is not text is reported with its key.
            c.where = "clé « " + it.key() + " »";
            texts_[it.key()] = string(it.value(), c, "texte");
        }
    }

    // "@menu.play" is replaced by the text stored under "menu.play". The stored text is returned
    // without a second look-up, so a text that must begin with '@' can be written in a texts file
    // and referred to by its key.
    std::string text_value(const json& j, const Context& c, const std::string& what = "text") {
        std::string s = string(j, c, what);
        if (!s.empty() && s[0] == '@') {
            auto it = texts_.find(s.substr(1));
            if (it == texts_.end()) c.fail("texte « " + s + " » absent des fichiers de textes de la scène");
            return it->second;
        }
        return s;
    }

    // Far above any real scene (a few hundred objects), far below what a
    // hostile file's parts could otherwise make.
    static constexpr std::size_t max_objects = 20000;

    // Creates one object, then its children by recursion through read_entry. `c` is taken by value
    // because its place is rewritten for this object while the caller goes on using its own.
    void read_object(const json& j, Context c, ObjectId parent, bool as_template, const std::string& parent_path) {
        // The object has no path yet, so the message carries the parent's place, unless an
        // override wrote the name.
        if (!j.is_object() || !j.contains("name")) origin_of(j, "name", c).fail("objet sans « name »");
        const std::string name = string(j["name"], origin_of(j, "name", c), "name");
        const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
        // Replaced, not extended: the path already holds the ancestors, so a child reads "objet «
        // Menu/Case »" and not a chain of places.
        c.where = std::string(as_template ? "modèle" : "objet") + " « " + path + " »";
        // The count covers the whole load, with templates, children and repeated parts: the
        // 20000th object passes and the next one fails. Testing before creation bounds the work
        // that nested includes can multiply.
        if (++objects_read_ > max_objects) c.fail("plus de " + std::to_string(max_objects) + " objets dans la scène");
        static constexpr std::string_view object_keys[] = {
            "name",   "tag",          "active",         "position", "size",     "sprite",  "text",     "shape",
            "button", "collider",     "animator",       "audio_source", "blocks_pointer", "label", "announce", "escape",
            "toolbar", "checkbox",    "aim",            "components", "children", "comment",
            "heading", "opens",       "list",           "reading",  "when_usable", "states"};
        // only_keys would report at a single place. This loop asks for the origin of each unknown
        // key, so one added by an override is reported at that override.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(object_keys), std::end(object_keys), it.key()) == std::end(object_keys))
                origin_of(j, it.key(), c).fail("objet : clé inconnue « " + it.key() + " »");
        // Each key is read where it was written: in this file, or in the
        // override of the include that set it.
        auto at = [&](const char* key) { return origin_of(j, key, c); };

        // Only the top object of a template is registered as a template; its descendants are
        // created under their parent like other objects. `o` is used again after children have
        // been created, so Scene must keep objects at stable addresses.
        SceneObject& o = as_template && parent == no_object ? staging_.create_template(name) : staging_.create(name, parent);
        paths[o.id()] = path;
        if (j.contains("tag")) o.tag = string(j["tag"], at("tag"), "tag");
        if (j.contains("active")) o.active = boolean(j["active"], at("active"), "active");
        if (j.contains("position")) o.local_position = position(j["position"], at("position"), "position");
        // Must be set before the sprite and the collider, which take the object's size as their
        // default.
        if (j.contains("size")) o.size = size(j["size"], at("size"), "size");
        if (j.contains("blocks_pointer")) o.blocks_pointer = boolean(j["blocks_pointer"], at("blocks_pointer"), "blocks_pointer");
        if (j.contains("sprite")) o.sprite = read_sprite(j["sprite"], at("sprite"), o.size);
        if (j.contains("text")) o.text = read_text(j["text"], at("text"));
        if (j.contains("shape")) o.shape = read_shape(j["shape"], at("shape"));
        if (j.contains("button")) o.button = read_button(j["button"], at("button"));
        if (j.contains("collider")) o.collider = read_collider(j["collider"], at("collider"), o.size);
        if (j.contains("animator")) o.animator = read_animator(j["animator"], at("animator"));
        read_access(j, at, o.access);
        // An empty object is enough to give an audio source; the volume then keeps its default.
        if (j.contains("audio_source")) {
            const Context ac = at("audio_source");
            only_keys(j["audio_source"], {"volume"}, ac, "audio_source");
            o.audio_source = AudioSource{};
            if (j["audio_source"].contains("volume")) o.audio_source->volume = number(j["audio_source"]["volume"], ac, "volume");
        }
        if (j.contains("components")) {
            if (!j["components"].is_array()) at("components").fail("« components » : liste attendue");
            for (const auto& cj : j["components"]) {
                // A component may have been written whole by an override, so its place is looked
                // up separately from that of the list.
                const Context cc = origin_of(cj, "class", at("components"));
                only_keys(cj, {"class", "fields"}, cc, "composant");
                if (!cj.contains("class")) cc.fail("composant sans « class »");
                const std::string cls = string(cj["class"], cc, "class");
                std::unique_ptr<Component> component;
                try {
                    // An exception here becomes a load failure with file and place, while a null
                    // result stands for an unknown class; both end the load.
                    component = registry_.create(cls, ComponentContext{root_});
                } catch (const std::exception& e) {
                    cc.fail("composant " + cls + " : " + e.what());
                }
                if (!component) cc.fail("classe de composant inconnue « " + cls + " »");
                // Starts from the object's place and not from `cc`, because FieldReader puts the
                // override's place in front for the fields that need it.
                Context fc = c;
                fc.where += " : composant " + cls;
                // Static because the pending entry keeps a pointer to it after this call returns.
                // A component without "fields" is queued too and goes through the same visit.
                static const json no_fields = json::object();
                const json* fields = cj.contains("fields") ? &cj["fields"] : &no_fields;
                // The raw pointer is taken before the move below. Moving the unique_ptr changes
                // the owner, not the component's address, so the pointer stays good.
                pending.push_back({fc, component.get(), fields, field_origins(*fields)});
                o.components.push_back(std::move(component));
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) at("children").fail("« children » : liste d'objets attendue");
            // Children inherit the template flag and receive this object's path as their prefix,
            // which gives "Menu/Case" for "Case" under "Menu".
            for (const auto& child : j["children"]) read_entry(child, c, {o.id(), as_template, path});
        }
    }

    // Null when no override touched the fields. A value that is not an object also gives null here
    // and is refused later by FieldReader.
    const scene_file::ObjectOrigins* field_origins(const json& fields) const {
        if (!fields.is_object()) return nullptr;
        const auto it = origins_.find(&fields.get_ref<const json::object_t&>());
        return it == origins_.end() ? nullptr : &it->second;
    }

    // What the page's mirror and the spoken words make of an object beyond its texts.
    template <class At>
    void read_mirror(const json& j, const At& at, Accessible& a) {
        if (j.contains("heading")) {
            const Context c = at("heading");
            const float level = number(j["heading"], c, "heading");
            // Compared as a float before the cast, so 1.5 is refused instead of being cut down to
            // 1, while 2.0 passes as 2.
            if (level != 1 && level != 2 && level != 3) c.fail("heading : 1, 2 ou 3 attendu");
            a.heading = static_cast<int>(level);
        }
        if (j.contains("opens")) a.opens = text_value(j["opens"], at("opens"));
        if (j.contains("list")) a.list = boolean(j["list"], at("list"), "list");
        if (j.contains("reading")) a.reading = boolean(j["reading"], at("reading"), "reading");
        if (j.contains("when_usable")) a.when_usable = text_value(j["when_usable"], at("when_usable"));
        if (j.contains("states")) {
            const Context c = at("states");
            if (!j["states"].is_object()) c.fail("states : objet {\"sprite\": \"texte\"} attendu");
            // The key is a sprite name, kept as written; the text may be an "@" reference.
            for (auto it = j["states"].begin(); it != j["states"].end(); ++it) a.states[it.key()] = text_value(it.value(), c);
        }
    }

    template <class At>
    void read_access(const json& j, const At& at, Accessible& a) {
        // `at` maps a key to the place where it was written. Keys that are absent leave the
        // defaults of Accessible untouched.
        if (j.contains("label")) a.label = text_value(j["label"], at("label"));
        if (j.contains("escape")) a.escape = boolean(j["escape"], at("escape"), "escape");
        if (j.contains("toolbar")) a.toolbar = boolean(j["toolbar"], at("toolbar"), "toolbar");
        if (j.contains("announce")) {
            const Context c = at("announce");
            const std::string when = string(j["announce"], c, "announce");
            if (when == "status") a.announce = Accessible::Announce::Status;
            else if (when == "question") a.announce = Accessible::Announce::Question;
            else if (when == "verdict") a.announce = Accessible::Announce::Verdict;
            else c.fail("announce : « status », « question » ou « verdict » attendu");
        }
        read_mirror(j, at, a);
        if (j.contains("checkbox")) {
            const Context c = at("checkbox");
            only_keys(j["checkbox"], {"mark", "checked", "unchecked"}, c, "checkbox");
            const json& box = j["checkbox"];
            // The three keys are required: a missing one yields a JSON null, which the text check
            // refuses with the key's name in the message.
            a.check_box = CheckBox{string(box.value("mark", json()), c, "checkbox.mark"),
                                   text_value(box.value("checked", json()), c, "checkbox.checked"),
                                   text_value(box.value("unchecked", json()), c, "checkbox.unchecked")};
        }
        if (j.contains("aim")) {
            const Context c = at("aim");
            only_keys(j["aim"], {"marker", "outside", "edge", "sound", "role", "regions"}, c, "aim");
            // Filled apart and moved in at the end.
            AimArea area;
            if (j["aim"].contains("marker")) area.marker = string(j["aim"]["marker"], c, "aim.marker");
            // A picture that its places cover whole has no outside.
            if (j["aim"].contains("outside")) area.outside = text_value(j["aim"]["outside"], c, "aim.outside");
            if (j["aim"].contains("edge")) area.edge = text_value(j["aim"]["edge"], c, "aim.edge");
            if (j["aim"].contains("sound")) area.sound = string(j["aim"]["sound"], c, "aim.sound");
            // Required, unlike the keys above: when absent, the null default fails the text check.
            area.role = text_value(j["aim"].value("role", json()), c, "aim.role");
            for (const auto& rj : j["aim"].value("regions", json::array())) {
                only_keys(rj, {"label", "outline", "comment"}, c, "aim.regions");
                AimRegion region;
                region.label = text_value(rj.value("label", json()), c);
                // Fewer than three points enclose no surface. The label is read first so that this
                // message can name the region.
                if (!rj.contains("outline") || !rj["outline"].is_array() || rj["outline"].size() < 3)
                    c.fail("aim.regions : « " + region.label + " » : au moins trois points [x, y] dans « outline »");
                for (const auto& pt : rj["outline"]) {
                    const Position q = position(pt, c, "aim.regions.outline");
                    region.outline.emplace_back(q.x, q.y);
                }
                area.regions.push_back(std::move(region));
            }
            a.aim = std::move(area);
        }
    }

    SpriteDisplay read_sprite(const json& j, const Context& c, Size object_size) {
        SpriteDisplay s;
        // The sprite takes the object's size unless its own "size" replaces it, and the short
        // form, a bare path, relies on this.
        s.size = object_size;
        if (j.is_string()) {
            s.sprite = j.get<std::string>();
            return s;
        }
        only_keys(j, {"path", "size", "colour"}, c, "sprite");
        if (j.contains("path")) s.sprite = string(j["path"], c, "sprite.path");
        if (j.contains("size")) s.size = size(j["size"], c, "sprite.size");
        if (j.contains("colour")) s.colour = colour(j["colour"], c, "sprite.colour");
        return s;
    }

    // A bare string stands for {"text": …}; both forms accept an "@" reference.
    TextLabel read_text(const json& j, const Context& c) {
        TextLabel t;
        if (j.is_string()) {
            t.text = text_value(j, c);
            return t;
        }
        only_keys(j, {"text", "size", "colour", "align", "bold"}, c, "text");
        if (j.contains("text")) t.text = text_value(j["text"], c);
        if (j.contains("size")) t.font_size = number(j["size"], c, "text.size");
        if (j.contains("colour")) t.colour = colour(j["colour"], c, "text.colour");
        if (j.contains("bold")) t.bold = boolean(j["bold"], c, "text.bold");
        if (j.contains("align")) {
            const std::string a = string(j["align"], c, "text.align");
            // Both English spellings of centre are accepted, and an unknown word is an error, not
            // a fallback to the default.
            if (a == "left") t.align = TextAlign::Left;
            else if (a == "centre" || a == "center") t.align = TextAlign::Centre;
            else if (a == "right") t.align = TextAlign::Right;
            else c.fail("text.align : « left », « centre » ou « right » attendu");
        }
        return t;
    }

    // Keys left out keep the defaults of Shape, so {} is a valid shape.
    Shape read_shape(const json& j, const Context& c) {
        only_keys(j, {"fill", "radius", "outline", "outline_width"}, c, "shape");
        Shape s;
        if (j.contains("fill")) s.fill = colour(j["fill"], c, "shape.fill");
        if (j.contains("radius")) s.corner_radius = number(j["radius"], c, "shape.radius");
        if (j.contains("outline")) s.outline = colour(j["outline"], c, "shape.outline");
        if (j.contains("outline_width")) s.outline_width = number(j["outline_width"], c, "shape.outline_width");
        return s;
    }

    Button read_button(const json& j, const Context& c) {
        only_keys(j, {"interactable", "colours", "image_colour", "onclick", "reach"}, c, "button");
        Button b;
        if (j.contains("interactable")) b.interactable = boolean(j["interactable"], c, "button.interactable");
        if (j.contains("image_colour")) b.image_colour = colour(j["image_colour"], c, "button.image_colour");
        if (j.contains("colours")) {
            const json& k = j["colours"];
            // The inner object gets its own key check, because the one above looks no deeper than
            // the button.
            only_keys(k, {"normal", "highlighted", "pressed", "selected", "disabled", "multiplier", "fade_duration"}, c,
                      "button.colours");
            if (k.contains("normal")) b.colours.normal = colour(k["normal"], c, "normal");
            if (k.contains("highlighted")) b.colours.highlighted = colour(k["highlighted"], c, "highlighted");
            if (k.contains("pressed")) b.colours.pressed = colour(k["pressed"], c, "pressed");
            if (k.contains("selected")) b.colours.selected = colour(k["selected"], c, "selected");
            if (k.contains("disabled")) b.colours.disabled = colour(k["disabled"], c, "disabled");
            if (k.contains("multiplier")) b.colours.multiplier = number(k["multiplier"], c, "multiplier");
            if (k.contains("fade_duration")) b.colours.fade_duration = number(k["fade_duration"], c, "fade_duration");
        }
        if (j.contains("onclick")) b.on_click = read_binding(j["onclick"], c);
        if (j.contains("reach")) b.reach = size(j["reach"], c, "button.reach");
        return b;
    }

    // Checks the binding against the registry while loading, so a wrong class, operation or
    // argument stops the load instead of waiting for a click.
    ButtonBinding read_binding(const json& j, const Context& c) {
        // "Class.Operation" or {"call": "Class.Operation", "argument": value}
        std::string call;
        OperationArgument argument;
        if (j.is_string()) {
            call = j.get<std::string>();
        } else {
            only_keys(j, {"call", "argument"}, c, "onclick");
            call = string(j.value("call", json()), c, "onclick.call");
            if (j.contains("argument")) {
                const json& a = j["argument"];
                // A number must be an integer; 1.5 is refused. The stored type follows the JSON
                // type, so "1" stays text.
                if (a.is_boolean()) argument = a.get<bool>();
                else if (a.is_number_integer()) argument = a.get<int>();
                else if (a.is_string()) argument = a.get<std::string>();
                else c.fail("onclick.argument : booléen, entier ou texte attendu");
            }
        }
        // The split is at the first dot: "Menu.Start" gives class "Menu" and operation "Start".
        const auto dot = call.find('.');
        if (dot == std::string::npos) c.fail("onclick : « Classe.Opération » attendu, trouvé « " + call + " »");
        ButtonBinding b{call.substr(0, dot), call.substr(dot + 1), argument};
        // The class is tested before the operation so that the message names the part that is
        // really wrong.
        if (!registry_.has_class(b.component_class)) c.fail("onclick : classe inconnue « " + b.component_class + " »");
        if (!registry_.has_operation(b.component_class, b.operation))
            c.fail("onclick : la classe " + b.component_class + " n'a pas d'opération « " + b.operation + " »");
        // Catches both mismatches: an argument given to an operation that takes none, and one
        // missing where it is needed. Once past the test, the presence of `argument` agrees with
        // the registry.
        if (registry_.operation_needs_argument(b.component_class, b.operation) != argument.has_value())
            c.fail("onclick : " + call + (argument ? " ne prend pas d'argument" : " demande un argument"));
        return b;
    }

    // With no shape key at all, {} included, the collider is a rectangle of the object's size. For
    // a size of 40 by 20 and an offset of [5, 0], that is a 40 by 20 rectangle with ox 5 and oy 0.
    Collider read_collider(const json& j, const Context& c, Size object_size) {
        only_keys(j, {"rect", "circle", "polygon", "offset"}, c, "collider");
        float ox = 0, oy = 0;
        if (j.contains("offset")) {
            const Position p = position(j["offset"], c, "collider.offset");
            ox = p.x;
            oy = p.y;
        }
        const int kinds = int(j.contains("rect")) + int(j.contains("circle")) + int(j.contains("polygon"));
        // Without this test, the order of the branches below would silently choose one shape and
        // drop the others.
        if (kinds > 1) c.fail("collider : une seule forme parmi rect, circle, polygon");
        if (j.contains("circle")) return CircleCollider{number(j["circle"], c, "collider.circle"), ox, oy};
        if (j.contains("polygon")) {
            PolygonCollider p;
            if (!j["polygon"].is_array() || j["polygon"].size() < 3) c.fail("collider.polygon : au moins trois points [x, y]");
            for (const auto& pt : j["polygon"]) {
                const Position q = position(pt, c, "collider.polygon");
                // A polygon receives the offset in its points, whereas circle and rectangle store
                // it beside their size. With offset [10, 0], the point [1, 2] becomes (11, 2).
                p.points.emplace_back(q.x + ox, q.y + oy);
            }
            return p;
        }
        RectCollider r{object_size, ox, oy};
        if (j.contains("rect")) r.size = size(j["rect"], c, "collider.rect");
        // Reached when neither "rect" nor the object gives a usable size, or when one of the sides
        // is zero or negative.
        if (r.size.w <= 0 || r.size.h <= 0) c.fail("collider : rectangle de taille nulle (donner « rect » ou « size »)");
        return r;
    }

    // Parameters are read before clips, whatever their order in the file, because a clip's "when"
    // must name a declared parameter.
    Animator read_animator(const json& j, const Context& c) {
        only_keys(j, {"parameters", "clips"}, c, "animator");
        Animator a;
        if (j.contains("parameters")) {
            if (!j["parameters"].is_object()) c.fail("animator.parameters : objet { nom : booléen } attendu");
            for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it)
                a.parameters[it.key()] = boolean(it.value(), c, "paramètre " + it.key());
        }
        if (j.contains("clips")) {
            for (const auto& cj : j["clips"]) {
                only_keys(cj, {"name", "when", "loop", "tracks"}, c, "clip");
                AnimationClip clip;
                clip.name = string(cj.value("name", json("")), c, "clip.name");
                if (cj.contains("when")) {
                    clip.when = string(cj["when"], c, "clip.when");
                    // A misspelt name fails here instead of leaving a clip tied to a parameter
                    // that does not exist. A clip without "when" skips the test.
                    if (!a.parameters.count(clip.when))
                        c.fail("clip « " + clip.name + " » : paramètre « " + clip.when + " » non déclaré");
                }
                if (cj.contains("loop")) clip.loop = boolean(cj["loop"], c, "clip.loop");
                for (const auto& tj : cj.value("tracks", json::array())) {
                    only_keys(tj, {"target", "keys"}, c, "piste");
                    AnimationTrack track;
                    if (tj.contains("target")) track.target = string(tj["target"], c, "piste.target");
                    for (const auto& kj : tj.value("keys", json::array())) {
                        only_keys(kj, {"t", "offset", "rotation", "scale", "sprite"}, c, "clé");
                        AnimationKey k;
                        // The time is optional and counts as 0. Keys stay in the order in which
                        // the file lists them.
                        k.t = number(kj.value("t", json(0)), c, "clé.t");
                        if (kj.contains("offset")) k.offset = position(kj["offset"], c, "clé.offset");
                        if (kj.contains("rotation")) k.rotation = number(kj["rotation"], c, "clé.rotation");
                        if (kj.contains("scale")) {
                            // size is used as a reader of two numbers: [2, 1] gives scale_x 2 and
                            // scale_y 1.
                            const Size s = size(kj["scale"], c, "clé.scale");
                            k.scale_x = s.w;
                            k.scale_y = s.h;
                        }
                        if (kj.contains("sprite")) k.sprite = string(kj["sprite"], c, "clé.sprite");
                        track.keys.push_back(std::move(k));
                    }
                    clip.tracks.push_back(std::move(track));
                }
                a.clips.push_back(std::move(clip));
            }
        }
        return a;
    }

    const std::filesystem::path& root_;
    const ComponentRegistry& registry_;
    Scene& staging_;
    ParsedFiles& parsed_;
    // One table for the scene and the files it includes.
    std::map<std::string, std::string> texts_;
    // Held by pointer because includes add documents while the including one is still being
    // walked; growing a vector of plain json values would leave that reference dangling.
    std::vector<std::unique_ptr<json>> documents_;
    // Files read in the plain form.
    std::set<std::string> read_;
    // Filled while documents are instantiated and keyed by the address of JSON objects, so it is
    // valid only as long as documents_ is.
    scene_file::Origins origins_;
    // A single budget passed to each instantiation, so repeated parts draw on the same allowance
    // for the whole scene.
    scene_file::PartBudget budget_;
    std::size_t objects_read_ = 0;
    std::vector<std::string> reading_;  // the chain of includes being read
};

// ---------------------------------------------------------------------------
// Component fields

// Every object reachable by a reference, under each name a scene file may
// give it: its whole path and each of its path's endings ("Parent/Enfant",
// "Enfant"). Built once per scene, so that resolving a reference costs one
// look-up, not a walk over every object.
struct ReferenceIndex {
    // Kept apart so that a template and an object may share a name without making references
    // ambiguous.
    std::unordered_map<std::string, std::vector<ObjectId>> objects, templates;

    // To be built after reading has ended: an object added later would not be found. `paths` must
    // know the ids met here, as at() throws on a missing one; read_object records each object it
    // creates.
    ReferenceIndex(const Scene& staging, const std::map<ObjectId, std::string>& paths) {
        staging.walk([&](SceneObject& o) { add(objects, o.id(), paths.at(o.id())); });
        for (ObjectId t : staging.templates()) add(templates, t, paths.at(t));
    }

private:
    static void add(std::unordered_map<std::string, std::vector<ObjectId>>& index, ObjectId id, const std::string& path) {
        // "Menu/Panel/Play" is filed under "Menu/Panel/Play", "Panel/Play" and "Play". Objects
        // with a common ending gather in one list, which lets resolve tell an ambiguous name from
        // a unique one.
        index[path].push_back(id);
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            index[path.substr(slash + 1)].push_back(id);
    }
};

// Handed to a component's fields(), which calls back with its field names and variables; the C++
// type of the variable picks the overload and so the check. A field absent from the JSON keeps the
// value the component gave it. finish comes after the visit.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(const Context& c, const json& fields, const scene_file::ObjectOrigins* written, Scene& staging,
                const ReferenceIndex& references)
        : component_(c), c_(c), fields_(fields), written_(written), staging_(staging), references_(references) {
        if (!fields_.is_object()) c_.fail("« fields » : objet attendu");
    }

    // Keys the component never asked for are unknown. This relies on seen_ being complete, so
    // calling it before the visit would refuse them all.
    void finish() {
        for (auto it = fields_.begin(); it != fields_.end(); ++it)
            if (!seen_.count(it.key())) written_at(it.key()).fail("champ inconnu « " + it.key() + " »");
    }

    void field(std::string_view name, Access a, bool& v) override {
        if (const json* j = take(name, a)) v = boolean(*j, c_, quoted(name));
    }
    void field(std::string_view name, Access a, std::int32_t& v) override {
        if (const json* j = take(name, a)) {
            if (!j->is_number_integer()) c_.fail(quoted(name) + " : entier attendu");
            // Read as 64 bits first and then compared with the limits, so 2147483648 is refused
            // instead of wrapping to a negative value.
            const auto n = j->get<std::int64_t>();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
                c_.fail(quoted(name) + " : entier hors de l'intervalle 32 bits");
            v = static_cast<std::int32_t>(n);
        }
    }
    void field(std::string_view name, Access a, float& v) override {
        if (const json* j = take(name, a)) v = number(*j, c_, quoted(name));
    }
    void field(std::string_view name, Access a, std::string& v) override {
        if (const json* j = take(name, a)) v = string(*j, c_, quoted(name));
    }
    void field(std::string_view name, Access a, Position& v) override {
        if (const json* j = take(name, a)) v = position(*j, c_, quoted(name));
    }
    void field(std::string_view name, Access a, ColourSet&) override {
        // The key still goes through take, so finish does not call it unknown; its presence is
        // refused with a reason of its own.
        if (take(name, a)) c_.fail(quoted(name) + " : ce champ ne se règle pas dans la scène");
    }
    void field(std::string_view name, Access a, RefKind kind, ObjectRef& v) override {
        if (const json* j = take(name, a)) v = resolve(*j, kind, name);
    }
    void field(std::string_view name, Access a, RefKind kind, std::vector<ObjectRef>& v) override {
        if (const json* j = take(name, a)) {
            if (!j->is_array()) c_.fail(quoted(name) + " : liste de noms attendue");
            // The written list replaces the component's default list instead of adding to it; []
            // therefore empties it.
            v.clear();
            for (const auto& e : *j) v.push_back(resolve(e, kind, name));
        }
    }
    void field(std::string_view name, Access a, std::string_view cls, ComponentRef& v) override {
        if (const json* j = take(name, a)) {
            // Must precede resolve, which accepts null and returns an empty reference; there would
            // be no object to search for the component below.
            if (j->is_null()) c_.fail(quoted(name) + " : nom d'un objet portant un composant " + std::string(cls) + " attendu, trouvé null");
            const ObjectRef r = resolve(*j, RefKind::Object, name);
            bool has = false;
            for (auto& comp : staging_.get(r.id)->components) has = has || comp->class_name() == cls;
            // resolve has already checked that the value is text, so get cannot fail here.
            if (!has) c_.fail(quoted(name) + " : l'objet « " + j->get<std::string>() + " » n'a pas de composant " + std::string(cls));
            v.object = r.id;
        }
    }

private:
    static std::string quoted(std::string_view n) { return "champ « " + std::string(n) + " »"; }

    // The common entry of the overloads: null means the file does not set the field. Otherwise it
    // marks the key as seen and points c_ at the place where it was written, so failures raised
    // afterwards report the right override.
    const json* take(std::string_view name, Access a) {
        const std::string key(name);
        auto it = fields_.find(key);
        if (it == fields_.end()) return nullptr;
        seen_.insert(key);
        c_ = written_at(key);
        // Refused here and not by finish, so the author learns that the field exists but belongs
        // to the component's running state.
        if (a == Access::Runtime) c_.fail(quoted(name) + " : état interne du composant, ne se règle pas dans la scène");
        return &*it;
    }

    // Turns a name or a path ending into an id. JSON null is a valid way to write an empty
    // reference; a name must match exactly one entry. The kind then demands the widget that the
    // field is going to use.
    ObjectRef resolve(const json& j, RefKind kind, std::string_view field) {
        if (j.is_null()) return {};
        const std::string wanted = string(j, c_, quoted(field));
        const auto& index = kind == RefKind::Template ? references_.templates : references_.objects;
        const auto found = index.find(wanted);
        // A static empty list lets `matches` bind to a reference in both cases without copying a
        // vector.
        static const std::vector<ObjectId> none;
        const std::vector<ObjectId>& matches = found == index.end() ? none : found->second;
        const std::string what = kind == RefKind::Template ? "modèle" : "objet";
        if (matches.empty()) c_.fail(quoted(field) + " : aucun " + what + " nommé « " + wanted + " »");
        // "Play" matches both "Menu/Play" and "Pause/Play" and is refused; "Menu/Play" picks one
        // of them.
        if (matches.size() > 1)
            c_.fail(quoted(field) + " : plusieurs objets nommés « " + wanted + " » ; préciser le chemin (Parent/Enfant)");
        // The id comes from the index of this same staging scene, so the object is there.
        SceneObject& o = *staging_.get(matches.front());
        auto need = [&](bool ok, const char* widget) {
            if (!ok) c_.fail(quoted(field) + " : l'objet « " + wanted + " » n'a pas de " + widget);
        };
        switch (kind) {
        case RefKind::Button: need(o.button.has_value(), "bouton"); break;
        case RefKind::Text: need(o.text.has_value(), "texte"); break;
        case RefKind::Animator: need(o.animator.has_value(), "contrôleur d'animation"); break;
        case RefKind::SpriteDisplay: need(o.sprite.has_value(), "affichage de sprite"); break;
        case RefKind::AudioSource: need(o.audio_source.has_value(), "source audio"); break;
        // A plain object or template needs no particular widget.
        case RefKind::Object:
        case RefKind::Template: break;
        }
        return ObjectRef{o.id()};
    }

    // The component's place, or the override of the include that set the field.
    Context written_at(const std::string& field) const {
        // written_ is null when no include override touched this component's fields.
        const Context* written = written_ ? written_->of(field) : nullptr;
        return written ? written->then(component_.where) : component_;
    }

    const Context component_;
    // Changed by take for each field found, while component_ keeps the component's own place to
    // fall back on.
    Context c_;  // where the field being read was written
    const json& fields_;
    const scene_file::ObjectOrigins* written_;
    Scene& staging_;
    const ReferenceIndex& references_;
    // Keys found so far, compared with the document by finish.
    std::set<std::string> seen_;
};

} // namespace

SceneLoader::SceneLoader(std::filesystem::path assets_root, const ComponentRegistry& registry)
    : root_(std::move(assets_root)), registry_(registry) {}

SceneLoader::~SceneLoader() = default;

// Joins without checking the name; unavailable vets it before asking for the path.
std::filesystem::path SceneLoader::scene_file(const std::string& scene_name) const {
    return root_ / "scenes" / (scene_name + ".json");
}

// False for an invalid name and for an unreadable file as well as for an unknown scene;
// unavailable tells them apart.
bool SceneLoader::exists(const std::string& scene_name) const { return !unavailable(scene_name); }

// Returns the reason, or nothing when the scene can be opened. The name is vetted before it
// touches the disk: "../a", "a/b" and also "a..b" are refused, as is a name that printable would
// alter. The message shows the printable form.
std::optional<std::string> SceneLoader::unavailable(const std::string& scene_name) const {
    // A scene name is a plain name, never a path into the file system.
    if (scene_name.empty() || scene_name.find_first_of("/\\") != std::string::npos || scene_name.find("..") != std::string::npos ||
        printable(scene_name) != scene_name)
        return "nom de scène invalide « " + printable(scene_name) + " »";
    const std::filesystem::path file = scene_file(scene_name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // These two codes just mean that the file is not there. Others, such as a denied permission,
    // say that it could not be examined, and they keep the system's message.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        return "scène « " + scene_name + " » illisible : " + file.string() + " (" + ec.message() + ")";
    const std::filesystem::path folder = root_ / "scenes";
    std::error_code folder_error;
    // Opened for its error code alone, and never iterated: a missing or locked folder would
    // otherwise be reported as an unknown scene.
    std::filesystem::directory_iterator listing(folder, folder_error);
    if (folder_error)
        return "dossier des scènes illisible : " + folder.string() + " (" + folder_error.message() + ")";
    return "scène inconnue « " + scene_name + " » (aucun fichier " + file.string() + ")";
}

// Does the work that can fail, on a private staging scene. The plan is returned when everything
// has been read; on an error it is destroyed with its objects.
std::variant<std::shared_ptr<ScenePlan>, SceneFileError> SceneLoader::prepare(const std::string& scene_name) const {
    auto plan = std::make_shared<ScenePlan>();
    plan->scene_name = scene_name;
    plan->staging.name = scene_name;
    if (auto why = unavailable(scene_name)) return SceneFileError{"assets/scenes/" + printable(scene_name) + ".json", "", *why};
    try {
        // Lives until the end of the block, past the loop below, whose entries point into its
        // documents.
        Reader reader(root_, registry_, plan->staging, parsed_);
        reader.read_scene("scenes/" + scene_name + ".json");
        // Placed between the two phases: the index needs the finished set of objects, and the
        // fields need the index.
        const ReferenceIndex references(plan->staging, reader.paths);
        for (auto& p : reader.pending) {
            FieldReader fields(p.context, *p.fields, p.written, plan->staging, references);
            // The component calls back into `fields`, so a bad value throws LoadFailure out
            // through this call.
            p.component->fields(fields);
            fields.finish();
        }
    } catch (const LoadFailure& f) {
        return SceneFileError{f.file, f.where, f.message};
    } catch (const json::exception& e) {
        // A JSON access of the wrong type that no explicit check caught. It carries no place, so
        // the scene's own file is named.
        return SceneFileError{"assets/scenes/" + scene_name + ".json", "", e.what()};
    }
    return plan;
}

// Consumes the plan and returns the ids of its root objects. Parsing and checks were done by
// prepare, so this step reads no file.
std::vector<ObjectId> SceneLoader::build(ScenePlan& plan, Scene& into) const {
    Scene& staging = plan.staging;
    // Taken before the move below, after which staging can no longer be relied on to list them.
    std::vector<ObjectId> roots = staging.roots();
    into.name = plan.scene_name;
    into.adopt(std::move(staging));
    return roots;
}

} // namespace pediachir
