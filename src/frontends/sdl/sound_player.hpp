#pragma once

#include "engine/log.hpp"
#include "sdl_handles.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pediachir {

// One-shot sound effects through SDL_mixer: each clip is read once, plays on
// a free channel at its own volume and may overlap the others.
//
// The audio device opens only after the first picture is on screen (opening
// it can take a noticeable moment); clips asked for before then play as soon
// as it is open. Without a device the game goes on silently, said once.
class SoundPlayer {
public:
    SoundPlayer(std::filesystem::path sounds_folder, Log& log);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void open_device();
    void play(const std::string& clip, float volume);
    // Sounds already playing (or waiting for the device) take this volume.
    void set_playing_volume(float volume);

private:
    enum class Device { NotYetOpened, Open, Unavailable };
    struct Request {
        std::string clip;
        float volume;
    };
    Mix_Chunk* chunk(const std::string& clip);
    int free_channel();

    std::filesystem::path folder_;
    Log& log_;
    Device device_{Device::NotYetOpened};
    std::vector<Request> before_open_;
    std::map<std::string, ChunkHandle> chunks_;
    std::set<std::string> unreadable_;
};

} // namespace pediachir
