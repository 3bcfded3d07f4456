/*
 * Turns a test script into checked lines, then plays them as frames of input. parse_script finds
 * each command in the verbs table and lets its reader check the arguments; a bad line throws a
 * ScriptError with its number. ScriptPlayer::before_frame takes lines until one needs a frame and
 * returns that frame's input, or nothing once the script has run out. Presses by name or tag are
 * resolved by press_point when their line begins, so they follow the scene as it stands then.
 */
#include "script.hpp"

#include "game.hpp"
#include "keys.hpp"

#include "printable.hpp"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

namespace pediachir {

namespace {

// Keeps rounding in the summed game time from holding a finished wait back one more frame.
constexpr double time_epsilon = 1e-9;
// A wait longer than a day is a typing slip, not a test.
constexpr double longest_wait = 24 * 60 * 60;
// Far outside any view, still exact as a float.
constexpr double farthest_point = 1e6;

// A plain decimal number: digits, at most one point, an optional sign. No
// exponent, no hexadecimal, no infinity: a script reads as it is written.
bool read_number(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    // The word cannot be empty here, since the extraction succeeded; a sign is skipped and the
    // count starts after it.
    std::size_t at = word[0] == '+' || word[0] == '-' ? 1 : 0;
    std::size_t digits = 0, points = 0;
    for (std::size_t i = at; i < word.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(word[i]))) ++digits;
        else if (word[i] == '.') ++points;
        else return false;
    }
    // "5.", ".5" and "-3" pass; "-", "." and "1.2.3" do not, and "1e3" has already failed at its
    // "e".
    if (digits == 0 || points > 1) return false;
    // The classic locale makes the point the decimal mark whatever the global locale is. A number
    // too large for a double fails the extraction.
    std::istringstream exact(word);
    exact.imbue(std::locale::classic());
    return static_cast<bool>(exact >> out) && std::isfinite(out);
}

// Trims both ends but keeps inner blanks, so a name may hold spaces. An empty result tells the
// readers that nothing is left on the line.
std::string rest_of(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = rest.find_last_not_of(" \t\r");
    return rest.substr(first, last - first + 1);
}

// A script line is a command and a name or two numbers: a line longer than
// this is not a script (a binary file, a device that never ends a line).
constexpr std::size_t longest_line = 4096;

// std::getline stopped one character past the limit, so that a stream with
// no line ends is never held in memory whole.
bool read_line(std::istream& in, std::string& raw) {
    raw.clear();
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') return true;
        raw.push_back(static_cast<char>(c));
        // Stops with 4097 characters in raw, and that size is how parse_script recognises a line
        // that is too long.
        if (raw.size() > longest_line) return true;
    }
    // A last line without a line end still counts: "a\nb" gives "a", then "b", then false.
    return !raw.empty();
}

using Fail = std::function<void(const std::string&)>;

// The readers count on fail not returning: parse_script passes one that throws, so each check may
// take the earlier ones as passed.
void read_wait(std::istringstream& words, ScriptLine& line, const Fail& fail) {
    if (!read_number(words, line.seconds) || line.seconds < 0)
        fail("« wait SECONDES » attendu (nombre décimal positif, 2.5 par exemple)");
    if (line.seconds > longest_wait) fail("attente de plus d'un jour (86400 secondes au plus)");
    if (!rest_of(words).empty()) fail("texte en trop après la durée");
}

void read_press(std::istringstream& words, ScriptLine& line, const Fail& fail) {
    double x = 0, y = 0;
    if (!read_number(words, x) || !read_number(words, y)) fail("« press X Y » attendu (nombres décimaux)");
    // Checked on the doubles, before they are narrowed to float below; the limit itself is
    // accepted.
    if (std::fabs(x) > farthest_point || std::fabs(y) > farthest_point) fail("point hors de la scène");
    if (!rest_of(words).empty()) fail("texte en trop après les coordonnées");
    line.point = {static_cast<float>(x), static_cast<float>(y)};
}

void read_name(std::istringstream& words, ScriptLine& line, const Fail& fail) {
    line.argument = rest_of(words);
    if (line.argument.empty()) fail("demande un argument (un nom)");
}

void read_key(std::istringstream& words, ScriptLine& line, const Fail& fail) {
    line.argument = rest_of(words);
    if (line.argument.empty()) fail("demande un argument (une touche)");
    if (line.argument.find_first_of(" \t") != std::string::npos) fail("une seule touche attendue");
    // The blanks are looked for in the key as written; from here on the line holds what key_name
    // returned, which is also what before_frame sends.
    line.argument = key_name(line.argument);
    if (!is_known_key(line.argument))
        fail("touche inconnue (une lettre, ou Tab, Shift+Tab, Enter, Space, Escape, Up, Down, Left, Right)");
}

