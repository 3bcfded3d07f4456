/*
 * Turns the raw JSON of a scene or part file into a finished copy, with parameters put in,
 * conditional objects dropped and the include's changes applied. `include_entry` checks how an
 * inclusion is written, and `instantiate` then runs the steps on its own copy of the part. Values
 * come first, then overrides, then the position offset, then the move to templates, so each step
 * sees the names and values left by the one before. `Origins` notes, by the address of each JSON
 * object, which override wrote what. `PartBudget` is shared between copies and bounds their number
 * and the text they write.
 */
#include "scene_part.hpp"

#include <string_view>
#include <vector>

namespace pediachir::scene_file {

// The most precise answer wins: the place noted for this key, else the place that wrote the whole
// object, else null when no override touched it.
const Context* ObjectOrigins::of(const std::string& key) const {
    if (const auto it = keys.find(key); it != keys.end()) return &it->second;
    return whole ? &*whole : nullptr;
}

namespace {

using Parameters = std::map<std::string, json>;

// Null is left out on purpose: it is accepted only as a default that means "must be given", which
// `parameters_of` tests apart.
bool scalar(const json& j) { return j.is_string() || j.is_number() || j.is_boolean(); }

// Explicit ASCII ranges keep the test free of the locale. Accented letters are refused, and so is
// `}`, which `Substitution::text` takes as the end of a name.
bool valid_name(const std::string& name) {
    if (name.empty()) return false;
    for (const char ch : name)
        if (!(ch == '_' || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
    return true;
}

// Builds the tail of an "unknown parameter" message. The map is sorted, so parameters b and a give
// " (paramètres de la partie : a, b)".
std::string known(const Parameters& parameters) {
    if (parameters.empty()) return " (la partie n'a pas de paramètres)";
    std::string list;
    for (const auto& [name, value] : parameters) list += (list.empty() ? "" : ", ") + name;
    return " (paramètres de la partie : " + list + ")";
}

// ---------------------------------------------------------------------------
// Parameters

// The part's parameters with their values: the include's `with`, else the
// part's default; a default of null must be given.
Parameters parameters_of(json& part, const Context& part_file, const json* entry, const Context& entry_place) {
    Parameters values;
    if (const auto declared = part.find("parameters"); declared != part.end()) {
        const Context c = part_file.then("« parameters »");
        if (!declared->is_object()) c.fail("objet { nom : valeur par défaut } attendu");
        for (auto p = declared->begin(); p != declared->end(); ++p) {
            if (!valid_name(p.key())) c.fail("nom de paramètre « " + p.key() + " » invalide (lettres, chiffres et _)");
            if (!scalar(p.value()) && !p.value().is_null())
                c.fail("paramètre « " + p.key() + " » : texte, nombre, booléen ou null (à donner) attendu");
            values[p.key()] = p.value();
        }
        // Erased only after the loop, since this ends the life of `declared`. The key is then
        // absent from the finished part.
        part.erase(declared);
    }
    // `entry` is null for a file read on its own, which then has only its defaults. `contains`
    // must come first, because reading a missing key of a const JSON object is undefined.
    if (entry && entry->contains("with")) {
        const json& with = (*entry)["with"];
        const Context c = entry_place.then("with");
        if (!with.is_object()) c.fail("objet { paramètre : valeur } attendu");
        for (auto w = with.begin(); w != with.end(); ++w) {
            // `with` can only change declared parameters, so a misspelt name stops the load
            // instead of being ignored.
            const auto p = values.find(w.key());
            if (p == values.end()) c.fail("paramètre inconnu « " + w.key() + " »" + known(values));
            if (!scalar(w.value())) c.fail("paramètre « " + w.key() + " » : texte, nombre ou booléen attendu");
            p->second = w.value();
        }
    }
    // A null still here was a default that nobody replaced, because `with` cannot hold null. The
    // error points at the inclusion, where the value has to be written.
    for (const auto& [name, value] : values)
        if (value.is_null()) entry_place.fail("paramètre « " + name + " » à donner dans « with »");
    return values;
}

// Text is returned bare, since `dump` would put quotes around it. A parameter of 12 gives "12",
// true gives "true" and 0.5 gives "0.5".
std::string written(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return value.dump();
}

// "${name}" in a text of the part: a text that is nothing else takes the value
// itself (a number stays a number), a longer text takes its written form.
class Substitution {
public:
    // Both arguments are kept by reference and must outlive this object. What it spends is
    // therefore taken from the caller's budget too.
    Substitution(const Parameters& parameters, PartBudget& budget) : parameters_(parameters), budget_(budget) {}

    // Values put in are not scanned again, so a value that itself contains "${" stays as it is.
    // With n = 3, "a${n}b" has `open` 1 and `close` 4, and becomes "a3b" at a cost of 3.
    json text(const std::string& s, const Context& c) {
        // A text without a parameter costs nothing from the budget.
        if (s.find("${") == std::string::npos) return s;
        std::string out;
        std::size_t at = 0;
        for (;;) {
            const std::size_t open = s.find("${", at);
            if (open == std::string::npos) break;
            const std::size_t close = s.find('}', open + 2);
            if (close == std::string::npos) c.fail("« ${ » sans « } » dans « " + s + " »");
            const std::string name = s.substr(open + 2, close - open - 2);
            const auto p = parameters_.find(name);
            if (p == parameters_.end()) c.fail("paramètre inconnu « " + name + " »" + known(parameters_));
            // True only when the braces span the whole text, as in "${n}" with `open` 0, `close` 3
            // and size 4. The typed value is returned, which lets a parameter fill a numeric or
            // boolean field.
            if (open == 0 && close + 1 == s.size()) {
                spend(written(p->second).size(), c);
                return p->second;
            }
            out += s.substr(at, open - at) + written(p->second);
            at = close + 1;
        }
        out += s.substr(at);
        spend(out.size(), c);
        return out;
    }

    // Every text under `j`, comments left as written.
    void all(json& j, const Context& c) {
        if (j.is_string()) {
            // `text` works on a reference into `j` itself. That holds because it returns a new
            // value before the assignment replaces the old one.
            j = text(j.get_ref<const std::string&>(), c);
        } else if (j.is_array()) {
            for (auto& e : j) all(e, c);
        } else if (j.is_object()) {
            // Only values are replaced, never keys. Skipping comments also means that a stray "${"
            // in one cannot fail the load.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "comment") all(it.value(), c);
        }
    }

private:
    // Tested before subtracting, so the count cannot pass below zero. The sizes are in bytes, so
    // an accented letter in UTF-8 counts for more than one.
    void spend(std::size_t characters, const Context& c) {
        if (characters > budget_.characters_left) c.fail("les paramètres écrivent plus de 4 Mio de texte dans la scène");
        budget_.characters_left -= characters;
    }

    const Parameters& parameters_;
    PartBudget& budget_;
};

// ---------------------------------------------------------------------------
// Objects left out

// "4 >= 5": two numbers and one of >=, <=, ==, !=, >, <.
bool comparison(const std::string& s, const Context& c) {
    // The two-character operators must come first. If ">" were tried before ">=", "4 >= 5" would
    // be cut into "4" and "= 5", and the second is not a number.
    static constexpr std::string_view operators[] = {">=", "<=", "==", "!=", ">", "<"};
    auto number = [&](std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        // Read as JSON, which reads numbers alike everywhere (no locale, and
        // the web's library has no floating-point from_chars).
        const json value = json::parse(text, nullptr, false);
        // An empty or malformed side parses to a discarded value, which is not a number, so ">= 5"
        // fails here as well.
        if (!value.is_number()) c.fail("comparaison de deux nombres attendue (« 5 >= 4 »), trouvé « " + s + " »");
        return value.get<double>();
    };
    for (const std::string_view op : operators) {
        const std::size_t at = s.find(op);
        if (at == std::string::npos) continue;
        // For "4 >= 5", `at` is 2 and the sides are "4 " and " 5", which compare as 4 and 5 and
        // give false. Both are doubles, so 3 == 3.0 holds.
        const double a = number(std::string_view(s).substr(0, at)), b = number(std::string_view(s).substr(at + op.size()));
        if (op == ">=") return a >= b;
        if (op == "<=") return a <= b;
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        return op == ">" ? a > b : a < b;
    }
    // Reached when no operator is found. The function has no value to return here and relies on
    // `fail` not returning.
    c.fail("comparaison de deux nombres attendue (« 5 >= 4 »), trouvé « " + s + " »");
}

// Whether an object (or an include) stays, its `if` put in first; the `if` goes.
bool holds(json& o, Substitution& s, const Context& c) {
    // No `if` means the object stays.
    const auto it = o.find("if");
    if (it == o.end()) return true;
    const Context ic = c.then("if");
    // With a boolean parameter, "${shown}" becomes a real boolean and takes the first branch
    // below. With n = 5, "${n} >= 4" becomes "5 >= 4" and is compared.
    s.all(*it, ic);
    bool stays = false;
    if (it->is_boolean()) stays = it->get<bool>();
    else if (it->is_string()) stays = comparison(it->get<std::string>(), ic);
    else ic.fail("booléen ou comparaison « a >= b » attendu");
    // Removed once its value has been read, so neither the later passes nor `include_entry`, which
    // refuses the key, meet it.
    o.erase(it);
    return stays;
}

// A list of objects (or of entries {"include": …} among them) with the
// parameters put in and without the objects whose `if` does not hold.
void put_in_objects(json& list, const std::string& parent_path, const char* kind, const Context& file, Substitution& s) {
    if (!list.is_array()) return;  // the reader says what is wrong
    json kept = json::array();
    for (auto& o : list) {
        // Left in place for the reader to report, like a list of the wrong type.
        if (!o.is_object()) {
            kept.push_back(std::move(o));
            continue;
        }
        Context c = file;
        std::string path = parent_path;
        if (o.contains("include")) {
            c = file.then("inclusion");
            // The condition is settled before the other texts, so an inclusion left out spends
            // nothing on them and their parameters are not looked up.
            if (!holds(o, s, c)) continue;
            s.all(o, c);
        } else {
            // The name is completed first because the path in later error messages needs it. It is
            // thus read even for an object that its `if` then drops. An object without a name
            // keeps its parent's path.
            if (const auto name = o.find("name"); name != o.end()) {
                s.all(*name, file);
                if (name->is_string()) path = parent_path.empty() ? name->get<std::string>() : parent_path + "/" + name->get<std::string>();
            }
            c = file.then(std::string(kind) + " « " + path + " »");
            // Dropping an object drops its whole subtree, and its children are not examined.
            if (!holds(o, s, c)) continue;
            // `name` is already done, and a second pass would read a "${" brought in by a value.
            // `children` need their own paths and conditions, so they go through the recursion
            // below.
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.key() != "children" && it.key() != "comment" && it.key() != "name") s.all(it.value(), c);
            // The recursion gets `file` rather than `c`, because `path` already carries the
            // ancestors and the context would otherwise name them twice.
            if (const auto children = o.find("children"); children != o.end()) put_in_objects(*children, path, kind, file, s);
        }
        kept.push_back(std::move(o));
    }
    list = std::move(kept);
}

void put_in_includes(json& list, const Context& file, Substitution& s) {
    if (!list.is_array()) return;
    json kept = json::array();
    for (auto& entry : list) {
        const Context c = file.then("include");
        // An entry may also be a bare text, which has no `if` and is always kept. Parameters are
        // put into both forms.
        if (entry.is_object() && !holds(entry, s, c)) continue;
        s.all(entry, c);
        kept.push_back(std::move(entry));
    }
    list = std::move(kept);
}

// ---------------------------------------------------------------------------
// Overrides

// The object at a path of the part ("CestOuQuestion/ZoneCorps"): among its
// objects, then its templates, by name, then among their children.
json::object_t* object_at(json& part, const std::string& path) {
    // "A/B" is cut into "A" and "B". An empty path gives one empty name, so it matches only an
    // object whose name is empty.
    std::vector<std::string> names;
    for (std::size_t at = 0;;) {
        const std::size_t slash = path.find('/', at);
        names.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    // The search restarts from the first name in each list. A path that breaks off partway in
    // `objects` may still be found whole in `templates`, and `objects` wins if both have it.
    for (const char* list : {"objects", "templates"}) {
        const auto top = part.find(list);
        json* level = top == part.end() ? nullptr : &*top;
        json* found = nullptr;
        for (const std::string& name : names) {
            // Reset at each step so that a partial match is not returned: if "A" has no children,
            // "A/B" ends with null and not with "A". Among siblings of the same name, the first is
            // taken.
            found = nullptr;
            if (!level || !level->is_array()) break;
            for (auto& o : *level)
                if (o.is_object() && o.contains("name") && o["name"] == name) {
                    found = &o;
                    break;
                }
            if (!found) break;
            const auto children = found->find("children");
            level = children == found->end() ? nullptr : &*children;
        }
        // The address of the inner object is returned, not that of its JSON value. The library
        // keeps objects on the heap, so this address stays good when the list around it grows and
        // moves its elements.
        if (found) return &found->get_ref<json::object_t&>();
    }
    return nullptr;
}

// Merges an override into the part's object: a key replaces the part's
// value, except that objects merge key by key (`text`, `shape`…), `children`
// and the animator's `clips` by name (a new name is added at the end) and
// `components` in order, their `fields` one by one.
class Override {
public:
    explicit Override(Origins& origins) : origins_(origins) {}

    void object(json::object_t& base, const json& patch, const Context& origin) {
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            if (key == "comment") continue;
            // Conditions were settled and erased before overrides are applied, so one written here
            // could have no effect.
            if (key == "if") origin.fail("« if » ne se change pas par une surcharge (donner un paramètre à la partie)");
            if (key == "children") {
                // A missing `children` is created as null by the access, and `named` turns it into
                // a list. No origin is noted for the key itself, since each child gets its own.
                named(base["children"], value, origin.then("children"), Entries::Objects);
                continue;
            }
            // Recorded under the object's address, so that `ObjectOrigins::of` can lead an error
            // in this value back to the override instead of the part's file.
            origins_[&base].keys[key] = origin;
            json& target = base[key];
            if (key == "components") components(target, value, origin.then("components"));
            else if (key == "animator" && target.is_object() && value.is_object()) animator(target, value, origin);
            else if (target.is_object() && value.is_object()) target.update(value, true);
            else target = value;
        }
    }

private:
    enum class Entries { Objects, Clips };

    void named(json& list, const json& patch, const Context& origin, Entries entries) {
        if (list.is_null()) list = json::array();
        if (!list.is_array()) origin.fail("la partie n'a pas de liste ici");
        if (!patch.is_array()) origin.fail("liste attendue");
        for (const auto& entry : patch) {
            if (!entry.is_object()) origin.fail("objet attendu");
            json* same = nullptr;
            // An entry without a name matches nothing and goes to the adding branch. The search
            // runs on the growing list, so a second entry with the name of one just added merges
            // into it.
            if (const auto name = entry.find("name"); name != entry.end())
                for (auto& e : list)
                    if (e.is_object() && e.contains("name") && e["name"] == *name) {
                        same = &e;
                        break;
                    }
            if (same && entries == Entries::Objects) {
                object(same->get_ref<json::object_t&>(), entry, origin);
            } else if (same) {
                same->update(entry, true);
            } else {
                // A nameless clip is accepted as it is. An object needs a name unless it is an
                // inclusion.
                if (entries == Entries::Objects && !entry.contains("name") && !entry.contains("include"))
                    origin.fail("objet sans « name »");
                list.push_back(entry);
                // The copy in the list is passed, not `entry`, because origins are tied to the
                // address of the object that is kept.
                if (entries == Entries::Objects) added(list.back(), origin);
            }
        }
    }

    // Components are matched by position. To change only the second, the override gives an empty
    // object first: [{}, {"fields": …}].
    void components(json& list, const json& patch, const Context& origin) {
        if (!patch.is_array()) origin.fail("liste attendue");
        const std::size_t have = list.is_array() ? list.size() : 0;
        // An override cannot add components. This check also keeps `list[i]` below within the
        // list.
        if (patch.size() > have)
            origin.fail("la partie a " + std::to_string(have) + " composant(s) à cet objet, la surcharge en change " +
                        std::to_string(patch.size()));
        for (std::size_t i = 0; i < patch.size(); ++i) {
            const json& p = patch[i];
            json& b = list[i];
            if (!p.is_object() || !b.is_object()) origin.fail("objet { class, fields } attendu");
            // The component and its `fields` are separate JSON objects, so each has its own record
            // of origins.
            ObjectOrigins& component = origins_[&b.get_ref<json::object_t&>()];
            for (auto it = p.begin(); it != p.end(); ++it) {
                if (it.key() != "fields") {
                    b[it.key()] = it.value();
                    component.keys[it.key()] = origin;
                    continue;
                }
                json& fields = b["fields"];
                if (fields.is_null()) fields = json::object();
                if (!fields.is_object() || !it.value().is_object()) origin.fail("« fields » : objet attendu");
                ObjectOrigins& written = origins_[&fields.get_ref<json::object_t&>()];
                for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                    // A field's value is replaced whole, even when both the old and the new one
                    // are objects.
                    fields[f.key()] = f.value();
                    written.keys[f.key()] = origin;
                }
            }
        }
    }

    // Called only when both sides are objects; otherwise `object` replaces the animator whole.
    // Only `clips` are matched by name, and the other keys merge if both are objects or are
    // replaced.
    void animator(json& base, const json& patch, const Context& origin) {
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            json& target = base[it.key()];
            if (it.key() == "clips") named(target, it.value(), origin.then("animator.clips"), Entries::Clips);
            else if (target.is_object() && it.value().is_object()) target.update(it.value(), true);
            else target = it.value();
        }
    }

