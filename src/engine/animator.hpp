#pragma once

#include "types.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pediachir {

// One keyframe of a track: what it sets, at time t seconds into the clip.
struct AnimationKey {
    double t{};
    std::optional<Position> offset;   // added to the object's drawn position
    std::optional<float> rotation;    // degrees, counter-clockwise
    std::optional<float> scale_x, scale_y;
    std::optional<std::string> sprite;  // switches the object's sprite from t on
};

struct AnimationTrack {
    std::string target;  // a descendant's name, or empty for the animated object itself
    std::vector<AnimationKey> keys;
};

// A clip starts when its parameter becomes true (or, for the idle clip with no
// parameter, when nothing else plays) and holds its last pose when it ends.
struct AnimationClip {
    std::string name;
    std::string when;  // parameter name; empty for the idle clip
    bool loop{false};
    std::vector<AnimationTrack> tracks;

    [[nodiscard]] double duration() const;
};

// The drawn pose an animation gives an object, on top of its scene position.
struct Pose {
    Position offset;
    float rotation{0};
    float scale_x{1}, scale_y{1};
};

class Animator {
public:
    std::map<std::string, bool> parameters;
    std::vector<AnimationClip> clips;

    // Returns false when the controller has no such parameter.
    bool set_bool(const std::string& name, bool value);
    [[nodiscard]] std::optional<bool> get_bool(const std::string& name) const;

    [[nodiscard]] const AnimationClip* playing() const;
    [[nodiscard]] double clip_time() const { return time_; }
    // True while the pose still changes (a looping clip, or one not yet at its end).
    [[nodiscard]] bool moving() const;

    // Advances the playing clip; returns the pose of each track at the new time.
    struct Sample {
        std::string target;
        Pose pose;
        std::optional<std::string> sprite;
    };
    std::vector<Sample> advance(double dt);

private:
    void start(int clip_index);
    int playing_{-1};
    double time_{0};
    bool started_idle_{false};
};

} // namespace pediachir
