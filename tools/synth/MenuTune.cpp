/*
 * Builds a looping tune from a table of bars, laying them end to end on a running clock. Each bar
 * yields a melody and strums, gathered in one clip, and bass and percussion, gathered in another,
 * so that the first can take reverb before the two are joined, looped and levelled. The parts
 * share one swung quaver grid, which keeps them together.
 */
#include <array>
#include <cstddef>

#include "Instruments.h"
#include "Sounds.h"

namespace tumbak::synth {
namespace {

constexpr double kBeat = 0.5;
constexpr double kBar = 4 * kBeat;
// Takes the place of MIDI note 0, so that pitch can't be written in the score.
constexpr int kRest = 0;

struct Chord {
    int root;
    std::array<int, 3> strum;
};

constexpr Chord kC{C3, {G3, C4, E4}};
constexpr Chord kDm{D3, {A3, D4, F4}};
constexpr Chord kEm{E3, {G3, B3, E4}};
constexpr Chord kF{F2, {A3, C4, F4}};
constexpr Chord kG{G2, {G3, B3, D4}};
constexpr Chord kAm{A2, {A3, C4, E4}};

struct Bar {
    Chord chord;
    std::array<int, 8> melody;  // in quavers
    bool withBells = false;
};

constexpr std::array<Bar, 12> kScore{{
    // The question.
    {kC, {E5, kRest, G5, E5, kRest, C5, D5, E5}},
    {kAm, {C5, kRest, A4, kRest, kRest, kRest, A4, C5}},
    {kF, {F5, kRest, A5, F5, kRest, C5, D5, E5}},
    {kG, {D5, kRest, kRest, G4, B4, kRest, D5, kRest}},
    // The answer.
    {kC, {E5, kRest, G5, E5, kRest, C5, E5, G5}},
    {kAm, {A5, kRest, E5, kRest, kRest, kRest, C5, E5}},
    {kG, {D5, kRest, G5, D5, kRest, B4, C5, D5}},
    {kC, {C5, kRest, kRest, kRest, G4, C5, E5, G5}},
    // The view from the top, and the way back.
    {kF, {A5, kRest, kRest, C6, kRest, A5, G5, F5}, true},
    {kEm, {G5, kRest, kRest, B5, kRest, G5, E5, kRest}, true},
    {kDm, {F5, kRest, A5, F5, kRest, D5, E5, F5}, true},
    {kG, {G5, kRest, D5, B4, G4, kRest, kRest, kRest}, true},
}};

/// When a quaver of the bar falls. Those off the beat come late, which gives the tune its lilt.
double Quaver(std::size_t index) {
    constexpr double kSwing = 0.58;
    // Pairs of quavers share a beat: index 3 falls at 0.5 * (1 + 0.58) = 0.79 s, where an even
    // split would give 0.75 s.
    return kBeat * (static_cast<double>(index / 2) + (index % 2 == 1 ? kSwing : 0));
}

Clip Melody(const Bar& bar) {
    Clip part;
    for (std::size_t i = 0; i < bar.melody.size(); ++i) {
        if (bar.melody[i] == kRest) continue;
        part.Add(Quaver(i), Marimba(bar.melody[i]), i % 2 == 0 ? 1 : 0.8);
        if (bar.withBells) part.Add(Quaver(i), Bell(bar.melody[i] + kOctave), 0.16);
    }
    return part;
}

Clip Strums(const Chord& chord) {
    constexpr double kStringGap = 0.012;
    Clip strum;
    for (std::size_t i = 0; i < chord.strum.size(); ++i)
        strum.Add(kStringGap * static_cast<double>(i), Pluck(chord.strum[i]));
    // Builds the strum once, its strings 12 ms apart, then places it at three levels.
    return Clip().Add(Quaver(2), strum).Add(Quaver(5), strum, 0.6).Add(Quaver(6), strum, 0.9);
}

Clip BassLine(const Chord& chord) {
    Clip part;
    // At 0.7 s this ends before the next bass note at 0.79 s, and that one, 0.2 s long, ends just
    // before the beat at 1 s.
    part.Add(Quaver(0), Bass(chord.root, 1.4 * kBeat));
    part.Add(Quaver(3), Bass(chord.root, 0.4 * kBeat), 0.6);
    part.Add(Quaver(4), Bass(chord.root + kFifth, 1.4 * kBeat), 0.8);
    return part;
}

Clip Percussion() {
    Clip part;
    for (std::size_t i = 0; i < 8; ++i) part.Add(Quaver(i), Shaker(), i % 2 == 0 ? 0.2 : 0.35);
    part.Add(Quaver(0), Drum(C3)).Add(Quaver(4), Drum(G3), 0.6);
    part.Add(Quaver(2), WoodBlock(G5), 0.4).Add(Quaver(6), WoodBlock(C5), 0.4);
    return part;
}

}  // namespace

Clip MenuTune() {
    Clip mix;
    Clip rhythm;
    double time = 0;
    for (const Bar& bar : kScore) {
        mix.Add(time, Melody(bar)).Add(time, Strums(bar.chord), 0.22);
        rhythm.Add(time, BassLine(bar.chord), 0.5).Add(time, Percussion(), 0.3);
        // After the last bar this holds the length of the whole tune, 12 * 2 = 24 s, which becomes
        // the loop length.
        time += kBar;
    }
    // The rhythm section stays dry: echoes would muddy it.
    return mix.Reverberate(0.06).Add(0, rhythm).Loop(time).Normalize(-4);
}

}  // namespace tumbak::synth