    // An object that the override adds: all of it was written there.
    void added(json& o, const Context& origin) {
        // Origins are looked up object by object and not inherited, so the mark has to be set on
        // the object, on each component, on each `fields` and, by recursion, on the children.
        if (!o.is_object()) return;
        origins_[&o.get_ref<json::object_t&>()].whole = origin;
        if (const auto cs = o.find("components"); cs != o.end() && cs->is_array())
            for (auto& c : *cs) {
                if (!c.is_object()) continue;
                origins_[&c.get_ref<json::object_t&>()].whole = origin;
                if (const auto f = c.find("fields"); f != c.end() && f->is_object()) origins_[&f->get_ref<json::object_t&>()].whole = origin;
            }
        if (const auto children = o.find("children"); children != o.end() && children->is_array())
            for (auto& child : *children) added(child, origin);
    }

    Origins& origins_;
};

void apply_overrides(json& part, const json& overrides, const Context& entry_place, Origins& origins) {
    if (!overrides.is_object()) entry_place.then("override").fail("objet { chemin : changements } attendu");
    // Every path is found before anything changes, since an override may rename.
    struct Target {
        json::object_t* object;
        const json* patch;
        Context place;
    };
    std::vector<Target> targets;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const Context c = entry_place.then("surcharge « " + it.key() + " »");
        if (!it.value().is_object()) c.fail("objet { clé : valeur } attendu");
        // An override of "A/New" fails if "New" is only added by the override of "A", because that
        // merge has not happened yet.
        json::object_t* object = object_at(part, it.key());
        if (!object) c.fail("la partie n'a pas d'objet « " + it.key() + " »");
        // `patch` points into `overrides`, which is not changed here, and `object` stays valid
        // while the merges below lengthen lists.
        targets.push_back({object, &it.value(), c});
    }
    Override merge(origins);
    for (const Target& t : targets) merge.object(*t.object, *t.patch, t.place);
}

