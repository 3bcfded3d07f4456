#include "desktop_game.hpp"

#include "desktop_platform.hpp"
#include "engine/script.hpp"
#include "frame_pacing.hpp"
#include "packs/pack_intake.hpp"
#include "read_aloud.hpp"
#include "present_decision.hpp"
#include "renderer_choice.hpp"
#include "scene_renderer.hpp"
#include "screenshot.hpp"
#include "sdl_libraries.hpp"
#include "speech_dispatcher_speaker.hpp"
#include "settings_location.hpp"
#include "window_size.hpp"
#include "session/session.hpp"
#include "window_events.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

namespace pediachir {

namespace {

constexpr int window_width = 1366, window_height = 768;
// Without a script, the screenshot waits for the first scene to settle.
constexpr std::uint64_t frames_before_screenshot = 10;
constexpr int status_cannot_start = 1, status_bad_script = 2;

int fail(const std::string& why) {
    std::cerr << "pediachir: " << why << '\n';
    return status_cannot_start;
}

// The settings under XDG_STATE_HOME. A file of the former place (SDL's
// preference folder) is moved there at the first start of this version, or
// used where it is when it cannot be moved: no score is lost.
std::filesystem::path default_settings_file(Log& log) {
    const SettingsEnvironment env = process_environment();
    const std::filesystem::path now = state_settings_file(env);
    const std::filesystem::path former = former_settings_file(env);
    if (auto line = move_former_settings(former, now)) log.write(*line);
    std::error_code error;
    if (!std::filesystem::exists(now, error) && std::filesystem::is_regular_file(former, error)) return former;
    // A home that is no folder, or one that cannot be written: no file at all, the settings stay in memory.
    if (now.empty() || (!std::filesystem::is_directory(now.parent_path(), error) &&
                        !std::filesystem::create_directories(now.parent_path(), error)))
        return {};
    return now;
}

// On the first display; the game's size where the display says nothing.
WindowSize first_window_size() {
    const WindowSize game{window_width, window_height};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return game;
    return fitted_window_size(game, {usable.w, usable.h});
}

void fit_camera(SDL_Renderer& renderer, Camera& camera) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) == 0 && w > 0 && h > 0)
        camera.set_screen(static_cast<float>(w), static_cast<float>(h));
}

double seconds_since(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Waits as the pacing says; returns the seconds spent waiting.
double wait_before_next_frame(const FrameWait& wait, double frame_elapsed) {
    const Uint64 start = SDL_GetPerformanceCounter();
    switch (wait.kind) {
    case FrameWait::Kind::UntilEvent:
        SDL_WaitEventTimeout(nullptr, -1);
        break;
    case FrameWait::Kind::UntilEventOrTimeout:
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait.seconds * 1000)));
        break;
    case FrameWait::Kind::NextFrame:
        // Vsync normally paces the loop; where presenting does not wait (a
        // virtual display), this keeps it from spinning.
        if (const int ms = static_cast<int>((frame_interval - frame_elapsed) * 1000); ms >= 1)
            SDL_WaitEventTimeout(nullptr, ms);
        break;
    }
    return seconds_since(start);
}

} // namespace

