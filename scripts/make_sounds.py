#!/usr/bin/env python3
"""Synthesises every sound clip of the game into content/sounds/ (16-bit mono WAV, 22050 Hz).

Everything here is made from sine waves, simple waveforms and seeded noise: no recording goes in.
Run it from anywhere; the output is the same on every run (fixed random seed):

    python3 scripts/make_sounds.py [OUTPUT_DIR]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
rng = random.Random(20240611)

A4 = 440.0


def note(name):
    """Frequency of a note name like "C5", "F#4", "Bb3"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return A4 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


class Track:
    """A mono buffer of floats; sounds are added at a time offset. With loop=True, what runs
    past the end wraps to the start, so a music piece loops without a seam."""

    def __init__(self, seconds, loop=False):
        self.data = [0.0] * int(seconds * RATE)
        self.loop = loop

    def add(self, start, samples, gain=1.0):
        n = len(self.data)
        at = int(start * RATE)
        for i, s in enumerate(samples):
            j = at + i
            if j >= n:
                if not self.loop:
                    break
                j %= n
            self.data[j] += s * gain

    def normalised(self, peak=0.7):
        top = max(1e-9, max(abs(s) for s in self.data))
        return [s * peak / top for s in self.data]


def envelope(i, n, attack, release, decay=None):
    """Linear attack, then either an exponential decay (decay = time constant, s) or a hold,
    and a linear release at the end; i and n in samples, times in seconds."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if decay is not None:
        a *= math.exp(-max(0.0, t - attack) / decay)
    left = (n - i) / RATE
    if release > 0 and left < release:
        a *= max(0.0, left / release)
    return a


def tone(freq, seconds, attack=0.005, release=0.02, decay=None, partials=((1, 1.0),),
         vibrato=0.0, glide_to=None):
    """A tone of a few sine partials (ratio, amplitude); glide_to bends it linearly."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * i / max(1, n - 1)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE)
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * f * ratio / RATE
            s += amp * math.sin(phase[k])
        out.append(s * envelope(i, n, attack, release, decay))
    return out


def noise(seconds, attack=0.002, release=0.02, decay=None, smooth=0.0):
    """Seeded white noise, optionally low-passed (smooth in 0..1: more is darker)."""
    n = int(seconds * RATE)
    out = []
    last = 0.0
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        last = last * smooth + x * (1.0 - smooth)
        out.append(last * envelope(i, n, attack, release, decay))
    return out


BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.15), (4.2, 0.08))
METAL = ((1, 1.0), (2.76, 0.5), (5.40, 0.25), (8.93, 0.1))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.05))
PLUCK = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1))
PAD = ((1, 1.0), (2, 0.12), (0.5, 0.25))


def clip(seconds, parts, peak=0.7):
    t = Track(seconds)
    for start, samples, gain in parts:
        t.add(start, samples, gain)
    return t.normalised(peak)


def arpeggio(names, step, length, partials=BELL, decay=0.25, gain=1.0):
    return [(i * step, tone(note(n), length, decay=decay, partials=partials), gain)
            for i, n in enumerate(names)]


