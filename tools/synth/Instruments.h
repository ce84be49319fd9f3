/// The band. Each function plays one note that begins and ends in silence.
/// Pitches are MIDI note numbers (60 is middle C), times are seconds.
#pragma once

#include "Clip.h"

namespace tumbak::synth {

enum Pitch : int {
    F2 = 41,
    G2 = 43,
    A2 = 45,
    C3 = 48,
    D3 = 50,
    E3 = 52,
    F3 = 53,
    G3 = 55,
    A3 = 57,
    B3 = 59,
    C4 = 60,
    D4 = 62,
    E4 = 64,
    F4 = 65,
    G4 = 67,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    B5 = 83,
    C6 = 84,
    D6 = 86,
    E6 = 88,
    G6 = 91,
    A6 = 93,
    C7 = 96,
};

inline constexpr int kFifth = 7;
inline constexpr int kOctave = 12;

Clip Marimba(int pitch);
Clip Bell(int pitch);
Clip Pluck(int pitch);
Clip Bass(int pitch, double duration);
Clip WoodBlock(int pitch);

/// A hand drum, whose pitch sags onto the note.
Clip Drum(int pitch);

/// A slide whistle, with a vibrato `wobble` semitones deep.
Clip Whistle(int from, int to, double duration, double wobble);

/// A swell of noise whose band moves between two frequencies, in hertz.
Clip Whoosh(double from, double to, double duration);

Clip Shaker();

}  // namespace tumbak::synth
