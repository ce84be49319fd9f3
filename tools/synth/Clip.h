/// A stretch of mono sound, and the few things a mixing desk does to one. Times are in seconds.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace tumbak::synth {

inline constexpr int kSampleRate = 44100;

class Clip {
public:
    /// Samples `wave(time)` from time 0 on, in order, so the wave may keep state.
    template <typename TWave>
    static Clip Record(double duration, TWave wave) {
        Clip clip;
        clip._samples.resize(ToSamples(duration));
        for (std::size_t i = 0; i < clip._samples.size(); ++i)
            clip._samples[i] = wave(static_cast<double>(i) / kSampleRate);
        return clip;
    }

    /// Mixes another clip in, growing as needed.
    Clip& Add(double start, const Clip& other, double gain = 1);

    /// Adds the echoes of a small room, which lengthen the clip.
    Clip& Reverberate(double amount);

    /// Cuts or pads to the duration and ramps both ends to silence, so that neither clicks.
    Clip& Trim(double duration, double fadeIn, double fadeOut);

    /// Folds whatever rings on past the duration back onto the start, so that the clip repeats without a seam.
    Clip& Loop(double duration);

    /// Scales the clip so that its highest peak lies at the level, in decibels relative to full scale.
    Clip& Normalize(double decibels);

    /// Writes a 16-bit WAV file. Throws std::runtime_error when it cannot.
    void Save(const std::filesystem::path& path) const;

private:
    static std::size_t ToSamples(double seconds);

    std::vector<double> _samples;
};

}  // namespace tumbak::synth
