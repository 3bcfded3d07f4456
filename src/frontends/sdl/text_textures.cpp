/*
 * Renders labels to white textures and caches both the textures and the fonts they need. The
 * constructor settles on one pair of font files by trying to open them. get then looks up the
 * picture and, on a miss, fetches the font, breaks the lines, renders them and stores the result.
 */
#include "text_textures.hpp"

#include "ttf_lines.hpp"

#include <optional>
#include <stdexcept>
#include <string>

namespace pediachir {

namespace {
constexpr std::uint64_t keep_unused_frames = 120;

int wrapped_align(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Centre: break;
    }
    // Centre ends up here, and so would a value outside the enumeration.
    return TTF_WRAPPED_ALIGN_CENTER;
}

struct FontFiles {
    std::filesystem::path regular, bold;
};

// Why the pair cannot be used, naming the file; nothing when both open.
std::optional<std::string> unusable(const FontFiles& files) {
    // Both must open, or the pair would fail later on text of one weight. The size 12 serves the
    // trial alone; fonts are opened again at the size drawn.
    for (const auto* file : {&files.regular, &files.bold}) {
        FontHandle probe(TTF_OpenFont(file->string().c_str(), 12));
        if (!probe) return file->string() + " (" + SDL_GetError() + ")";
    }
    return std::nullopt;
}

} // namespace

TextTextures::TextTextures(SDL_Renderer& renderer, const std::filesystem::path& fonts_folder, Log& log)
    : renderer_(renderer), log_(log), pictures_(keep_unused_frames), fonts_(keep_unused_frames) {
    const FontFiles own{fonts_folder / "Andika-Regular.ttf", fonts_folder / "Andika-Bold.ttf"};
    const FontFiles system[] = {
        {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    };
    const auto why = unusable(own);
    if (!why) {
        regular_ = own.regular, bold_ = own.bold;
        return;
    }
    for (const FontFiles& fallback : system) {
        // A fallback that fails is passed over silently; the messages below give the reason for
        // the game's own file.
        if (unusable(fallback)) continue;
        regular_ = fallback.regular, bold_ = fallback.bold;
        log_.write("texte : police du jeu illisible " + *why + " ; repli sur " + regular_.string());
        return;
    }
    throw std::runtime_error("police illisible " + *why + " et aucune police du système en repli");
}

// An open font has one size, so each pair of size and weight has its own cache entry, which owns
// the font. Null when the file does not open.
TTF_Font* TextTextures::font(int pixel_size, bool bold) {
    const std::pair key{pixel_size, bold};
    if (FontHandle* f = fonts_.find(key)) return f->get();
    FontHandle opened(TTF_OpenFont(font_file(bold).string().c_str(), pixel_size));
    if (!opened) {
        log_.write("texte : police " + font_file(bold).string() + " illisible (" + SDL_GetError() + ")");
        return nullptr;
    }
    return fonts_.insert(key, std::move(opened)).get();
}

TextPicture TextTextures::get(const std::string& text, int pixel_size, int wrap_width, bool bold, TextAlign align) {
    // The text and every setting passed in are in the key; leaving one out would return a label
    // rendered for other settings.
    TextKey key{text, pixel_size, wrap_width, bold, static_cast<int>(align)};
    // The entry of a failed label is found too and gives a null texture, 0 by 0.
    if (Rendered* r = pictures_.find(key)) return {r->texture.get(), r->width, r->height};
    TTF_Font* f = font(pixel_size, bold);
    if (!f) return {};
    // Alignment is a setting of the font, which labels share, so it is set before each rendering.
    TTF_SetFontWrappedAlign(f, wrapped_align(align));
    // SDL_ttf breaks a word too long for its line inside it; the lines are
    // broken here instead, and it only stacks them.
    SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(f, lines_as_drawn(f, text, wrap_width).c_str(),
                                                         SDL_Color{255, 255, 255, 255}, 0));
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(&renderer_, surface.get()) : nullptr);
    if (!texture) {
        // Kept empty, so that the failure is said once and not every frame.
        log_.write("texte : rendu impossible de « " + text + " » (" + SDL_GetError() + ")");
        pictures_.insert(std::move(key), Rendered{});
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const int w = surface->w, h = surface->h;
    // The handle has moved into the cache, so the result is taken from the stored entry; the
    // caller gets a borrowed pointer and must not destroy it.
    Rendered& kept = pictures_.insert(std::move(key), Rendered{std::move(texture), w, h});
    return {kept.texture.get(), kept.width, kept.height};
}

} // namespace pediachir
