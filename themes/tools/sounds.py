"""The event sounds of the theme bundles, synthesised for Quillmaren: short chimes of a few
decaying partials, one pitch and timbre per family (micropause, rest break, limits,
exercises, sit-stand, notifications) and one melodic figure per kind of event. Pure
arithmetic, so every run writes the same bytes.

write_sounds(folder) writes "<key in lower case>.wav" for every effect.
"""

import math
import os
import struct
import wave

RATE = 22050
PEAK = 0.5          # of full scale: the client plays them at half volume on top

# (base frequency in Hz, partials as (frequency ratio, relative amplitude, decay factor))
FAMILIES = {
    "micropause": (880.0, ((1.0, 1.0, 1.0), (4.0, 0.25, 3.0))),
    "restbreak": (659.3, ((1.0, 1.0, 1.0), (2.0, 0.4, 1.6), (3.0, 0.15, 2.4))),
    "dailylimit": (392.0, ((1.0, 1.0, 1.0), (2.0, 0.5, 1.4), (3.0, 0.25, 2.0))),
    "weeklylimit": (349.2, ((1.0, 1.0, 1.0), (2.0, 0.5, 1.4), (4.0, 0.2, 2.5))),
    "exercise": (1046.5, ((1.0, 1.0, 1.0), (2.0, 0.3, 2.0))),
    "sitstand": (587.3, ((1.0, 1.0, 1.0), (2.76, 0.3, 2.2), (5.4, 0.1, 3.5))),
    "notification": (987.8, ((1.0, 1.0, 1.0), (2.76, 0.2, 2.5))),
}

# Figures: notes as (start in s, semitones above the family's base, decay time in s, level)
FIGURES = {
    "start": ((0.0, 0, 0.30, 1.0), (0.12, 7, 0.40, 1.0)),
    "end": ((0.0, 7, 0.25, 0.9), (0.11, 4, 0.25, 0.9), (0.22, 0, 0.45, 1.0)),
    "insist": ((0.0, 0, 0.10, 1.0), (0.18, 0, 0.10, 1.0), (0.36, 0, 0.16, 1.0)),
    "insist_activity": ((0.0, 12, 0.07, 0.9), (0.10, 12, 0.10, 0.9)),
    "ignore": ((0.0, -5, 0.18, 0.7),),
    "postpone": ((0.0, 5, 0.18, 0.85), (0.13, 0, 0.30, 0.85)),
    "next": ((0.0, 12, 0.06, 0.8),),
    "shown": ((0.0, 0, 0.25, 0.8), (0.09, 5, 0.35, 0.8)),
}

# Every effect in the client's order, with its family and figure. The keys are the
# client's effect names, spelling included.
EFFECTS = (
    ("MICROPAUSE_START", "micropause", "start"),
    ("MICROPAUSE_END", "micropause", "end"),
    ("MICROPAUSE_INSIST", "micropause", "insist"),
    ("MICROPAUSE_INSIST_ACTIVITY", "micropause", "insist_activity"),
    ("MICROPAUSE_IGNORE", "micropause", "ignore"),
    ("RESTBREAK_START", "restbreak", "start"),
    ("RESTBREAK_END", "restbreak", "end"),
    ("RESTBREAK_INSIST", "restbreak", "insist"),
    ("RESTBREAK_INSIST_ACTIVITY", "restbreak", "insist_activity"),
    ("RESTBREAK_IGNORE", "restbreak", "ignore"),
    ("RESTBREAK_POSTPONE", "restbreak", "postpone"),
    ("DAILYLIMIT_START", "dailylimit", "start"),
    ("DAILYLIMIT_END", "dailylimit", "end"),
    ("DAILYLIMIT_INSIST", "dailylimit", "insist"),
    ("DAILYLIMIT_IGNORE", "dailylimit", "ignore"),
    ("WEEKLYLIMIT_START", "weeklylimit", "start"),
    ("WEEKLYLIMIT_END", "weeklylimit", "end"),
    ("WEEKLYLIMIT_INIST", "weeklylimit", "insist"),
    ("WEEKLYLIMIT_IGNORE", "weeklylimit", "ignore"),
    ("EXERCISE_START", "exercise", "start"),
    ("EXERCISE_END", "exercise", "end"),
    ("EXERCISE_NEXT", "exercise", "next"),
    ("SITSTAND_START", "sitstand", "start"),
    ("SITSTAND_END", "sitstand", "end"),
    ("SITSTAND_INSIST", "sitstand", "insist"),
    ("SITSTAND_IGNORE", "sitstand", "ignore"),
    ("SITSTAND_POSTPONE", "sitstand", "postpone"),
    ("NOTIFICATION_SHOWN", "notification", "shown"),
)

ATTACK = 0.006      # s: a soft onset, no click
TAIL = 3.5          # decay times until a note is cut (about -30 dB)


def render(family, figure):
    base, partials = FAMILIES[family]
    notes = FIGURES[figure]
    length = max(start + TAIL * decay for start, _, decay, _ in notes)
    samples = [0.0] * int(length * RATE)
    for start, semitones, decay, level in notes:
        frequency = base * 2 ** (semitones / 12)
        first = int(start * RATE)
        for i in range(int(TAIL * decay * RATE)):
            t = i / RATE
            envelope = level * min(1.0, t / ATTACK)
            value = 0.0
            for ratio, amplitude, speed in partials:
                value += amplitude * math.exp(-t * speed / decay) * math.sin(2 * math.pi * frequency * ratio * t)
            samples[first + i] += envelope * value
    # A short fade at the very end, then one gain for the whole sound.
    fade = int(0.04 * RATE)
    for i in range(fade):
        samples[-1 - i] *= i / fade
    gain = PEAK / max(abs(s) for s in samples)
    return [int(round(s * gain * 32767)) for s in samples]


def write_sounds(folder):
    os.makedirs(folder, exist_ok=True)
    names = []
    for key, family, figure in EFFECTS:
        name = key.lower() + ".wav"
        with wave.open(os.path.join(folder, name), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            data = render(family, figure)
            out.writeframes(struct.pack("<%dh" % len(data), *data))
        names.append(name)
    return names


if __name__ == "__main__":
    import sys
    write_sounds(sys.argv[1])
