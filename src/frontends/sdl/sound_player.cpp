/*
 * Plays WAV clips on SDL_mixer channels. The device state decides what play does: before
 * open_device it queues the request, once open it loads the clip and starts it on an idle channel,
 * and without a device it ignores it. open_device acts once and replays the queue through play
 * itself. Loaded clips stay in memory until the player is destroyed.
 */
#include "sound_player.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pediachir {

namespace {
constexpr int first_channel_count = 16;
constexpr int most_channels = 64;

// A volume outside 0 to 1 is clamped; 0.5 gives 64 of the mixer's 128.
int mixer_level(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
} // namespace

SoundPlayer::SoundPlayer(std::filesystem::path sounds_folder, Log& log) : folder_(std::move(sounds_folder)), log_(log) {}

SoundPlayer::~SoundPlayer() {
    // Without an open device there is nothing to undo: a failed opening has already quit the audio
    // subsystem.
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    // The clips are freed once no channel plays them and while the mixer is still open.
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::open_device() {
    if (device_ != Device::NotYetOpened) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.write(std::string("son : aucun périphérique audio utilisable (") + SDL_GetError() +
                   ") ; le jeu continue sans son");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = Device::Unavailable;
        before_open_.clear();
        return;
    }
    // Set before the replay, or play would queue the requests again.
    device_ = Device::Open;
    Mix_AllocateChannels(first_channel_count);
    for (const auto& r : std::exchange(before_open_, {})) play(r.clip, r.volume);
}

void SoundPlayer::play(const std::string& clip, float volume) {
    switch (device_) {
    case Device::Unavailable:
        return;
    case Device::NotYetOpened:
        before_open_.push_back({clip, volume});
        return;
    case Device::Open:
        break;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    const int channel = free_channel();
    if (channel < 0) return;  // every channel busy: this one-shot is dropped
    // The volume is set on the idle channel before the clip starts, so no
    // sample of it plays at another channel's volume.
    Mix_Volume(channel, mixer_level(volume));
    Mix_PlayChannel(channel, c, 0);
}

void SoundPlayer::set_playing_volume(float volume) {
    for (auto& r : before_open_) r.volume = volume;
    if (device_ == Device::Open) Mix_Volume(-1, mixer_level(volume));
}

Mix_Chunk* SoundPlayer::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    // A clip that failed once is not tried again, so its failure is logged once.
    if (unreadable_.count(clip)) return nullptr;
    const auto file = folder_ / (clip + ".wav");
    ChunkHandle loaded(Mix_LoadWAV(file.string().c_str()));
    if (!loaded) {
        log_.write("son : clip « " + clip + " » illisible (" + file.string() + " : " + SDL_GetError() + ")");
        unreadable_.insert(clip);
        return nullptr;
    }
    return chunks_.emplace(clip, std::move(loaded)).first->second.get();
}

int SoundPlayer::free_channel() {
    int count = Mix_AllocateChannels(-1);
    for (;;) {
        for (int ch = 0; ch < count; ++ch)
            if (!Mix_Playing(ch)) return ch;
        if (count >= most_channels) return -1;
        // Doubles from 16 to 32, then to 64; the next pass finds the first new channel idle. With
        // all 64 busy the result is -1.
        count = Mix_AllocateChannels(std::min(count * 2, most_channels));
    }
}

} // namespace pediachir
