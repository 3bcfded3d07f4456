// pediachir-web: the game in a browser page. The page (web/js/) fetches the
// assets, writes the scene and text files into the module's file system,
// then starts the game and calls one frame per animation frame and one per
// pointer or key event, so that a press is handled inside its own event.
#include "browser.hpp"
#include "draw_encoder.hpp"
#include "engine/keyboard_play.hpp"
#include "engine/keys.hpp"
#include "engine/screen_description.hpp"
#include "engine/script.hpp"
#include "local_storage_settings_store.hpp"
#include "services/initialise_data.hpp"
#include "session/session.hpp"
#include "web_platform.hpp"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string>

using namespace pediachir;

namespace {

constexpr const char* assets_root = "/assets";

// Where the browser refuses local storage, the settings live in memory: as on a first run.
StoredSettings stored_before(const SettingsStore& settings) {
    const auto* stored = dynamic_cast<const LocalStorageSettingsStore*>(&settings);
    return stored && stored->existed_at_open() ? StoredSettings::Found : StoredSettings::None;
}

Session::Services session_services(Log& log, PlatformServices& platform) {
    std::unique_ptr<SettingsStore> settings = LocalStorageSettingsStore::open(log);
    const StoredSettings stored = stored_before(*settings);
    // Each visit shows the check boxes in an order of its own.
    return {assets_root, std::move(settings), log, platform, stored, nullptr, std::random_device{}()};
}

struct WebGame {
    ConsoleLog log;
    WebPlatform platform;
    Session session{session_services(log, platform)};
    Game& game{session.game()};
    DrawEncoder encoder{&browser::new_string};
    std::string described;

    void frame(double dt, const InputFrame& input) {
        if (const std::string said = session.step(dt, input).said; !said.empty()) browser::announce(said);
        if (std::string now = describe_screen(game, session.keyboard(), session.announcer(), session.readings()).dump(); now != described) {
            described = std::move(now);
            browser::describe_screen(described);
        }
    }

    // Hands the page this frame's list, encoded again only when it changed;
    // returns whether it did.
    bool draw() {
        const std::vector<DrawCommand> commands = session.draw_list();
        const DrawListFingerprint now = fingerprint(commands);
        const bool changed = now != shown;
        if (changed) {
            encoder.encode(commands);
            shown = now;
        }
        browser::draw(encoder.data().data(), static_cast<int>(encoder.data().size()), changed);
        return changed;
    }

    // How long the page may leave the game without a frame, as the desktop
    // loop does: none while the picture changes, something moves or a key
    // press is under way; else until the next timer falls due, or until the
    // learner does something when no timer waits. A frame that changed the
    // picture gets one more, so that what followed from it is seen.
    [[nodiscard]] double rest_after(bool picture_changed) {
        if (picture_changed || game.animating() || session.keyboard().pressing()) return 0;
        const auto due = game.scheduler().next_due();
        if (!due) return until_an_event;
        const double until_due = *due - game.time();
        return until_due <= frame_interval ? 0 : until_due;
    }

    static constexpr double until_an_event = -1;
    static constexpr double frame_interval = 1.0 / 60;
    std::optional<DrawListFingerprint> shown;
};

// The scene a page's address asks for, or the usual first one. The reset
// scene deletes every score: a link must not do that, so it opens only from
// the home screen's key or on a first run, when there is nothing to delete.
std::string opening_scene(WebGame& game, const std::string& asked) {
    if (asked.empty()) return game.session.first_scene();
    if (asked != Session::reset_scene) return asked;
    const std::string instead = game.session.first_scene();
    if (instead != asked) {
        game.log.write("Adresse : la scène « " + asked + " » efface tous les scores et ne s'ouvre pas depuis une adresse ; « " +
                       instead + " » à la place");
    }
    return instead;
}

// "x y", each number as a stream would write it (six significant digits).
// Written with snprintf: a string stream would bring the C++ streams and
// locales into the module for two numbers.
std::string point_text(ScreenPoint at) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%g %g", static_cast<double>(at.x), static_cast<double>(at.y));
    return {text, static_cast<std::size_t>(length)};
}