void read_nothing(std::istringstream& words, ScriptLine&, const Fail& fail) {
    if (!rest_of(words).empty()) fail("cette commande ne prend pas d'argument");
}

// Every command of the language: a new one is a line here and a case in
// ScriptPlayer::begin.
struct Verb {
    std::string_view name;
    ScriptLine::Kind kind;
    void (*read)(std::istringstream&, ScriptLine&, const Fail&);
};
constexpr Verb verbs[] = {
    {"wait", ScriptLine::Kind::Wait, read_wait},
    {"press", ScriptLine::Kind::Press, read_press},
    {"press-object", ScriptLine::Kind::PressObject, read_name},
    {"press-tag", ScriptLine::Kind::PressTag, read_name},
    {"key", ScriptLine::Kind::Key, read_key},
    {"dump", ScriptLine::Kind::Dump, read_nothing},
};

// Built from the table, so the message for an unknown command follows it when a verb is added.
std::string verb_list() {
    std::string list;
    for (const Verb& v : verbs) list += (list.empty() ? "" : ", ") + std::string(v.name);
    return list;
}

} // namespace

// All or nothing: the first bad line throws, and no part of the script is returned.
std::vector<ScriptLine> parse_script(std::istream& in) {
    std::vector<ScriptLine> lines;
    std::string raw;
    int number = 0;
    while (read_line(in, raw)) {
        // Blank lines and comments are counted too, so the number in an error is the line's place
        // in the file.
        ++number;
        if (raw.size() > longest_line)
            throw ScriptError(number, printable(raw.substr(0, 40)) + "…",
                              "ligne de plus de " + std::to_string(longest_line) + " caractères");
        // Some editors begin a UTF-8 file with a byte-order mark.
        if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        // Without this, a blank line ending in "\r\n" would pass the blank test below and be
        // refused as an unknown command.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        // A "#" starts a comment at the head of a line and nowhere else: "press-tag a # b" looks
        // for the tag "a # b".
        if (first == std::string::npos || raw[first] == '#') continue;
        const std::string text = raw.substr(first);
        std::istringstream words(text);
        std::string verb;
        words >> verb;
        // Dump is a placeholder kind until the verb is known.
        ScriptLine line{ScriptLine::Kind::Dump, number, text, 0, {}, {}};
        const Fail fail = [&](const std::string& why) { throw ScriptError(number, printable(text), why); };
        const Verb* known = nullptr;
        for (const Verb& v : verbs)
            if (v.name == verb) known = &v;
        if (!known) fail("commande inconnue « " + printable(verb) + " » (" + verb_list() + ")");
        line.kind = known->kind;
        known->read(words, line, [&](const std::string& why) { fail("« " + verb + " » : " + why); });
        lines.push_back(std::move(line));
    }
    // To read_line a failed read looks like the end of the input; without this test a script cut
    // short would be returned as if whole.
    if (in.bad()) throw ScriptError(number + 1, "", "lecture interrompue");
    return lines;
}

// Gives the reason to refuse the file, or nullopt. A missing file also gets nullopt, so that
// answer does not promise that the file opens.
std::optional<std::string> unreadable_script(const std::filesystem::path& file) {
    if (file.empty()) return std::string("nom de fichier vide");
    // With an error code, status does not throw; a failure other than a missing file gives a type
    // that the last test refuses.
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::directory) return file.string() + " est un dossier, pas un script";
    // A device or a pipe may never end (/dev/zero) or never answer.
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found)
        return file.string() + " n'est pas un fichier ordinaire";
    return std::nullopt;
}

