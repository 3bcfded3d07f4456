// Synthesises the game's nine sound effects and writes them as WAV files
// (PCM 16-bit, mono, 22050 Hz) into the folder given on the command line.
//
// Each clip is built from a few sine partials and filtered noise, shaped by
// smooth envelopes, then brought to its own peak level (all at or below
// -5 dBFS) and faded at both ends. The noise comes from a fixed seed, so the
// files are the same at every build.
//
// The nine files together stay under 200 KB, which at this sample format
// leaves about 4.5 s of sound in all: the clips are kept short accordingly.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

int to_index(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(to_index(seconds)), 0.0);
}

// 0 -> 1 along half a cosine: no corner, so no click.
double smooth_step(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Equal-tempered pitch, A4 = 440 Hz.
double note(int semitones_from_a4) {
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

constexpr int kE4 = -5;
constexpr int kG4 = -2;
constexpr int kA4 = 0;
constexpr int kB4 = 2;
constexpr int kC5 = 3;
constexpr int kE5 = 7;
constexpr int kG5 = 10;
constexpr int kC6 = 15;

// A struck, bell-like note: quick soft attack, exponential decay, upper
// partials dying away faster than the fundamental so the note mellows as it
// rings.
struct Chime {
    double start;       // s
    double frequency;   // Hz
    double gain;
    double decay;       // s, time constant of the fundamental
    double brightness;  // weight of the upper partials, 0..1
};

void add_chime(Samples& out, const Chime& c) {
    constexpr double kAttack = 0.006;
    struct Partial {
        double ratio;
        double weight;
        double decay_factor;
    };
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.45}, {3.0, 0.18, 0.3}, {4.2, 0.08, 0.18}};
    const int first = to_index(c.start);
    for (int i = first; i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        const double attack = smooth_step(t / kAttack);
        double sum = 0.0;
        for (const Partial& p : partials) {
            if (p.ratio * c.frequency >= 0.45 * kRate) {
                continue;
            }
            const double weight = p.ratio == 1.0 ? p.weight : p.weight * c.brightness;
            sum += weight * std::exp(-t / (c.decay * p.decay_factor)) *
                   std::sin(kTwoPi * p.ratio * c.frequency * t);
        }
        out[static_cast<std::size_t>(i)] += c.gain * attack * sum;
    }
}

// A steady sine burst with rounded edges (the monitor beep).
void add_beep(Samples& out, double start, double length, double frequency, double edge) {
    const int first = to_index(start);
    const int count = to_index(length);
    for (int k = 0; k < count && first + k < static_cast<int>(out.size()); ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double envelope = smooth_step(t / edge) * smooth_step((length - t) / edge);
        out[static_cast<std::size_t>(first + k)] += envelope * std::sin(kTwoPi * frequency * t);
    }
}

// A short percussive tone whose pitch falls from `from` to `to` Hz: the
// falling pitch is what makes a "pop" or a "tock" rather than a beep.
void add_tick(Samples& out, double from, double to, double sweep, double decay) {
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = to + (from - to) * std::exp(-t / sweep);
        phase += kTwoPi * frequency / kRate;
        const double envelope = smooth_step(t / 0.0015) * std::exp(-t / decay);
        out[i] += envelope * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    }
}

// xorshift32 with a fixed seed: the same noise on every machine, unlike the
// distributions of <random>.
class Noise {
public:
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_{0x5EED1234U};
};

// State-variable band-pass (trapezoidal form), stable while its centre
// frequency moves from one sample to the next.
class BandPass {
public:
    double process(double in, double centre, double q) {
        const double g = std::tan(kPi * centre / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double v1 = a1 * ic1_ + a2 * (in - ic2_);
        const double v2 = ic2_ + g * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return v1;
    }

private:
    double ic1_{0.0};
    double ic2_{0.0};
};

// Fades both ends and scales the clip so that its peak sits at `peak_dbfs`.
void finish(Samples& s, double peak_dbfs, double fade_in, double fade_out) {
    const double n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double left = (n - 1.0 - static_cast<double>(i)) / kRate;
        s[i] *= smooth_step(t / fade_in) * smooth_step(left / fade_out);
    }
    double peak = 0.0;
    for (const double v : s) {
        peak = std::max(peak, std::abs(v));
    }
    if (peak > 0.0) {
        const double scale = std::pow(10.0, peak_dbfs / 20.0) / peak;
        for (double& v : s) {
            v *= scale;
        }
    }
}

// ---- the nine clips -----------------------------------------------------

// Three rising notes of a C major chord, soft and round.
Samples debut_scene() {
    Samples s = silence(0.62);
    add_chime(s, {0.00, note(kC5), 0.9, 0.20, 0.35});
    add_chime(s, {0.12, note(kE5), 0.8, 0.20, 0.35});
    add_chime(s, {0.24, note(kG5), 0.9, 0.16, 0.35});
    finish(s, -6.0, 0.002, 0.06);
    return s;
}

Samples click_bouton() {
    Samples s = silence(0.06);
    add_tick(s, 1300.0, 420.0, 0.006, 0.011);
    finish(s, -9.0, 0.001, 0.01);
    return s;
}

// C major arpeggio up to the octave, then a few high glints.
Samples bravo() {
    Samples s = silence(0.70);
    const int steps[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) {
        add_chime(s, {0.07 * i, note(steps[i]), 0.8, i == 3 ? 0.20 : 0.15, 0.7});
    }
    const double glints[][2] = {{0.28, note(kC6 + 12)}, {0.34, note(kC6 + 16)},
                                {0.40, note(kC6 + 19)}, {0.47, note(kC6 + 24)}};
    for (const auto& [start, frequency] : glints) {
        add_chime(s, {start, frequency, 0.16, 0.045, 0.0});
    }
    finish(s, -5.0, 0.002, 0.08);
    return s;
}

