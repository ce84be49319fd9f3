/*
 * Composes short sound effects by mixing instrument clips at chosen times and gains. Layers go
 * into an empty clip, some mixes get echoes, and Master() cuts, fades and levels the sum. Because
 * the level is set last, the gains count only in proportion to one another.
 */
#include <array>
#include <initializer_list>

#include "Instruments.h"
#include "Sounds.h"

namespace tumbak::synth {
namespace {

/// Plays the pitches one after another, `gap` seconds apart.
Clip Run(Clip (*instrument)(int), double gap, std::initializer_list<int> pitches) {
    // Only the starts are a gap apart; the notes ring on over one another. With a gap of 0.07 they
    // start at 0, 0.07, 0.14 and so on.
    Clip run;
    double time = 0;
    for (const int pitch : pitches) {
        run.Add(time, instrument(pitch));
        time += gap;
    }
    return run;
}

Clip Master(Clip mix, double duration, double peakDecibels) {
    // Levels after the cut, so that the peak is measured on what remains. The fade-out takes the
    // last third.
    return mix.Trim(duration, 0.001, duration / 3).Normalize(peakDecibels);
}

}  // namespace

Clip Click() {
    Clip mix;
    mix.Add(0, WoodBlock(G5));
    mix.Add(0, Whistle(C5, C6, 0.06, 0), 0.6);
    return Master(mix, 0.12, -9);
}

Clip Start() {
    Clip mix;
    mix.Add(0, Whistle(G4, G5, 0.24, 0.3), 0.5);
    mix.Add(0, Whoosh(500, 2800, 0.3), 0.35);
    mix.Add(0.1, Run(Marimba, 0.07, {C5, E5, G5, C6}), 0.7);
    return Master(mix.Reverberate(0.05), 0.7, -5);
}

Clip Grab() {
    Clip mix;
    mix.Add(0, Drum(G3));
    mix.Add(0, WoodBlock(C5), 0.7);
    mix.Add(0, Whoosh(2200, 900, 0.06), 0.3);
    return Master(mix, 0.2, -5);
}

Clip Streak(int streak) {
    constexpr std::array<int, kStreakSounds> kScale{C5, D5, E5, F5, G5, A5, B5, C6, D6};
    // Streak 1 takes the first pitch. Streak 0 becomes a huge index, and at() throws.
    const int pitch = kScale.at(static_cast<std::size_t>(streak - 1));
    Clip mix;
    mix.Add(0, Drum(G3), 0.4);
    mix.Add(0, Marimba(pitch), 0.6);
    mix.Add(0, Bell(pitch), 0.6);
    // The chime an octave up grows with the streak: its gain is 0.22 at 1 and 0.3 at 5.
    mix.Add(0.06, Bell(pitch + kOctave), 0.2 + 0.02 * streak);
    return Master(mix.Reverberate(0.04), 0.48, -5);
}

Clip Fail() {
    Clip mix;
    mix.Add(0, Whoosh(2500, 700, 0.15), 0.4);
    mix.Add(0.02, Whistle(C6, G4, 0.6, 0.6), 0.5);
    mix.Add(0.55, Run(Marimba, 0.13, {G3, C3}), 0.6);
    // Lands with the second marimba note, at 0.55 + 0.13.
    mix.Add(0.68, Drum(C3), 0.6);
    return Master(mix.Reverberate(0.03), 1.0, -6);
}

Clip NewHighScore() {
    Clip mix;
    mix.Add(0, Run(Marimba, 0.09, {G4, C5, E5, G5}));
    mix.Add(0, Run(Pluck, 0.09, {G4, C5, E5, G5}), 0.4);
    mix.Add(0.45, Marimba(E5));
    mix.Add(0.54, Run(Bell, 0.012, {C5, E5, G5, C6}), 0.5);
    mix.Add(0.72, Run(Bell, 0.06, {E6, G6, C7}), 0.2);
    return Master(mix.Reverberate(0.06), 1.3, -4);
}

Clip LootAnticipate() {
    Clip mix;
    // A roll that climbs, quickens and swells until the lid gives way.
    double time = 0;
    double gap = 0.15;
    double gain = 0.4;
    // The gaps shrink by a tenth, so the starts stay below 0.15 / (1 - 0.9) = 1.5 seconds, the
    // length of the clip. The last of the 17 notes starts near 1.22 with gain 0.88.
    for (const int pitch : {G3, A3, B3, C4, D4, E4, F4, G4, A4, B4, C5, D5, E5, F5, G5, A5, B5}) {
        mix.Add(time, Marimba(pitch), gain);
        mix.Add(time, WoodBlock(G4), gain / 2);
        time += gap;
        gap *= 0.9;
        gain += 0.03;
    }
    mix.Add(0.3, Whoosh(300, 3500, 1.1), 0.3);
    return Master(mix, 1.5, -6);
}

Clip LootOpen() {
    Clip mix;
    mix.Add(0, Drum(C3), 1.2);
    mix.Add(0, Whistle(C5, C6, 0.07, 0), 0.7);
    mix.Add(0, Whoosh(5000, 2000, 0.25), 0.3);
    mix.Add(0.04, Run(Marimba, 0.01, {C4, G4, C5, E5}), 0.5);
    // The last of the eight bells starts at 0.08 + 7 * 0.06 = 0.5.
    mix.Add(0.08, Run(Bell, 0.06, {C5, E5, G5, C6, D6, E6, G6, C7}), 0.4);
    return Master(mix.Reverberate(0.07), 1.3, -4);
}

}  // namespace tumbak::synth