int run_desktop_game(const DesktopSetup& setup, Log& log) {
    const DesktopOptions& options = setup.options;

    std::optional<ScriptPlayer> player;
    if (options.script) {
        if (auto why = unreadable_script(*options.script)) {
            std::cerr << "pediachir: script illisible : " << *why << '\n';
            return status_bad_script;
        }
        std::ifstream in(*options.script);
        if (!in) {
            std::cerr << "pediachir: script illisible : " << options.script->string() << '\n';
            return status_bad_script;
        }
        try {
            player.emplace(parse_script(in), ScriptPlayer::Hooks{});
        } catch (const ScriptError& e) {
            std::cerr << "pediachir: script " << options.script->string() << " " << e.what() << '\n';
            return status_bad_script;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(setup.assets / "scenes", error))
        return fail("dossier des ressources introuvable : " + (setup.assets / "scenes").string());

    // The packs folder's, then those asked for by name, each checked with the
    // game's data and those before it. A refused pack of the folder is left
    // out with its lines; one asked for by name stops the start.
    std::vector<std::filesystem::path> packs = packs_in(packs_folder(process_environment()));
    packs.insert(packs.end(), options.packs.begin(), options.packs.end());
    const PackIntake intake = packs.empty() ? PackIntake{} : take_packs({setup.assets, std::nullopt, std::nullopt}, packs);
    for (const std::string& line : intake.lines) log.write(line);
    for (const std::filesystem::path& asked : options.packs)
        if (std::find(intake.refused.begin(), intake.refused.end(), asked) != intake.refused.end())
            return fail("paquet refusé : " + asked.string() + " (lignes ci-dessus)");
    const std::filesystem::path assets = intake.assets(setup.assets);

    const std::filesystem::path settings_file = options.settings_file ? *options.settings_file : default_settings_file(log);
    if (!settings_file.empty())
        if (auto why = not_a_settings_file(settings_file)) return fail("réglages refusés : " + *why);
    auto conditions = find_conditions(assets);
    std::unique_ptr<SettingsStore> settings;
    StoredSettings stored = StoredSettings::None;
    if (settings_file.empty()) {
        // No home folder, or one that cannot be written: the game still plays.
        log.write("settings: aucun dossier pour les réglages (XDG_STATE_HOME ou HOME absent, ou impossible à écrire)"
                  " ; le jeu se joue, mais scores et volume ne seront pas gardés après sa fermeture");
        settings = std::make_unique<MemorySettingsStore>();
    } else {
        auto file_store = std::make_unique<FileSettingsStore>(
            settings_file, [&log](const std::string& line) { log.write(line); }, Session::setting_ranges(*conditions));
        if (file_store->existed_at_open()) stored = StoredSettings::Found;
        settings = std::move(file_store);
    }
    const std::string first_scene = options.scene ? *options.scene : Session::first_scene(stored);
    if (auto why = Session::unavailable(assets, first_scene)) return fail(*why);

    std::optional<SdlLibraries> libraries;
    try {
        libraries.emplace();
    } catch (const std::runtime_error& e) {
        return fail(e.what());
    }

    // Hidden until the first scene is ready, so a scene that fails to load
    // never flashes an empty window.
    const WindowSize size = first_window_size();
    WindowHandle window(SDL_CreateWindow("PédiaChir", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window) return fail(std::string("fenêtre impossible à ouvrir : ") + SDL_GetError());
    auto chosen = choose_renderer(*window, options.renderer, log);
    if (auto* why = std::get_if<std::string>(&chosen)) return fail(*why);
    RendererHandle renderer = std::get<RendererHandle>(std::move(chosen));

    std::optional<SceneRenderer> scene_renderer;
    try {
        const auto env = [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value ? std::optional<std::string>(value) : std::nullopt;
        };
        scene_renderer.emplace(*renderer, assets, RasterDiskCache(raster_cache_folder(env("XDG_CACHE_HOME"), env("HOME"))), log);
    } catch (const std::runtime_error& e) {
        return fail(e.what());
    }
    SoundPlayer sounds(assets / "sounds", log);
    DesktopPlatform platform(*window, sounds, log);
    if (options.motion == MotionWish::Reduced) platform.reduce_motion();
    // Each run shows the check boxes in an order of its own.
    Session session({assets, std::move(settings), log, platform, stored, std::move(conditions), std::random_device{}()});
    Game& game = session.game();
    fit_camera(*renderer, game.camera());
    if (auto why = session.start(first_scene)) return fail(*why);

    if (options.display_mode == DisplayMode::Fullscreen) platform.set_display_mode(DisplayMode::Fullscreen);
    SDL_ShowWindow(window.get());

    // The voice is opened once the first scene is there; without it the game plays on, silent.
    std::unique_ptr<Speaker> speaker;
    if (options.read_aloud == ReadAloudMode::On) speaker = open_speech_dispatcher(log);
    std::optional<ReadAloud> read_aloud;
    if (speaker) read_aloud.emplace(*speaker);

    WindowEvents events(*window);
    InputCollector collector;
    PresentDecision shown;
    bool presented = false;
    double slept = 0;
    Uint64 frame_start = SDL_GetPerformanceCounter();
    for (;;) {
        events.poll(collector);
        if (events.quit_asked()) return 0;
        const bool had_input = collector.has_events();
        InputFrame input = collector.take();
        bool shoot_now = false;
        if (player) {
            try {
                // While a script plays, it alone drives the pointer.
                if (auto scripted = player->before_frame(game)) input = std::move(*scripted);
                else {
                    player.reset();
                    shoot_now = options.screenshot.has_value();
                }
            } catch (const ScriptError& e) {
                std::cerr << "pediachir: script " << options.script->string() << " " << e.what() << '\n';
                return status_bad_script;
            }
        } else if (options.screenshot && !options.script && game.frame_count() + 1 >= frames_before_screenshot) {
            shoot_now = true;
        }

        const double elapsed = seconds_since(frame_start);
        frame_start = SDL_GetPerformanceCounter();
        fit_camera(*renderer, game.camera());
        const SessionFrame changed = session.step(frame_step(elapsed, slept), input);
        if (platform.quit_requested()) return 0;
        if (read_aloud) read_aloud->after_frame(changed);
        // The window is named after the question in view, as a screen reader names the window.
        if (changed.question) {
            const std::string title = changed.question->empty() ? "PédiaChir" : "PédiaChir — " + *changed.question;
            SDL_SetWindowTitle(window.get(), title.c_str());
        }

        // A resize or an uncovered window asks for the picture again, as a screenshot does.
        const bool window_changed = events.take_screen_change();
        const std::vector<DrawCommand> drawn = session.draw_list();
        const bool present =
            shown.present(fingerprint(drawn), window_changed || shoot_now ? WindowPicture::Lost : WindowPicture::Kept);
        // A screenshot shows every picture at its own size, never a stand-in.
        const Motion motion = !shoot_now && game.animating() ? Motion::Animating : Motion::Still;
        if (present) scene_renderer->draw(drawn, game.camera(), motion);
        if (shoot_now) {
            if (auto why = save_screenshot(*renderer, *options.screenshot))
                return fail("capture impossible dans " + options.screenshot->string() + " : " + *why);
            return 0;
        }
        if (present) SDL_RenderPresent(renderer.get());
        if (!presented) {
            presented = true;
            sounds.open_device();
        }

        LoopState state;
        state.screen_changed = had_input || window_changed || platform.take_scene_change() ||
                               events.has_held_event() || session.keyboard().pressing();
        state.scripted = player.has_value() || options.screenshot.has_value();
        state.animating = game.animating();
        state.now = game.time();
        state.next_due = game.scheduler().next_due();
        slept = wait_before_next_frame(choose_frame_wait(state), seconds_since(frame_start));
    }
}

} // namespace pediachir