// "Oh-oh": a sung minor third down, the second note sagging a little.
Samples perdu() {
    Samples s = silence(0.52);
    struct Voice {
        double start;
        double length;
        double frequency;
        double sag; // relative pitch drop over the note
    };
    const Voice voices[] = {{0.00, 0.20, note(kG4), 0.0}, {0.23, 0.29, note(kE4), 0.035}};
    for (const Voice& v : voices) {
        const int first = to_index(v.start);
        const int count = to_index(v.length);
        double phase = 0.0;
        for (int k = 0; k < count && first + k < static_cast<int>(s.size()); ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double x = t / v.length;
            const double frequency = v.frequency * (1.0 - v.sag * smooth_step(x));
            phase += kTwoPi * frequency / kRate;
            const double envelope = smooth_step(t / 0.025) * std::exp(-2.0 * x) *
                                    smooth_step((v.length - t) / 0.07);
            const double tone = std::sin(phase) + 0.30 * std::sin(2.0 * phase) + 0.10 * std::sin(3.0 * phase);
            s[static_cast<std::size_t>(first + k)] += envelope * tone;
        }
    }
    finish(s, -7.0, 0.002, 0.02);
    return s;
}

Samples cocher_case() {
    Samples s = silence(0.05);
    add_tick(s, 3000.0, 2200.0, 0.004, 0.006);
    finish(s, -10.0, 0.001, 0.01);
    return s;
}

Samples decocher_case() {
    Samples s = silence(0.05);
    add_tick(s, 1500.0, 1000.0, 0.004, 0.007);
    finish(s, -10.0, 0.001, 0.01);
    return s;
}

// Noise through two band-passes whose centre climbs (two, for soft rather
// than hissy skirts), under a quiet rising tone.
Samples zoom() {
    const double length = 0.45;
    Samples s = silence(length);
    Noise noise;
    BandPass first;
    BandPass second;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / length;
        const double centre = 350.0 * std::pow(4000.0 / 350.0, x);
        const double whoosh = second.process(first.process(noise.next(), centre, 1.2), centre, 1.2);
        phase += kTwoPi * (0.5 * centre) / kRate;
        const double envelope = smooth_step(x / 0.7) * smooth_step((1.0 - x) / 0.3);
        s[i] = envelope * (whoosh + 0.12 * std::sin(phase));
    }
    finish(s, -9.0, 0.005, 0.02);
    return s;
}

// Three monitor beeps, 0.5 s apart.
Samples frequence_cardiaque() {
    Samples s = silence(1.10);
    for (int beat = 0; beat < 3; ++beat) {
        add_beep(s, 0.5 * beat, 0.10, 1000.0, 0.008);
    }
    finish(s, -10.0, 0.001, 0.002);
    return s;
}

// Two-tone "pin-pon", twice, gliding from each tone to the next.
Samples gyrophare() {
    const double length = 0.95;
    Samples s = silence(length);
    const double tone_length = length / 4.0;
    const double glide = 0.03;
    const double high = note(kB4);
    const double low = note(kA4);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int tone = static_cast<int>(t / tone_length);
        // 1 on the high tone, 0 on the low one; each tone starts by gliding
        // away from the one before.
        const double target = tone % 2 == 0 ? 1.0 : 0.0;
        const double from = tone == 0 ? target : 1.0 - target;
        const double weight = from + (target - from) * smooth_step((t - tone * tone_length) / glide);
        phase += kTwoPi * low * std::pow(high / low, weight) / kRate;
        s[i] = std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
    }
    finish(s, -12.0, 0.04, 0.10);
    return s;
}

// ---- WAV output ---------------------------------------------------------

void put_u16(std::string& bytes, std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFFU));
    bytes.push_back(static_cast<char>(v >> 8U));
}

void put_u32(std::string& bytes, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((v >> shift) & 0xFFU));
    }
}

std::string wav_bytes(const Samples& samples) {
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + data_size);
    bytes += "RIFF";
    put_u32(bytes, 36 + data_size);
    bytes += "WAVEfmt ";
    put_u32(bytes, 16);          // fmt chunk size
    put_u16(bytes, 1);           // PCM
    put_u16(bytes, 1);           // mono
    put_u32(bytes, kRate);       // sample rate
    put_u32(bytes, kRate * 2);   // byte rate
    put_u16(bytes, 2);           // block align
    put_u16(bytes, 16);          // bits per sample
    bytes += "data";
    put_u32(bytes, data_size);
    for (const double v : samples) {
        const long level = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put_u16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(level)));
    }
    return bytes;
}

bool write_wav(const std::filesystem::path& file, const Samples& samples) {
    const std::string bytes = wav_bytes(samples);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "pediachir-soundgen: impossible d'écrire " << file.string() << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage : pediachir-soundgen <dossier de sortie>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        std::cerr << "pediachir-soundgen: " << folder.string() << " n'est pas un dossier utilisable"
                  << (error ? " (" + error.message() + ")" : std::string()) << "\n";
        return 1;
    }

    struct Clip {
        const char* name;
        Samples (*make)();
    };
    const Clip clips[] = {
        {"DebutScene.wav", debut_scene},     {"ClickBouton.wav", click_bouton},
        {"Bravo.wav", bravo},                {"Perdu.wav", perdu},
        {"CocherCase.wav", cocher_case},     {"DecocherCase.wav", decocher_case},
        {"Zoom.wav", zoom},                  {"FrequenceCardiaque.wav", frequence_cardiaque},
        {"Gyrophare.wav", gyrophare},
    };
    for (const Clip& clip : clips) {
        if (!write_wav(folder / clip.name, clip.make())) {
            return 1;
        }
    }
    return 0;
}
