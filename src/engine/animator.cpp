/*
 * Plays keyframed clips: a parameter that turns true picks a clip, and advance() moves the time on
 * and works out a pose for each track. Callers apply the samples themselves; nothing here touches
 * a scene object. The current clip is held as an index into the public clips list, so that list
 * must not be shortened or reordered while one plays.
 */
#include "animator.hpp"

#include <algorithm>
#include <cmath>

namespace pediachir {

// The time of the latest key in any track; 0 for a clip without keys.
double AnimationClip::duration() const {
    double d = 0;
    for (const auto& track : tracks)
        for (const auto& key : track.keys) d = std::max(d, key.t);
    return d;
}

bool Animator::set_bool(const std::string& name, bool value) {
    auto it = parameters.find(name);
    if (it == parameters.end()) return false;
    const bool was = it->second;
    it->second = value;
    // Only the change from false to true starts a clip, the first in the list that names the
    // parameter. Setting true again does not restart it, and setting false does not stop it.
    if (value && !was) {
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i].when == name) {
                start(static_cast<int>(i));
                break;
            }
    }
    return true;
}

std::optional<bool> Animator::get_bool(const std::string& name) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

const AnimationClip* Animator::playing() const {
    return playing_ < 0 ? nullptr : &clips[static_cast<std::size_t>(playing_)];
}

bool Animator::moving() const {
    // Before the first advance() an idle clip may still be waiting to start, so this counts as
    // moving.
    if (playing_ < 0) return !started_idle_;
    const AnimationClip& clip = clips[static_cast<std::size_t>(playing_)];
    return clip.loop || time_ < clip.duration();
}

void Animator::start(int clip_index) {
    playing_ = clip_index;
    time_ = 0;
}

namespace {

// Keys that leave this property unset are skipped, and the rest must be in time order. Before the
// first key its value holds, after the last key that one does. With 10 at 1 s and 20 at 3 s, t =
// 1.5 gives u = 0.25 and 12.5.
template <class T, class Get>
std::optional<T> interpolate(const std::vector<AnimationKey>& keys, double t, Get get) {
    const AnimationKey* before = nullptr;
    const AnimationKey* after = nullptr;
    for (const auto& k : keys) {
        if (!get(k)) continue;
        // Of two keys at the same time the later listed wins, which makes a jump.
        if (k.t <= t) before = &k;
        else if (!after) after = &k;
    }
    if (!before && !after) return std::nullopt;
    if (!before) return *get(*after);
    if (!after) return *get(*before);
    const double span = after->t - before->t;
    const double u = span <= 0 ? 1.0 : (t - before->t) / span;
    return *get(*before) + (*get(*after) - *get(*before)) * static_cast<float>(u);
}

} // namespace

std::vector<Animator::Sample> Animator::advance(double dt) {
    // The idle clip is looked for once, and only if no parameter has started a clip by then.
    if (playing_ < 0 && !started_idle_) {
        started_idle_ = true;
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i].when.empty()) {
                start(static_cast<int>(i));
                break;
            }
    }
    std::vector<Sample> samples;
    if (playing_ < 0) return samples;
    const AnimationClip& clip = clips[static_cast<std::size_t>(playing_)];
    time_ += dt;
    const double d = clip.duration();
    double t = time_;
    // time_ itself is not wrapped: a 2 s loop at 5 s is sampled at 1 s. A loop of zero length goes
    // to the other branch, since fmod by 0 gives no number.
    if (clip.loop && d > 0) t = std::fmod(time_, d);
    else t = std::min(time_, d);

    for (const auto& track : clip.tracks) {
        Sample s;
        s.target = track.target;
        auto ox = interpolate<float>(track.keys, t, [](const AnimationKey& k) -> std::optional<float> {
            return k.offset ? std::optional<float>(k.offset->x) : std::nullopt;
        });
        auto oy = interpolate<float>(track.keys, t, [](const AnimationKey& k) -> std::optional<float> {
            return k.offset ? std::optional<float>(k.offset->y) : std::nullopt;
        });
        // What no key of the track sets keeps the neutral value of Pose: no offset or rotation,
        // scale 1.
        if (ox) s.pose.offset.x = *ox;
        if (oy) s.pose.offset.y = *oy;
        if (auto r = interpolate<float>(track.keys, t, [](const AnimationKey& k) { return k.rotation; })) s.pose.rotation = *r;
        if (auto sx = interpolate<float>(track.keys, t, [](const AnimationKey& k) { return k.scale_x; })) s.pose.scale_x = *sx;
        if (auto sy = interpolate<float>(track.keys, t, [](const AnimationKey& k) { return k.scale_y; })) s.pose.scale_y = *sy;
        // Sprites switch rather than blend: the last one listed at or before t holds, and before
        // the first the sample carries none.
        for (const auto& k : track.keys)
            if (k.sprite && k.t <= t) s.sprite = k.sprite;
        samples.push_back(std::move(s));
    }
    return samples;
}

} // namespace pediachir
