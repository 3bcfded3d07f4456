/*
 * Reads a test script and plays it as input frames. parse_script checks the syntax of every line
 * before anything runs, while names and tags are resolved only when their line is reached, against
 * the scene of that moment. ScriptPlayer is then asked once per frame: it finishes the current
 * step, starts further lines until one needs a frame, and returns nothing when the script is over.
 * Errors of both stages are thrown as ScriptError with the line's number and text.
 */
#include "script.hpp"

#include "game.hpp"

#include <cmath>
#include <sstream>

namespace pediachir {

namespace {

// Frame times add up with rounding errors: ten steps of 0.1 give 0.9999999999999999, and without
// this margin a wait of 1 second would last one frame more.
constexpr double time_epsilon = 1e-9;

bool read_number(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        std::size_t used = 0;
        out = std::stod(word, &used);
        // The whole word must be a number: for "1.5s" only 3 of 4 characters are used, so it is
        // refused, although out already holds 1.5. Infinity and NaN are refused too.
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Takes what the earlier reads left of the line, trimmed at both ends. Blanks inside stay, so
// object names may contain spaces.
std::string rest_of(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = rest.find_last_not_of(" \t\r");
    return rest.substr(first, last - first + 1);
}

} // namespace

std::vector<ScriptLine> parse_script(std::istream& in) {
    std::vector<ScriptLine> lines;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count as well, so that error messages give the position in the
        // file.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        const std::string text = raw.substr(first);
        std::istringstream words(text);
        std::string verb;
        words >> verb;
        // Dump is the starting kind, which is why the "dump" branch below sets none.
        ScriptLine line{ScriptLine::Kind::Dump, number, text, 0, {}, {}};
        auto fail = [&](const std::string& why) { throw ScriptError(number, text, why); };
        if (verb == "wait") {
            line.kind = ScriptLine::Kind::Wait;
            if (!read_number(words, line.seconds) || line.seconds < 0) fail("« wait SECONDES » attendu (nombre positif)");
            if (!rest_of(words).empty()) fail("texte en trop après la durée");
        } else if (verb == "press") {
            line.kind = ScriptLine::Kind::Press;
            double x = 0, y = 0;
            if (!read_number(words, x) || !read_number(words, y)) fail("« press X Y » attendu");
            if (!rest_of(words).empty()) fail("texte en trop après les coordonnées");
            line.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "press-object" || verb == "press-tag" || verb == "key") {
            line.kind = verb == "press-object" ? ScriptLine::Kind::PressObject
                        : verb == "press-tag"  ? ScriptLine::Kind::PressTag
                                               : ScriptLine::Kind::Key;
            line.argument = rest_of(words);
            if (line.argument.empty()) fail("« " + verb + " » demande un argument");
            if (line.kind == ScriptLine::Kind::Key && line.argument.find(' ') != std::string::npos) fail("une seule touche attendue");
        } else if (verb == "dump") {
            if (!rest_of(words).empty()) fail("« dump » ne prend pas d'argument");
        } else {
            fail("commande inconnue « " + verb + " » (wait, press, press-object, press-tag, key, dump)");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Finds a world point where a press really lands on this object and not on something covering it.
// The result is empty when no tried point reaches it.
std::optional<WorldPoint> press_point(const Game& game, const SceneObject& object) {
    const Scene& scene = game.scene();
    const Position at = scene.world_position(object);
    auto reaches = [&](WorldPoint p) {
        if (object.collider) {
            auto hit = game.pick_at(p);
            if (hit && hit->object == object.id()) return true;
        }
        // An object with a collider that was not picked can still be reached as a pointer target.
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
            const auto& pts = std::get<PolygonCollider>(*object.collider).points;
            // Reads the first point unconditionally, so a polygon must have at least one.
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
            // Samples the middles of 13 by 13 cells, so no point lies on the border. With w = 26
            // the offsets from cx run from -12 to 12 in steps of 2.
            const WorldPoint p{cx - w / 2 + w * (static_cast<float>(i) + 0.5f) / (steps + 1),
                               cy - h / 2 + h * (static_cast<float>(j) + 0.5f) / (steps + 1)};
            const float d = (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy);
            // The distance is compared first, so the costlier hit test runs only for points that
            // could improve the result. At equal distance the earlier point stays.
            if ((!best || d < best_d) && reaches(p)) {
                best = p;
                best_d = d;
            }
        }
    return best;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptLine> lines, Hooks hooks) : lines_(std::move(lines)), hooks_(std::move(hooks)) {}

// Turns one line into a phase and its data; the frames themselves come from before_frame. The fail
// helper always throws, so the code after a failed check can rely on the pointer or point being
// there.
void ScriptPlayer::begin(const Game& game, const ScriptLine& line) {
    auto fail = [&](const std::string& why) { throw ScriptError(line.number, line.text, why); };
    auto press_object = [&](const SceneObject& o) {
        auto p = press_point(game, o);
        if (!p) fail("aucun point de « " + o.name + " » où une pression l'atteint");
        // The screen position is fixed here, one frame before the release, and both frames of the
        // press use it.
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
        // Takes the first shown match in walk order. If that one turns out to be covered, the
        // script fails; no later match is tried.
        game.scene().walk_shown([&](SceneObject& o) {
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
        // The phase stays Idle, since a dump takes no frame.
        break;
    }
}

std::optional<InputFrame> ScriptPlayer::before_frame(const Game& game) {
    InputFrame input;
    // The pointer rests at the last pressed position during waits and key presses.
    input.pointer = press_at_;
    for (;;) {
        switch (phase_) {
        case Phase::Waiting:
            // The time is tested before a frame is handed out, so "wait 0" goes straight on to the
            // next line.
            if (game.time() + time_epsilon < wait_until_) return input;
            phase_ = Phase::Idle;
            continue;
        case Phase::PressDown:
            input.pointer_went_down = true;
            input.pointer_held = true;
            // A press takes two frames, down and then up; the next line is read only after the
            // release frame has run.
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
        // Called before begin, so a line that fails there has already been reported.
        if (hooks_.on_line) hooks_.on_line(line);
        begin(game, line);
        // Runs between frames: a dump after a press shows the state once the release has been
        // handled.
        if (line.kind == ScriptLine::Kind::Dump && hooks_.on_dump) hooks_.on_dump();
        // begin may have moved the press position, and the down frame returned by the next turn of
        // the loop must carry the new one.
        input.pointer = press_at_;
    }
}

} // namespace pediachir