// ---------------------------------------------------------------------------
// Placing

json::array_t position_of(const json& j, const Context& c) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) c.fail("position [x, y] ou [x, y, z] attendue");
    for (const auto& n : j)
        if (!n.is_number()) c.fail("position [x, y] ou [x, y, z] attendue");
    return j.get<json::array_t>();
}

// The include's position is added to the positions of the part's root objects.
void place(json& part, const json& offset_written, const Context& entry_place, const Context& part_file) {
    // Checked before looking for objects, so a badly written offset fails even for a part that has
    // none.
    const json::array_t offset = position_of(offset_written, entry_place.then("position"));
    const auto objects = part.find("objects");
    if (objects == part.end() || !objects->is_array()) return;
    for (auto& o : *objects) {
        if (!o.is_object()) continue;
        const std::string name = o.value("name", std::string());
        // The access creates the key when it is missing. An inclusion among the root objects gets
        // the offset too, and so passes it on to the part it brings in.
        json& at = o["position"];
        json::array_t p = at.is_null() ? json::array_t{0, 0} : position_of(at, part_file.then("objet « " + name + " » : position"));
        // Sizes are 2 or 3, so at most one zero is missing. [10, 20] moved by [5, 5, 1] becomes
        // [15, 25, 1], while an offset of two numbers leaves an existing third one unchanged.
        if (p.size() < offset.size()) p.push_back(0);
        for (std::size_t i = 0; i < offset.size(); ++i) p[i] = p[i].get<double>() + offset[i].get<double>();
        at = std::move(p);
    }
}