def effects():
    fx = {}
    fx["button_1"] = clip(0.06, [(0, tone(1400, 0.06, attack=0.001, decay=0.012), 1.0),
                                 (0, noise(0.01, decay=0.003), 0.3)], 0.6)
    fx["button_2"] = clip(0.06, [(0, tone(1150, 0.06, attack=0.001, decay=0.014), 1.0),
                                 (0, noise(0.01, decay=0.003), 0.3)], 0.6)
    fx["play_button"] = clip(0.3, arpeggio(["E5", "B5"], 0.07, 0.22, decay=0.08), 0.65)
    fx["word_found_1"] = clip(0.7, arpeggio(["C6", "E6", "G6"], 0.06, 0.55, decay=0.18), 0.65)
    fx["word_found_2"] = clip(0.7, arpeggio(["D6", "F#6", "A6"], 0.06, 0.55, decay=0.18), 0.65)
    fx["victory"] = clip(1.6, arpeggio(["C5", "E5", "G5", "C6"], 0.12, 0.5, decay=0.2) +
                         [(0.5, tone(note(n), 1.1, attack=0.02, decay=0.45, partials=BELL), 0.5)
                          for n in ("C5", "E5", "G5", "C6")], 0.7)
    fx["victory_challenge"] = clip(1.6, arpeggio(["G5", "B5", "D6", "G6"], 0.09, 0.45,
                                                 decay=0.18) +
                                   [(0.4, tone(note(n), 1.2, attack=0.02, decay=0.5,
                                               partials=BELL), 0.5)
                                    for n in ("G5", "B5", "D6", "G6")], 0.7)
    fx["defeat"] = clip(1.9, [(i * 0.28, tone(note(n), 0.5 if i < 3 else 1.0, attack=0.02,
                                              release=0.15, partials=SOFT, vibrato=0.01), 1.0)
                              for i, n in enumerate(["G4", "F#4", "F4", "E4"])], 0.6)
    sparkle = [(0.35 + 0.07 * i, tone(note(n), 0.4, decay=0.1, partials=METAL), 0.35)
               for i, n in enumerate(["E6", "G#6", "B6", "E7", "G#7"])]
    fx["chest_open"] = clip(1.1, [(0, tone(90, 0.35, attack=0.05, release=0.1, partials=SOFT,
                                           glide_to=140), 0.6),
                                  (0, noise(0.35, attack=0.05, release=0.1, smooth=0.93), 0.6),
                                  (0.3, noise(0.06, decay=0.02, smooth=0.6), 0.6)] + sparkle,
                          0.7)

    def thump(f):
        return tone(f, 0.22, attack=0.004, decay=0.06, partials=((1, 1.0), (2, 0.3)),
                    glide_to=f * 0.6)

    fx["heartbeat"] = clip(0.8, [(0, thump(70), 1.0), (0.22, thump(60), 0.75)], 0.8)
    fx["time_extra"] = clip(0.7, [(0, tone(300, 0.3, attack=0.03, release=0.05, partials=SOFT,
                                           glide_to=900), 0.5),
                                  (0.25, tone(note("A6"), 0.45, decay=0.15, partials=BELL), 0.8)],
                            0.65)
    fx["coins_1"] = clip(0.45, [(0, tone(note("B6"), 0.2, decay=0.05, partials=METAL), 0.8),
                                (0.07, tone(note("E7"), 0.38, decay=0.12, partials=METAL), 1.0)],
                         0.6)
    fx["coins_2"] = clip(0.45, [(0, tone(note("A6"), 0.2, decay=0.05, partials=METAL), 0.8),
                                (0.06, tone(note("D7"), 0.38, decay=0.12, partials=METAL), 1.0)],
                         0.6)
    fx["key_jingle"] = clip(0.6, [(0.06 * i + rng.uniform(0, 0.02),
                                   tone(rng.uniform(2600, 4200), 0.25, decay=0.05,
                                        partials=METAL), 0.7) for i in range(6)], 0.55)
    fx["hints_reward"] = clip(0.8, arpeggio(["C6", "D6", "E6", "G6", "A6", "C7"], 0.06, 0.35,
                                            partials=SOFT, decay=0.12), 0.6)
    fx["coins_spend"] = clip(0.35, [(0, tone(note("E7"), 0.15, decay=0.04, partials=METAL), 1.0),
                                    (0.07, tone(note("B6"), 0.25, decay=0.07, partials=METAL),
                                     0.8)], 0.55)
    fx["key_use"] = clip(0.35, [(0, noise(0.03, decay=0.008, smooth=0.3), 0.7),
                                (0.1, tone(180, 0.2, attack=0.002, decay=0.05, partials=PLUCK),
                                 1.0),
                                (0.1, noise(0.05, decay=0.015, smooth=0.8), 0.6)], 0.65)
    fx["hint_use"] = clip(0.5, [(0, tone(note("A5"), 0.45, attack=0.02, decay=0.15,
                                         partials=SOFT, vibrato=0.01), 0.8),
                                (0.05, tone(note("E6"), 0.4, attack=0.02, decay=0.15,
                                            partials=SOFT, vibrato=0.01), 0.6)], 0.6)
    fx["no_hints"] = clip(0.5, [(0, tone(note("E4"), 0.2, attack=0.01, release=0.05,
                                         partials=SOFT), 1.0),
                                (0.18, tone(note("C4"), 0.3, attack=0.01, release=0.1,
                                            partials=SOFT), 1.0)], 0.55)
    fx["start_classic"] = clip(0.6, arpeggio(["C5", "G5", "C6"], 0.08, 0.4, decay=0.15), 0.65)
    fx["start_progression"] = clip(0.6, arpeggio(["D5", "A5", "D6"], 0.08, 0.4, decay=0.15),
                                   0.65)
    fx["start_event"] = clip(0.7, arpeggio(["E5", "G#5", "B5", "E6"], 0.07, 0.4, decay=0.15),
                             0.65)
    for i, n in enumerate(["C6", "E6", "G6"], start=1):
        fx["letter_%d" % i] = clip(0.07, [(0, tone(note(n), 0.07, attack=0.002, decay=0.02,
                                                   partials=SOFT), 1.0)], 0.5)
    buzz = ((1, 1.0), (2, 0.5), (3, 0.33), (4, 0.25), (5, 0.2))
    fx["wrong_buzz"] = clip(0.4, [(0, tone(110, 0.38, attack=0.01, release=0.08, partials=buzz),
                                   0.6),
                                  (0, tone(116, 0.38, attack=0.01, release=0.08, partials=buzz),
                                   0.6)], 0.55)
    fx["wrong"] = clip(0.28, [(0, tone(130, 0.26, attack=0.01, release=0.06, partials=buzz),
                               0.6),
                              (0, tone(137, 0.26, attack=0.01, release=0.06, partials=buzz),
                               0.6)], 0.5)
    fx["right"] = clip(0.5, arpeggio(["G5", "C6", "E6"], 0.05, 0.4, decay=0.14), 0.6)
    fx["back"] = clip(0.07, [(0, tone(note("G5"), 0.07, attack=0.002, decay=0.02,
                                      partials=SOFT), 1.0)], 0.45)
    # The cheer: quick rising notes that end on a bright held chord.
    rise = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]
    fx["cheer"] = clip(1.4, arpeggio(rise, 0.055, 0.3, partials=PLUCK, decay=0.1) +
                       [(0.45, tone(note(n), 0.9, attack=0.02, decay=0.35, partials=BELL,
                                    vibrato=0.004), 0.45) for n in ("C6", "E6", "G6")], 0.7)
    fx["popup_open"] = clip(0.14, [(0, tone(500, 0.14, attack=0.01, release=0.05, partials=SOFT,
                                            glide_to=1000), 1.0)], 0.45)
    fx["popup_close"] = clip(0.14, [(0, tone(1000, 0.14, attack=0.01, release=0.05,
                                             partials=SOFT, glide_to=500), 1.0)], 0.45)
    for i, n in enumerate(["E7", "G7", "B7"], start=1):
        fx["Sound_Star_%d" % i] = clip(0.25, [(0, tone(note(n), 0.25, decay=0.06,
                                                       partials=BELL), 1.0)], 0.4)
    return fx