std::unique_ptr<WebGame> web_game;
std::string start_error;
std::string press_point_text;

enum PointerEvent { PointerNone = 0, PointerDown = 1, PointerUp = 2 };

} // namespace

extern "C" {

// Makes the game: finds the conditions from their sheets and tells the page
// which there are. Apart from the start, so that the page can run the two in
// tasks of their own: one long task would hold a slow phone's page that long.
EMSCRIPTEN_KEEPALIVE void pediachir_prepare() {
    web_game = std::make_unique<WebGame>();
    browser::conditions_found(web_game->session.conditions_for_page());
}

// Starts the game on `scene` (empty: the usual first scene), made first if the
// page has not. Returns a French description of what went wrong, or nothing.
EMSCRIPTEN_KEEPALIVE const char* pediachir_start(const char* scene, float width, float height) {
    if (!web_game) pediachir_prepare();
    web_game->game.camera().set_screen(width, height);
    std::string name = opening_scene(*web_game, scene);
    // A first visit opens the home screen at once with what the reset scene
    // would have stored: one scene to load before the first frame, not two.
    if (name == Session::reset_scene) {
        write_first_run_settings(web_game->session.settings());
        name = Session::home_scene;
    }
    if (!web_game->session.loader().exists(name)) {
        start_error = "scène inconnue « " + name + " » (aucun fichier assets/scenes/" + name + ".json)";
    } else if (auto error = web_game->session.start(name)) {
        start_error = *error;
    } else {
        web_game->draw();
        return nullptr;
    }
    web_game.reset();
    return start_error.c_str();
}

// The page's settings changed outside this game (another tab stored a
// score): the game takes them, so that its next save keeps them and its
// home screen shows them.
EMSCRIPTEN_KEEPALIVE void pediachir_settings_changed() {
    if (!web_game) return;
    if (auto* stored = dynamic_cast<LocalStorageSettingsStore*>(&web_game->session.settings())) stored->reload();
}

EMSCRIPTEN_KEEPALIVE void pediachir_resize(float width, float height) {
    if (web_game) web_game->game.camera().set_screen(width, height);
}

// One frame of `dt` seconds with what the player did since the last one.
// Returns how long the page may wait before the next one when the learner
// does nothing: 0 for the next animation frame, else seconds, or -1 for
// "until the learner does something".
EMSCRIPTEN_KEEPALIVE double pediachir_frame(double dt, int pointer, float x, float y, int held, const char* key) {
    if (!web_game) return WebGame::until_an_event;
    InputFrame input;
    input.pointer_went_down = pointer == PointerDown;
    input.pointer_went_up = pointer == PointerUp;
    input.pointer_held = held != 0;
    input.pointer = {x, y};
    if (*key) input.keys_down.push_back(key_name(key));
    try {
        web_game->frame(dt, input);
        return web_game->rest_after(web_game->draw());
    } catch (const std::exception& e) {
        web_game->log.write(std::string("Image non calculée : ") + e.what());
        return 0;
    }
}

// Gives the keyboard focus to an object of the screen's description, as a
// screen reader's click on its mirror does before pressing it; false when it
// takes no press now.
EMSCRIPTEN_KEEPALIVE int pediachir_focus(int object) {
    if (!web_game) return 0;
    return web_game->session.keyboard().focus_on(web_game->game, static_cast<ObjectId>(object)) ? 1 : 0;
}

// Whether Tab (forward 1) or Shift+Tab (forward 0) would take the keyboard
// focus round past the last object, or before the first: the page then lets
// the key take the focus out of the game, so that a game set in a course's
// page is no keyboard trap.
EMSCRIPTEN_KEEPALIVE int pediachir_tab_leaves(int forward) {
    if (!web_game) return 1;
    const auto targets = press_targets(web_game->game);
    if (targets.empty()) return 1;
    const ObjectId focused = web_game->session.keyboard().focused();
    if (focused == no_object || !web_game->session.keyboard().ring_shown()) return 0;
    return (forward ? targets.back().object : targets.front().object) == focused ? 1 : 0;
}

// The name of the object that has the keyboard focus, or an empty text: lets
// tests play by keys and know where they are.
EMSCRIPTEN_KEEPALIVE const char* pediachir_focused_name() {
    press_point_text.clear();
    if (!web_game) return press_point_text.c_str();
    if (const SceneObject* o = web_game->game.scene().get(web_game->session.keyboard().focused())) press_point_text = o->name;
    return press_point_text.c_str();
}

// Where the crosshair stands, as "x y" in page pixels, or an empty text when
// no picture answered by a place has the keyboard focus.
EMSCRIPTEN_KEEPALIVE const char* pediachir_crosshair() {
    press_point_text.clear();
    if (!web_game) return press_point_text.c_str();
    if (const auto at = web_game->session.keyboard().crosshair()) {
        press_point_text = point_text(web_game->game.camera().world_to_screen(*at));
    }
    return press_point_text.c_str();
}

// Where a press reaches the shown object `name`, as "x y" in page pixels,
// or an empty text: lets tests and tools press things by name.
EMSCRIPTEN_KEEPALIVE const char* pediachir_press_point(const char* name) {
    press_point_text.clear();
    if (!web_game) return press_point_text.c_str();
    Game& game = web_game->game;
    const SceneObject* object = game.scene().find(name);
    if (!object) return press_point_text.c_str();
    if (const auto world = press_point(game, *object)) {
        press_point_text = point_text(game.camera().world_to_screen(*world));
    }
    return press_point_text.c_str();
}

// The objects a press can use now, as JSON: each one's name, where a press
// reaches it (page pixels) and whether it is a picture answered by a place:
// lets tests measure every target a finger may aim at.
EMSCRIPTEN_KEEPALIVE const char* pediachir_press_targets() {
    press_point_text = "[]";
    if (!web_game) return press_point_text.c_str();
    Game& game = web_game->game;
    nlohmann::json targets = nlohmann::json::array();
    for (const PressTarget& t : press_targets(game)) {
        const SceneObject* o = game.scene().get(t.object);
        if (!o) continue;
        const ScreenPoint at = game.camera().world_to_screen(t.press);
        targets.push_back({{"name", o->name}, {"x", at.x}, {"y", at.y}, {"aim", t.aim}});
    }
    press_point_text = targets.dump();
    return press_point_text.c_str();
}

// Whether a press at (x, y), in page pixels, would answer a location
// question: it lies on a picture answered by a place that waits for a press,
// and no button lies there over it. The page then holds the press back and
// shows its magnifier until the finger is lifted.
EMSCRIPTEN_KEEPALIVE int pediachir_aims_at(float x, float y) {
    if (!web_game) return 0;
    Game& game = web_game->game;
    const WorldPoint at = game.camera().screen_to_world({x, y});
    const SceneObject* over = game.pointer_target_at(at);
    if (over && over->button) return 0;
    for (const PressTarget& t : press_targets(game)) {
        if (t.aim && at.x >= t.box.left && at.x <= t.box.right && at.y >= t.box.bottom && at.y <= t.box.top) return 1;
    }
    return 0;
}

// The name of the object that a press at (x, y), in page pixels, would act
// on (a button, else the topmost collider, else a panel that stops the
// press), or an empty text: lets tests measure how large a target is where a
// finger lands.
EMSCRIPTEN_KEEPALIVE const char* pediachir_object_at(float x, float y) {
    press_point_text.clear();
    if (!web_game) return press_point_text.c_str();
    Game& game = web_game->game;
    const WorldPoint at = game.camera().screen_to_world({x, y});
    const SceneObject* target = game.pointer_target_at(at);
    if (target && target->button) {
        press_point_text = target->name;
    } else if (const auto hit = game.pick_at(at)) {
        press_point_text = hit->name;
    } else if (target) {
        press_point_text = target->name;
    }
    return press_point_text.c_str();
}

}