// The part's root objects that the include names in `templates` are stored
// as templates (copied in by the game later) instead of being placed.
void store_as_templates(json& part, const json& names, const Context& entry_place) {
    const Context c = entry_place.then("templates");
    if (!names.is_array()) c.fail("liste de noms d'objets de la partie attendue");
    for (const auto& name : names) {
        if (!name.is_string()) c.fail("liste de noms d'objets de la partie attendue");
        json& objects = part["objects"];
        // A part without `objects` gives a null `list`, which the search and the test below check
        // before using the iterator.
        json::array_t* list = objects.is_array() ? &objects.get_ref<json::array_t&>() : nullptr;
        auto it = list ? list->begin() : json::array_t::iterator();
        while (list && it != list->end() && !(it->is_object() && it->contains("name") && (*it)["name"] == name)) ++it;
        if (!list || it == list->end()) c.fail("la partie n'a pas d'objet « " + name.get<std::string>() + " » à sa racine");
        json& templates = part["templates"];
        if (templates.is_null()) templates = json::array();
        if (!templates.is_array()) c.fail("« templates » de la partie : liste attendue");
        // Moving keeps the inner object's address, so its recorded origins still apply. The object
        // leaves the roots, so a name given twice fails unless a second root bears it.
        templates.push_back(std::move(*it));
        list->erase(it);
    }
}

} // namespace

