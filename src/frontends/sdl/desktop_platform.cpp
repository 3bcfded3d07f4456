/*
 * Carries out the game's requests through SDL and the sound player. A request that fails is logged
 * and the game goes on, since these methods return nothing to their caller.
 */
#include "desktop_platform.hpp"

#include "web_address.hpp"

namespace pediachir {

void DesktopPlatform::play_sound(const std::string& clip, float volume, std::string_view) { sounds_.play(clip, volume); }

void DesktopPlatform::set_display_mode(DisplayMode mode) {
    if (mode == DisplayMode::Windowed) {
        if (SDL_SetWindowFullscreen(&window_, 0) != 0)
            log_.write(std::string("fenêtre : retour au mode fenêtré impossible (") + SDL_GetError() + ")");
        return;
    }
    if (SDL_SetWindowFullscreen(&window_, SDL_WINDOW_FULLSCREEN) == 0) return;
    // Copied now, because the second attempt may replace SDL's error text and the log lines below
    // quote the first.
    const std::string exclusive_error = SDL_GetError();
    // Some systems refuse to change the screen's mode; a borderless window
    // over the whole screen looks the same to the learner.
    if (SDL_SetWindowFullscreen(&window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        log_.write("fenêtre : plein écran exclusif refusé (" + exclusive_error + "), plein écran de bureau à la place");
        return;
    }
    log_.write("fenêtre : plein écran impossible (" + exclusive_error + " ; " + SDL_GetError() + ")");
}

void DesktopPlatform::evaluate_script(const std::string& script) {
    log_.write("page web : pas de page hôte sur ordinateur, script ignoré : " + script);
}

void DesktopPlatform::open_address(const std::string& address) {
    // Checked before SDL_OpenURL, which would hand other kinds of address to the system as well.
    if (!is_web_address(address)) {
        log_.write("lien web : adresse refusée (http:// ou https:// attendu) : « " + address + " »");
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0)
        log_.write("lien web : ouverture impossible de " + address + " (" + SDL_GetError() + ")");
}

// Raises a flag that the desktop loop takes once, after drawing; that frame then does not sleep
// until an event, and the next one follows promptly.
void DesktopPlatform::scene_loaded(const std::string&) { scene_changed_ = true; }

} // namespace pediachir
