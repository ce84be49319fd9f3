/*
 * Holds sound as a row of samples and edits it in place. The edits return the clip itself, so that
 * calls can be chained, and their order matters: a level set by Normalize() holds only until a
 * later edit changes it. Samples may go beyond full scale until Save() clamps them.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace tumbak::synth {
namespace {

/// Rises smoothly from 0 at `position` 0 to 1 at `length`, and stays there.
double Ramp(std::size_t position, std::size_t length) {
    // This also catches length 0, which would divide by zero below.
    if (position >= length) return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(position) / static_cast<double>(length));
}

template <int Bytes>
void WriteLittleEndian(std::ostream& out, std::uint32_t value) {
    for (int i = 0; i < Bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::size_t Clip::ToSamples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

Clip& Clip::Add(double start, const Clip& other, double gain) {
    const auto offset = ToSamples(start);
    _samples.resize(std::max(_samples.size(), offset + other._samples.size()));
    for (std::size_t i = 0; i < other._samples.size(); ++i) _samples[offset + i] += gain * other._samples[i];
    return *this;
}

Clip& Clip::Reverberate(double amount) {
    constexpr double kTail = 1.5;
    constexpr double kFeedback = 0.68;
    constexpr double kBrightness = 0.35;

    _samples.resize(_samples.size() + ToSamples(kTail));
    // Copied after the resize, so the delay lines also run through the silent tail. They read only
    // the dry sound, never one another's echoes.
    const auto dry = _samples;
    // No delay is a multiple of another, so the echoes blur instead of ringing at one pitch.
    for (const double delay : {0.0293, 0.0347, 0.0419, 0.0473, 0.0557, 0.0631}) {
        std::vector<double> line(ToSamples(delay));
        double echo = 0;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // The slot still holds what was stored one delay ago, 1292 samples for 0.0293 s.
            // Smoothing dulls the echo further on each pass, and feedback below 1 lets it die
            // away.
            double& slot = line[i % line.size()];
            echo += kBrightness * (slot - echo);
            slot = dry[i] + kFeedback * echo;
            _samples[i] += amount * echo;
        }
    }
    return *this;
}

Clip& Clip::Trim(double duration, double fadeIn, double fadeOut) {
    _samples.resize(ToSamples(duration));
    for (std::size_t i = 0; i < _samples.size(); ++i)
        _samples[i] *= Ramp(i, ToSamples(fadeIn)) * Ramp(_samples.size() - 1 - i, ToSamples(fadeOut));
    return *this;
}

Clip& Clip::Loop(double duration) {
    const auto length = ToSamples(duration);
    // With a length of 100, samples 105 and 205 are both added to sample 5.
    for (std::size_t i = length; i < _samples.size(); ++i) _samples[i % length] += _samples[i];
    _samples.resize(length);
    return *this;
}

Clip& Clip::Normalize(double decibels) {
    double peak = 0;
    for (const double sample : _samples) peak = std::max(peak, std::abs(sample));
    // Silence has no peak to divide by, and stays as it is.
    if (peak > 0) {
        // A level of -6 decibels means a peak of 10^(-0.3), about 0.5.
        const double gain = std::pow(10, decibels / 20) / peak;
        for (double& sample : _samples) sample *= gain;
    }
    return *this;
}

void Clip::Save(const std::filesystem::path& path) const {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(_samples.size()) * kBytesPerSample;

    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // Counts what follows this field: 36 more header bytes and the data.
    WriteLittleEndian<4>(out, 36 + dataSize);
    out << "WAVEfmt ";
    WriteLittleEndian<4>(out, 16);  // size of the format chunk
    WriteLittleEndian<2>(out, 1);   // PCM
    WriteLittleEndian<2>(out, 1);   // channels
    WriteLittleEndian<4>(out, kSampleRate);
    WriteLittleEndian<4>(out, kSampleRate * kBytesPerSample);
    WriteLittleEndian<2>(out, kBytesPerSample);
    WriteLittleEndian<2>(out, 8 * kBytesPerSample);
    out << "data";
    WriteLittleEndian<4>(out, dataSize);
    // Negative values wrap to two's complement, and the low two bytes are written: -1.0 becomes
    // -32767, stored as 01 80.
    for (const double sample : _samples)
        WriteLittleEndian<2>(out, static_cast<std::uint32_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767)));
    // A failed opening or write leaves the stream in error, so one check at the end is enough.
    if (!out.flush()) throw std::runtime_error("Cannot write " + path.string());
}

}  // namespace tumbak::synth