// Asks the game itself what a press would hit, so a covered object is pressed where it shows.
// nullopt means that none of the points tried reached it.
std::optional<WorldPoint> press_point(const Game& game, const SceneObject& object) {
    const Scene& scene = game.scene();
    const Position at = scene.world_position(object);
    auto reaches = [&](WorldPoint p) {
        if (object.collider) {
            auto hit = game.pick_at(p);
            if (hit && hit->object == object.id()) return true;
        }
        // Buttons and objects that block the pointer are found by another route than colliders;
        // either one is enough.
        if (object.button || object.blocks_pointer) {
            const SceneObject* target = game.pointer_target_at(p);
            if (target == &object) return true;
        }
        return false;
    };
    // The area to search: the collider's bounds, else the object's rectangle.
    float cx = at.x, cy = at.y, w = object.size.w, h = object.size.h;
    if (object.collider) {
        if (auto* r = std::get_if<RectCollider>(&*object.collider)) {
            cx += r->offset_x;
            cy += r->offset_y;
            w = r->size.w;
            h = r->size.h;
        } else if (auto* c = std::get_if<CircleCollider>(&*object.collider)) {
            cx += c->offset_x;
            cy += c->offset_y;
            w = h = 2 * c->radius;
        } else {
            // Needs at least one point, which starts the bounds. Points are relative to the
            // object: x from -2 to 6 puts the centre 2 to the right, with a width of 8.
            const auto& pts = std::get<PolygonCollider>(*object.collider).points;
            float x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
            for (auto [x, y] : pts) {
                x0 = std::fmin(x0, x);
                x1 = std::fmax(x1, x);
                y0 = std::fmin(y0, y);
                y1 = std::fmax(y1, y);
            }
            cx += (x0 + x1) / 2;
            cy += (y0 + y1) / 2;
            w = x1 - x0;
            h = y1 - y0;
        }
    }
    if (reaches({cx, cy})) return WorldPoint{cx, cy};
    // Search outwards from the centre on a grid, nearest points first.
    constexpr int steps = 12;
    std::optional<WorldPoint> best;
    float best_d = 0;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            // The middles of 13 by 13 cells, so no point lies on the edge: a width of 26 gives
            // offsets of -12, -10, up to 12.
            const WorldPoint p{cx - w / 2 + w * (static_cast<float>(i) + 0.5f) / (steps + 1),
                               cy - h / 2 + h * (static_cast<float>(j) + 0.5f) / (steps + 1)};
            const float d = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
            // The loops go from corner to corner; the distance test keeps the nearest point and
            // spares the game a query for farther ones. On a tie the first found stays.
            if ((!best || d < best_d) && reaches(p)) {
                best = p;
                best_d = d;
            }
        }
    return best;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptLine> lines, Hooks hooks) : lines_(std::move(lines)), hooks_(std::move(hooks)) {}

// Sets the phase that before_frame plays next. Dump sets none, so it takes no frame.
void ScriptPlayer::begin(const Game& game, const ScriptLine& line) {
    auto fail = [&](const std::string& why) { throw ScriptError(line.number, line.text, why); };
    auto press_object = [&](const SceneObject& o) {
        auto p = press_point(game, o);
        if (!p) fail("aucun point de « " + o.name + " » où une pression l'atteint");
        // Converted with the camera as it is now; the release uses the same screen point even if
        // the camera moves in between.
        press_at_ = game.camera_const().world_to_screen(*p);
        phase_ = Phase::PressDown;
    };
    switch (line.kind) {
    case ScriptLine::Kind::Wait:
        wait_until_ = game.time() + line.seconds;
        phase_ = Phase::Waiting;
        break;
    case ScriptLine::Kind::Press:
        press_at_ = game.camera_const().world_to_screen(line.point);
        phase_ = Phase::PressDown;
        break;
    case ScriptLine::Kind::PressObject: {
        const SceneObject* o = game.scene().find(line.argument);
        if (!o) fail("aucun objet affiché nommé « " + line.argument + " »");
        press_object(*o);
        break;
    }
    case ScriptLine::Kind::PressTag: {
        const SceneObject* found = nullptr;
        game.scene().walk_shown([&](SceneObject& o) {
            // The first match in walk order is the one pressed; if no point reaches it, the line
            // fails without trying another.
            if (!found && o.tag == line.argument && (o.collider || o.button)) found = &o;
        });
        if (!found) fail("aucun objet affiché et pressable avec l'étiquette « " + line.argument + " »");
        press_object(*found);
        break;
    }
    case ScriptLine::Kind::Key:
        key_ = line.argument;
        phase_ = Phase::Key;
        break;
    case ScriptLine::Kind::Dump:
        break;
    }
}

// Each call gives the input of one frame. Lines that need no frame, such as "dump" or "wait 0",
// are passed within the same call.
std::optional<InputFrame> ScriptPlayer::before_frame(const Game& game) {
    InputFrame input;
    // The pointer rests where the last press was, also during waits and keys.
    input.pointer = press_at_;
    for (;;) {
        switch (phase_) {
        case Phase::Waiting:
            if (game.time() + time_epsilon < wait_until_) return input;
            phase_ = Phase::Idle;
            continue;
        case Phase::PressDown:
            // A press takes two frames, down and then up, and the next line begins in the call
            // after the release.
            input.pointer_went_down = true;
            input.pointer_held = true;
            phase_ = Phase::PressUp;
            return input;
        case Phase::PressUp:
            input.pointer_went_up = true;
            phase_ = Phase::Idle;
            return input;
        case Phase::Key:
            input.keys_down.push_back(key_);
            phase_ = Phase::Idle;
            return input;
        case Phase::Idle:
            break;
        }
        if (next_ >= lines_.size()) return std::nullopt;
        const ScriptLine& line = lines_[next_++];
        // Told before begin, so a line that then fails has already been reported.
        if (hooks_.on_line) hooks_.on_line(line);
        begin(game, line);
        if (line.kind == ScriptLine::Kind::Dump && hooks_.on_dump) hooks_.on_dump();
        // begin may have just chosen a new point; without this the press would go down at the
        // previous one.
        input.pointer = press_at_;
    }
}

} // namespace pediachir
