"""Sound synthesis: short effects and seamless music loops, encoded to MP3 with lame.

Loops are rendered circularly (every note, echo and reverb tail that runs past the end wraps
round to the start), so the last sample leads straight into the first. The MP3s carry lame's
gapless header (encoder delay and padding), which the game's decoder honours, so a looping
music channel repeats them without a gap or click.
Every file is normalised to a common loudness (effects and music each to one RMS target) with the
peaks held below -1 dBFS.  Deterministic: fixed seeds, fixed lame settings.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100
EFFECT_RMS_DB = -17.0
MUSIC_RMS_DB = -19.0
PEAK_DB = -1.5


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def env_adsr(n, a=0.005, d=0.05, s=0.6, r=0.1, hold=None):
    hold = hold if hold is not None else n / SR - a - d - r
    segs = [np.linspace(0, 1, max(1, int(a * SR)), endpoint=False),
            np.linspace(1, s, max(1, int(d * SR)), endpoint=False),
            np.full(max(0, int(hold * SR)), s),
            np.linspace(s, 0, max(1, int(r * SR)))]
    e = np.concatenate(segs)
    if len(e) < n:
        e = np.concatenate([e, np.zeros(n - len(e))])
    return e[:n]


def env_exp(n, tau):
    return np.exp(-np.arange(n) / (tau * SR))


def tone(freq, dur, harmonics=((1, 1.0),), vib=0.0, vib_rate=5.0, glide_to=None):
    t = t_axis(dur)
    f = np.full_like(t, freq) if glide_to is None else freq * (glide_to / freq) ** (t / max(dur, 1e-6))
    if vib:
        f = f * (1 + vib * np.sin(2 * np.pi * vib_rate * t))
    ph = 2 * np.pi * np.cumsum(f) / SR
    out = np.zeros_like(t)
    for h, a in harmonics:
        if freq * h < SR / 2.2:
            out += a * np.sin(h * ph)
    return out


def noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


def lp_fft(x, cutoff, order=2):
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    X *= 1 / np.sqrt(1 + (f / cutoff) ** (2 * order))
    return np.fft.irfft(X, len(x))


def hp_fft(x, cutoff, order=2):
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    with np.errstate(divide="ignore"):
        X *= 1 / np.sqrt(1 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order))
    return np.fft.irfft(X, len(x))


def reverb_ir(seconds, seed, decay=0.5):
    n = int(seconds * SR)
    ir = noise(n, seed) * np.exp(-np.arange(n) / (decay * SR / 6.9))
    ir = lp_fft(ir, 6000)
    ir[0] = 0
    return ir / np.sqrt(np.sum(ir ** 2))


def convolve(x, ir, circular=False):
    if circular:
        n = len(x)
        ir2 = ir[:n] if len(ir) >= n else np.concatenate([ir, np.zeros(n - len(ir))])
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir2), n)
    n = len(x) + len(ir) - 1
    m = 1 << (n - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(ir, m), m)[:n]


def add_at(buf, sig, start, circular=False):
    s = int(start)
    if circular:
        idx = (np.arange(len(sig)) + s) % len(buf)
        np.add.at(buf, idx, sig)
    else:
        e = min(len(buf), s + len(sig))
        if e > s:
            buf[s:e] += sig[: e - s]


# ---------------------------------------------------------------- instruments

def pluck(freq, dur, bright=1.0):
    n = int(dur * SR)
    h = [(k, (1.0 / k) * bright ** (k - 1)) for k in range(1, 9)]
    x = tone(freq, dur, h)
    return x * env_exp(n, dur * 0.22) * env_adsr(n, 0.002, 0.01, 1.0, 0.02)


def bell(freq, dur):
    n = int(dur * SR)
    x = tone(freq, dur, ((1, 1.0), (2.0, 0.5), (3.01, 0.25), (4.2, 0.18), (5.43, 0.1)))
    return x * env_exp(n, dur * 0.28) * env_adsr(n, 0.001, 0.01, 1.0, 0.01)


def marimba(freq, dur):
    n = int(dur * SR)
    x = tone(freq, dur, ((1, 1.0), (3.93, 0.35), (9.1, 0.08)))
    return x * env_exp(n, 0.12) * env_adsr(n, 0.001, 0.005, 1.0, 0.01)


def pad(freqs, dur, bright=3000):
    n = int(dur * SR)
    x = np.zeros(n)
    for f in freqs:
        for det in (-0.004, 0.0, 0.005):
            x += tone(f * (1 + det), dur, [(k, 1.0 / k) for k in range(1, 10)])
    x = lp_fft(x, bright)
    return x * env_adsr(n, dur * 0.15, 0.1, 0.85, dur * 0.3) / (len(freqs) * 3)


def bass(freq, dur):
    n = int(dur * SR)
    x = tone(freq, dur, ((1, 1.0), (2, 0.35), (3, 0.12)))
    return x * env_adsr(n, 0.004, 0.08, 0.7, 0.05)


def brass(freq, dur):
    n = int(dur * SR)
    x = tone(freq, dur, [(k, 1.0 / k ** 0.9) for k in range(1, 12)], vib=0.004, vib_rate=5.5)
    x = lp_fft(x, 2600)
    return x * env_adsr(n, 0.03, 0.08, 0.8, 0.08)


def square_lead(freq, dur):
    n = int(dur * SR)
    x = tone(freq, dur, [(k, 1.0 / k) for k in range(1, 14, 2)])
    return lp_fft(x, 3500) * env_adsr(n, 0.005, 0.06, 0.5, 0.05)


def kick(dur=0.35):
    n = int(dur * SR)
    t = t_axis(dur)
    f = 45 + 110 * np.exp(-t / 0.03)
    x = np.sin(2 * np.pi * np.cumsum(f) / SR)
    return x * env_exp(n, 0.09)


def snare(seed, dur=0.2):
    n = int(dur * SR)
    x = hp_fft(noise(n, seed), 1500) * env_exp(n, 0.05) * 0.7 + tone(190, dur) * env_exp(n, 0.03) * 0.5
    return x


def hat(seed, dur=0.06):
    n = int(dur * SR)
    return hp_fft(noise(n, seed), 7000) * env_exp(n, 0.015) * 0.5


def tom(freq, dur=0.3):
    n = int(dur * SR)
    t = t_axis(dur)
    f = freq * (1 + 0.5 * np.exp(-t / 0.04))
    return np.sin(2 * np.pi * np.cumsum(f) / SR) * env_exp(n, 0.1)


# ---------------------------------------------------------------- music loops

def render_loop(bpm, bars, events, seed, reverb=0.25, rev_time=1.6):
    """events: list of (beat, signal).  Rendered circularly so the loop wraps seamlessly."""
    beat = 60.0 / bpm
    n = int(round(bars * 4 * beat * SR))
    buf = np.zeros(n)
    for b, sig in events:
        add_at(buf, sig, b * beat * SR, circular=True)
    if reverb > 0:
        wet = convolve(buf, reverb_ir(min(rev_time, n / SR * 0.9), seed, rev_time), circular=True)
        buf = buf + reverb * wet * np.std(buf) / max(np.std(wet), 1e-9)
    return buf


def song(key_root, scale, progression, bpm, bars_per_chord, lead_fn, lead_pattern, seed, drums="pop",
         pad_bright=2500, extra=None, bass_oct=-24):
    events = []
    beat = 60.0 / bpm
    rng = np.random.default_rng(seed)
    total_beats = 0
    for ci, chord in enumerate(progression):
        start = ci * bars_per_chord * 4
        root = key_root + chord[0]
        freqs = [midi(root + iv) for iv in chord[1]]
        dur = bars_per_chord * 4 * beat
        events.append((start, 0.28 * pad(freqs, dur + 0.3, pad_bright)))
        for b in range(bars_per_chord * 4):
            bf = midi(root + bass_oct + 12) if b % 2 else midi(root + bass_oct)
            events.append((start + b, 0.5 * bass(bf, beat * 0.9)))
        for k, step in enumerate(lead_pattern):
            if step is None:
                continue
            deg, length = step
            if isinstance(deg, tuple):
                deg = deg[ci % len(deg)]
            note = key_root + 12 + chord[0] * 0 + scale[deg % len(scale)] + 12 * (deg // len(scale))
            pos = start + k * 0.5
            if pos < start + bars_per_chord * 4:
                events.append((pos, 0.32 * lead_fn(midi(note), beat * length)))
        total_beats = start + bars_per_chord * 4
    bars = total_beats // 4
    for b in range(total_beats):
        if drums == "pop":
            if b % 2 == 0:
                events.append((b, 0.7 * kick()))
            else:
                events.append((b, 0.45 * snare(seed + b)))
            events.append((b + 0.5, 0.25 * hat(seed + 100 + b)))
            events.append((b, 0.18 * hat(seed + 300 + b)))
        elif drums == "world":
            events.append((b, 0.55 * tom(110 if b % 4 == 0 else 160)))
            if b % 2 == 1:
                events.append((b + 0.5, 0.35 * tom(220, 0.15)))
            events.append((b + 0.75, 0.2 * hat(seed + b, 0.05)))
        elif drums == "soft":
            if b % 4 == 0:
                events.append((b, 0.45 * kick()))
            events.append((b + 0.5, 0.14 * hat(seed + b)))
        elif drums == "synth":
            events.append((b, 0.65 * kick()))
            if b % 2 == 1:
                events.append((b, 0.35 * snare(seed + b)))
            for q in (0.25, 0.5, 0.75):
                events.append((b + q, 0.12 * hat(seed + 7 * b + int(q * 4))))
    if extra:
        events += extra(total_beats, beat)
    return render_loop(bpm, bars, events, seed)


MAJ = [0, 2, 4, 5, 7, 9, 11]
MIN = [0, 2, 3, 5, 7, 8, 10]
PHRYG_DOM = [0, 1, 4, 5, 7, 8, 10]
PENTA = [0, 2, 4, 7, 9]
TRI_MAJ, TRI_MIN = (0, 4, 7), (0, 3, 7)


def music_tracks():
    tr = {}
    arp = [((0, 2), 0.5), ((2, 4), 0.5), ((4, 5), 0.5), ((7, 7), 0.5), ((4, 5), 0.5), ((2, 4), 0.5), (None, 0),
           ((5, 4), 1)] * 2
    arp = [s if s[0] is not None else None for s in arp]
    tr["spin_stage1.mp3"] = song(60, MAJ, [(0, TRI_MAJ), (7, TRI_MAJ), (9, TRI_MIN), (5, TRI_MAJ)], 128, 1, bell,
                                 arp, 11, "pop", 3000)
    mel2 = [((0,), 1.5), None, None, ((4,), 1), None, ((2,), 1), None, ((7,), 2), None, None, None, ((4,), 1), None,
            ((2,), 1), None, None]
    tr["spin_stage2.mp3"] = song(65, MAJ, [(0, (0, 4, 7, 14)), (5, (0, 4, 7, 14)), (2, (0, 3, 7, 14)), (7, (0, 4, 7))],
                                 100, 1, marimba, mel2, 22, "soft", 1800,
                                 extra=lambda tb, beat: [(k * 4, 0.12 * hp_fft(noise(int(3.5 * beat * SR), 900 + k), 300)
                                                          * np.sin(np.linspace(0, np.pi, int(3.5 * beat * SR))))
                                                         for k in range(tb // 4)])
    mel3 = [((0,), 0.5), ((1,), 0.5), ((2,), 1), None, ((1,), 0.5), ((0,), 0.5), ((4,), 1), None, ((5,), 0.5),
            ((4,), 0.5), ((2,), 0.5), ((1,), 0.5), ((0,), 1.5), None, None, None]
    tr["spin_stage3.mp3"] = song(64, PHRYG_DOM, [(0, (0, 4, 7)), (1, (0, 4, 7)), (0, (0, 4, 7)), (-2, (0, 3, 7))], 108, 1,
                                 lambda f, d: pluck(f, d * 1.6, 0.8), mel3, 33, "world", 1500)
    arp4 = [((0,), 0.5), ((2,), 0.5), ((4,), 0.5), ((7,), 0.5)] * 4
    tr["spin_stage4.mp3"] = song(57, MIN, [(0, TRI_MIN), (8, TRI_MAJ), (3, TRI_MAJ), (10, TRI_MAJ)], 120, 1,
                                 square_lead, arp4, 44, "synth", 2200)
    mel5 = [((0,), 0.5), ((1,), 0.5), ((2,), 0.5), ((4,), 0.5), ((3,), 0.5), ((2,), 0.5), ((1,), 0.5), ((2,), 0.5)] * 2
    tr["spin_stage5.mp3"] = song(62, PENTA, [(0, TRI_MAJ), (5, TRI_MAJ), (7, TRI_MAJ), (0, TRI_MAJ)], 116, 1, marimba,
                                 mel5, 55, "world", 2000)
    mel6 = [((4,), 0.5), ((5,), 0.5), ((7,), 0.5), None, ((5,), 0.5), ((4,), 0.5), ((2,), 0.5), None] * 2
    tr["spin_stage6.mp3"] = song(67, MAJ, [(0, TRI_MAJ), (9, TRI_MIN), (5, TRI_MAJ), (7, TRI_MAJ)], 138, 1,
                                 lambda f, d: bell(f * 2, d * 1.2), mel6, 66, "pop", 3500)
    mel_l = [((4,), 1), None, ((2,), 0.5), ((4,), 1), None, ((5,), 0.5), ((7,), 1.5), None, None, ((6,), 0.5),
             ((5,), 0.5), ((4,), 0.5), ((2,), 1), None, None, None]
    tr["lobby_music.mp3"] = song(62, MAJ, [(0, (0, 4, 7, 11)), (9, (0, 3, 7, 10)), (2, (0, 3, 7, 10)), (7, (0, 4, 7, 10))],
                                 96, 2, lambda f, d: pluck(f, d * 2, 0.6), mel_l, 77, "soft", 2000)
    arp_w = [((0,), 0.5), ((2,), 0.5), ((4,), 0.5), ((7,), 0.5), ((9,), 0.5), ((7,), 0.5), ((4,), 0.5), ((2,), 0.5)] * 2
    tr["bonuswheelspin.mp3"] = song(62, MAJ, [(0, TRI_MAJ), (5, TRI_MAJ), (7, TRI_MAJ), (5, TRI_MAJ)], 144, 1, bell,
                                    arp_w, 88, "pop", 3000)
    fan = [((0,), 1), None, ((2,), 0.5), ((4,), 1.5), None, None, ((7,), 2), None, None, None, ((4,), 0.5),
           ((7,), 0.5), ((11,), 2), None, None, None]
    tr["bigwin.mp3"] = song(60, MAJ, [(0, TRI_MAJ), (5, TRI_MAJ), (7, TRI_MAJ), (0, TRI_MAJ)], 132, 1, brass, fan, 99,
                            "pop", 2800)
    return tr


# ---------------------------------------------------------------- effects

def seq(notes, fn, step, tail=0.6):
    """notes: list of midi numbers played step seconds apart."""
    dur = step * len(notes) + tail
    buf = np.zeros(int(dur * SR))
    for i, nte in enumerate(notes):
        if nte is None:
            continue
        for n in (nte if isinstance(nte, (list, tuple)) else (nte,)):
            add_at(buf, fn(midi(n), tail + step), i * step * SR)
    return buf


def with_reverb(x, amount=0.25, seconds=0.9, seed=5):
    wet = convolve(x, reverb_ir(seconds, seed, seconds))[: len(x) + int(seconds * SR * 0.5)]
    dry = np.concatenate([x, np.zeros(len(wet) - len(x))])
    return dry + amount * wet * np.std(x) / max(np.std(wet), 1e-9)


def sparkle(dur, seed, density=30):
    rng = np.random.default_rng(seed)
    buf = np.zeros(int(dur * SR))
    for _ in range(int(density * dur)):
        f = 2000 + rng.random() * 4000
        add_at(buf, 0.25 * bell(f, 0.25), rng.random() * (dur - 0.25) * SR)
    return buf


def coin_ping(seed):
    return bell(midi(96), 0.35) * 0.6 + bell(midi(103), 0.35) * 0.4


def effects():
    fx = {}
    n = int(0.09 * SR)
    t = t_axis(0.09)
    click = np.sin(2 * np.pi * np.cumsum(1400 * np.exp(-t / 0.03) + 500) / SR) * env_exp(n, 0.018)
    fx["button_press.mp3"] = with_reverb(click + 0.15 * hp_fft(noise(n, 1), 3000) * env_exp(n, 0.004), 0.1, 0.3)
    fx["button_increase.mp3"] = with_reverb(seq([76, 83], lambda f, d: bell(f, 0.18), 0.06, 0.15), 0.15, 0.4)
    fx["button_decrease.mp3"] = with_reverb(seq([83, 76], lambda f, d: bell(f, 0.18), 0.06, 0.15), 0.15, 0.4)
    buf = np.zeros(int(0.9 * SR))
    for i in range(7):
        add_at(buf, coin_ping(i) * (1 - i * 0.08), (i * 0.07 + (i % 2) * 0.02) * SR)
    fx["buycoins.mp3"] = with_reverb(buf, 0.2, 0.6)
    fx["win1.mp3"] = with_reverb(seq([72, 76, 79], bell, 0.08, 0.5), 0.25)
    fx["win2.mp3"] = with_reverb(seq([72, 76, 79, 84], bell, 0.08, 0.6) + 0.5 * np.pad(sparkle(0.8, 2),
                                                                                          (0, int(0.12 * SR))), 0.25)
    w3 = seq([72, 76, 79, 84, 88, [84, 88, 91]], bell, 0.09, 0.9)
    fx["win3.mp3"] = with_reverb(w3 + 0.5 * np.pad(sparkle(1.2, 3), (0, len(w3) - int(1.2 * SR))), 0.3)
    fan = seq([67, 72, 76, [72, 79, 84]], brass, 0.14, 0.7)
    fx["opening_bonus_game.mp3"] = with_reverb(fan, 0.3)
    sweep = tone(300, 1.0, ((1, 1), (2, 0.4)), glide_to=1500) * env_adsr(int(SR), 0.2, 0.1, 0.8, 0.3) * 0.4
    fanw = seq([None, None, None, None, None, 72, 76, 79, [72, 79, 84, 88]], brass, 0.11, 0.8)
    fx["opening_bonus_wheel.mp3"] = with_reverb(np.pad(sweep, (0, max(0, len(fanw) - len(sweep)))) + fanw, 0.3)
    sw = tone(400, 1.2, ((1, 1), (1.5, 0.5), (2, 0.3)), glide_to=2400, vib=0.01, vib_rate=9) * env_adsr(
        int(1.2 * SR), 0.05, 0.2, 0.7, 0.5) * 0.35
    chord = seq([None] * 8 + [[76, 79, 84, 88]], bell, 0.1, 1.0)
    fx["wonfreespins.mp3"] = with_reverb(np.pad(sw, (0, len(chord) - len(sw))) + chord +
                                         0.6 * np.pad(sparkle(1.6, 9), (0, len(chord) - int(1.6 * SR))), 0.35)
    n = int(0.22 * SR)
    thud = tom(90, 0.22) * 0.9 + 0.3 * lp_fft(noise(n, 12), 1500) * env_exp(n, 0.02)
    fx["wheel_stop.mp3"] = with_reverb(thud, 0.08, 0.3)
    fx["levelup.mp3"] = with_reverb(seq([72, 76, 79, 84, None, [79, 84, 88, 91]], brass, 0.12, 1.0) +
                                    0.4 * np.pad(sparkle(1.0, 13), (0, int(0.72 * SR))), 0.3)
    n = int(0.1 * SR)
    clack = hp_fft(noise(n, 14), 800) * env_exp(n, 0.012)
    ding = bell(midi(88), 0.8)
    fx["bonuswheelstop.mp3"] = with_reverb(np.pad(clack, (0, len(ding) - n)) * 0.8 + 0.6 * ding, 0.25)
    buf = np.zeros(int(1.6 * SR))
    for i in range(16):
        add_at(buf, coin_ping(i) * 0.6, (i * 0.06) * SR)
    chord2 = seq([None, None, None, None, None, [72, 76, 79, 84]], brass, 0.1, 1.0)
    fx["totalbonuswin.mp3"] = with_reverb(np.pad(buf, (0, max(0, len(chord2) - len(buf))))[:max(len(buf), len(chord2))]
                                          + np.pad(chord2, (0, max(0, len(buf) - len(chord2)))), 0.3)
    n = int(2.0 * SR)
    rise = tone(220, 2.0, ((1, 1), (2, 0.5), (3, 0.25)), glide_to=880, vib=0.02, vib_rate=7) * np.linspace(0.2, 1, n) ** 2
    rise += 0.15 * hp_fft(noise(n, 15), 2000) * np.linspace(0, 1, n) ** 3
    fx["bonus_scatter_riseSound.mp3"] = with_reverb(rise * env_adsr(n, 0.05, 0.1, 1.0, 0.08), 0.2)
    fx["bonus_winning_item.mp3"] = with_reverb(seq([79, 84, 88], bell, 0.07, 0.5) +
                                               0.4 * np.pad(sparkle(0.6, 16), (0, int(0.11 * SR))), 0.25)
    lose = seq([67, 66, 65, 62], lambda f, d: brass(f, d) * np.linspace(1, 0.5, int(d * SR)), 0.18, 0.45)
    fx["bonus_losing_item.mp3"] = with_reverb(lose, 0.25)
    return fx


# ---------------------------------------------------------------- output

def db(x):
    return 20 * np.log10(max(x, 1e-12))


def normalise(x, rms_db, loop):
    x = x - np.mean(x)
    rms = np.sqrt(np.mean(x ** 2))
    x = x * (10 ** (rms_db / 20) / max(rms, 1e-12))
    peak_lim = 10 ** (PEAK_DB / 20)
    # soft limiter: tanh knee above 70 % of the ceiling
    knee = 0.7 * peak_lim
    over = np.abs(x) > knee
    x[over] = np.sign(x[over]) * (knee + (peak_lim - knee) * np.tanh((np.abs(x[over]) - knee) / (peak_lim - knee)))
    if not loop:
        n = len(x)
        fade = min(int(0.01 * SR), n // 4)
        x[:int(0.001 * SR)] *= np.linspace(0, 1, int(0.001 * SR))
        x[n - fade:] *= np.linspace(1, 0, fade)
        # trim trailing near-silence
        nz = np.nonzero(np.abs(x) > 10 ** (-60 / 20))[0]
        if len(nz):
            x = x[: nz[-1] + 1]
    return x


def encode(x, path, music):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "a.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.tobytes())
        br = "96" if music else "80"
        subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", br, "-q", "2", "--noreplaygain",
                        "--tt", os.path.basename(path), wav, path], check=True)


def measure(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "d.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
        with wave.open(wav) as w:
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768
            ch = w.getnchannels()
        if ch > 1:
            data = data.reshape(-1, ch).mean(axis=1)
    return db(np.max(np.abs(data))), db(np.sqrt(np.mean(data ** 2))), len(data) / SR


def _encode_checked(x, path, music):
    """Encodes, then lowers the gain when the decoded file overshoots the peak ceiling (MP3
    ringing on sharp transients can add a dB or more)."""
    for _ in range(3):
        encode(x, path, music)
        pk, _, _ = measure(path)
        if pk <= PEAK_DB + 0.5:
            return
        x = x * 10 ** ((PEAK_DB - 0.3 - pk) / 20)


def write_all(root):
    out = []
    report = []
    fx = effects()
    for name in sorted(fx):
        rel = "res/sound/allsound/" + name
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        _encode_checked(normalise(fx[name], EFFECT_RMS_DB, False), path, False)
        out.append(rel)
    tracks = music_tracks()
    for name in sorted(tracks):
        folder = "res/sound/stage/" if name.startswith("spin_") else "res/sound/"
        rel = folder + name
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        _encode_checked(normalise(tracks[name], MUSIC_RMS_DB, True), path, True)
        out.append(rel)
    total = 0
    for rel in out:
        p = os.path.join(root, rel)
        pk, rms, dur = measure(p)
        size = os.path.getsize(p)
        total += size
        report.append("%-38s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %7d bytes" % (rel, dur, pk, rms, size))
    report.append("total %d bytes (%.2f MB)" % (total, total / 1e6))
    with open(os.path.join(root, "tools/assetgen/sound_report.txt"), "w") as f:
        f.write("\n".join(report) + "\n")
    print("\n".join(report))
    return out
