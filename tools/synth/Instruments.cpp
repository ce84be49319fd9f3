/*
 * Synthesizes notes and noises from sines and filtered noise. The struck instruments share
 * Strike(), which sums fading overtones at a fixed pitch. Drum() and Whistle() change pitch as
 * they sound and carry a phase along, while Whoosh() carries the state of a filter, so they rely
 * on Clip::Record() asking for samples in order.
 */
#include "Instruments.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>

namespace tumbak::synth {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

/// One overtone of a struck body: its frequency as a multiple of the note's, and the time it takes to fall to 1/e.
struct Partial {
    double ratio;
    double gain;
    double decay;
};

double Hertz(double pitch) {
    // Pitch 69 is 440 Hz and 12 steps double it, so 81 is 880 Hz. Fractions are allowed, which the
    // glides need.
    return 440 * std::exp2((pitch - 69) / 12);
}

Clip Strike(int pitch, double duration, double attack, std::initializer_list<Partial> partials) {
    const double frequency = Hertz(pitch);
    const auto wave = [&](double time) {
        double sum = 0;
        for (const auto& [ratio, gain, decay] : partials)
            sum += gain * std::exp(-time / decay) * std::sin(kTurn * frequency * ratio * time);
        return sum;
    };
    // The overtones never quite reach zero by themselves, so the last third is faded out.
    return Clip::Record(duration, wave).Trim(duration, attack, duration / 3);
}

}  // namespace

Clip Marimba(int pitch) {
    return Strike(pitch, 0.9, 0.002, {{1, 1, 0.2}, {2, 0.08, 0.1}, {4, 0.28, 0.045}, {9.2, 0.05, 0.012}});
}

Clip Bell(int pitch) {
    return Strike(pitch, 1.2, 0.002, {{1, 1, 0.26}, {2, 0.3, 0.15}, {3.01, 0.12, 0.08}, {5.4, 0.05, 0.03}});
}

Clip Pluck(int pitch) {
    return Strike(pitch, 0.4, 0.003, {{1, 1, 0.13}, {2, 0.55, 0.09}, {3, 0.3, 0.06}, {4, 0.15, 0.04}, {5, 0.08, 0.03}});
}

Clip Bass(int pitch, double duration) {
    // Strong overtones keep the line audible on a phone's speaker.
    return Strike(pitch, duration, 0.008, {{1, 1, 0.4}, {2, 0.55, 0.22}, {3, 0.25, 0.12}, {4, 0.1, 0.07}});
}

Clip WoodBlock(int pitch) {
    return Strike(pitch, 0.12, 0.001, {{1, 1, 0.022}, {2.3, 0.35, 0.011}, {3.9, 0.12, 0.006}});
}

Clip Drum(int pitch) {
    constexpr double kDuration = 0.25;
    const auto wave = [pitch, phase = 0.0](double time) mutable {
        // The pitch starts 10 semitones high and falls towards the note, with 3.7 left after 18
        // ms. Adding up the phase keeps the wave unbroken while the frequency changes.
        phase += kTurn * Hertz(pitch + 10 * std::exp(-time / 0.018)) / kSampleRate;
        return std::exp(-time / 0.055) * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    };
    return Clip::Record(kDuration, wave).Trim(kDuration, 0.002, 0.08);
}

Clip Whistle(int from, int to, double duration, double wobble) {
    constexpr double kVibratoHertz = 9;
    const auto wave = [=, phase = 0.0](double time) mutable {
        // The glide is even in pitch, not in hertz: from 60 to 72 it passes 66 halfway. The wobble
        // is in semitones.
        const double pitch = from + (to - from) * time / duration + wobble * std::sin(kTurn * kVibratoHertz * time);
        phase += kTurn * Hertz(pitch) / kSampleRate;
        return std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
    };
    return Clip::Record(duration, wave).Trim(duration, duration / 10, duration / 2.5);
}

Clip Whoosh(double from, double to, double duration) {
    constexpr double kDamping = 0.7;
    std::minstd_rand random;  // The same noise on every run and every platform.
    double low = 0;
    double band = 0;
    const auto wave = [&](double time) {
        const double noise = 2.0 * static_cast<double>(random()) / std::minstd_rand::max() - 1;
        // Even in octaves: from 500 to 2000 Hz it passes 1000 halfway. Both ends must be above
        // zero.
        const double centre = from * std::pow(to / from, time / duration);
        const double step = 2 * std::sin(std::numbers::pi * centre / kSampleRate);
        // The order matters: low moves first, and band then uses its new value.
        low += step * band;
        band += step * (noise - low - kDamping * band);
        return band;
    };
    // The level of the filtered noise varies with the sweep, so it is brought to full scale before
    // the fades. These fill the whole duration and meet at 0.4 of it.
    return Clip::Record(duration, wave).Normalize(0).Trim(duration, duration * 0.4, duration * 0.6);
}

Clip Shaker() {
    return Whoosh(5000, 6500, 0.06);
}

}  // namespace tumbak::synth