def music_piece(bpm, chords, melody, pluck_pattern, seconds_per_bar, bars):
    """A gentle loop: soft pads on the chords, a plucked arpeggio and a sparse melody."""
    beat = 60.0 / bpm
    total = seconds_per_bar * bars
    t = Track(total, loop=True)
    for bar, chord in enumerate(chords):
        start = bar * seconds_per_bar
        for n in chord:
            t.add(start, tone(note(n), seconds_per_bar + 0.3, attack=0.4, release=0.5,
                              partials=PAD), 0.12)
        for step, index in enumerate(pluck_pattern):
            n = chord[index % len(chord)]
            octave_up = note(n) * (2 if index >= len(chord) else 1)
            t.add(start + step * beat / 2,
                  tone(octave_up, 0.6, attack=0.004, decay=0.22, partials=PLUCK), 0.16)
    for when, n, length in melody:
        t.add(when * beat, tone(note(n), length * beat, attack=0.01, decay=0.5, partials=BELL,
                                vibrato=0.003), 0.22)
    return t.normalised(0.5)


def music():
    pieces = {}
    # The menu: C - Am - F - G at 84 beats a minute, four bars of 4 beats.
    bpm = 84
    bar = 4 * 60.0 / bpm
    pieces["music_menu"] = music_piece(
        bpm,
        [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]],
        [(0, "E5", 2), (2, "G5", 1.5), (4, "A5", 2), (6, "E5", 1.5), (8, "F5", 2),
         (10, "A5", 1.5), (12, "G5", 2), (14, "D5", 1.5)],
        [0, 1, 2, 3, 2, 1, 0, 1], bar, 4)
    # Play: calmer still, so it stays behind the board: Am - F - C - G at 96, sparser melody.
    bpm = 96
    bar = 4 * 60.0 / bpm
    pieces["music_play"] = music_piece(
        bpm,
        [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]],
        [(0, "C5", 3), (3, "E5", 1), (4, "A4", 3), (7, "C5", 1), (8, "E5", 3), (11, "G5", 1),
         (12, "D5", 3), (15, "B4", 1)],
        [0, 2, 1, 3, 0, 2, 1, 2], bar, 4)
    return pieces


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767))))
                          for s in samples)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    os.makedirs(target, exist_ok=True)
    made = {}
    made.update(effects())
    made.update(music())
    total = 0
    for name in sorted(made):
        path = os.path.join(target, name + ".wav")
        write(path, made[name])
        total += os.path.getsize(path)
    print("%d clips, %.1f KB in %s" % (len(made), total / 1024.0, os.path.normpath(target)))


if __name__ == "__main__":
    main()