IncludeEntry include_entry(const json& written, const Context& where) {
    // The short form carries no options, hence the null pointer.
    if (written.is_string()) return {written.get<std::string>(), nullptr};
    if (!written.is_object() || !written.contains("include") || !written["include"].is_string())
        where.fail("inclusion : « common/X.json » ou { \"include\": « common/X.json », … } attendu");
    const std::string file = written["include"].get<std::string>();
    for (auto it = written.begin(); it != written.end(); ++it) {
        // `if` is not in the list, so an entry that still has one fails here. `put_in_objects` and
        // `put_in_includes` take it out beforehand.
        static constexpr std::string_view keys[] = {"include", "with", "override", "position", "templates", "comment"};
        bool ok = false;
        for (const auto k : keys) ok = ok || it.key() == k;
        if (!ok) where.then("inclusion « " + file + " »").fail("clé inconnue « " + it.key() + " »");
    }
    // The pointer leads into `written`, which must outlive the returned entry.
    return {file, &written};
}

// `part` is taken by value, so each copy can be altered while the caller keeps its own for further
// inclusions.
json instantiate(json part, const Context& part_file, const json* entry, const Context& entry_place, Origins& origins,
                 PartBudget& budget) {
    if (!part.is_object()) part_file.fail("fichier : objet JSON attendu");
    // With one copy left the count falls to 0 and the copy is made; the next gives -1 and fails.
    // This is what ends a part that includes itself. A file without an entry is not counted.
    if (entry && --budget.copies_left < 0)
        entry_place.fail("plus de 256 copies de parties dans la scène (une partie qui en inclut d'autres sans fin ?)");
    const Parameters parameters = parameters_of(part, part_file, entry, entry_place);
    Substitution s(parameters, budget);
    // Parameters reach only these four sections. Elsewhere in the file, "${…}" stays as written.
    if (const auto it = part.find("include"); it != part.end()) put_in_includes(*it, part_file, s);
    if (const auto it = part.find("texts"); it != part.end()) s.all(*it, part_file.then("texts"));
    if (const auto it = part.find("templates"); it != part.end()) put_in_objects(*it, "", "modèle", part_file, s);
    if (const auto it = part.find("objects"); it != part.end()) put_in_objects(*it, "", "objet", part_file, s);
    if (!entry) return part;
    // Overrides come after the parameters, so a "${x}" in one is not looked up among the part's
    // own parameters.
    if (const auto it = entry->find("override"); it != entry->end()) apply_overrides(part, *it, entry_place, origins);
    // Placed after the overrides, so a position given by an override is moved by the offset too.
    if (const auto it = entry->find("position"); it != entry->end()) place(part, *it, entry_place, part_file);
    // Last, so the names are those left by the overrides, and an object stored as a template keeps
    // the offset it has just received.
    if (const auto it = entry->find("templates"); it != entry->end()) store_as_templates(part, *it, entry_place);
    // Returning the parameter moves it, so the addresses recorded in `origins` still lead to the
    // same objects in the result.
    return part;
}

} // namespace pediachir::scene_file
