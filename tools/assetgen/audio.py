"""Sound effects, voices and looping tunes.

Effects and tunes are synthesised here in plain Python (seeded noise, so
every run gives the same samples); the five customer voices are spoken by
espeak-ng. ffmpeg encodes them with bit-exact flags, which also fixes the Ogg
serial numbers, so the files are the same bytes on every run.

Tunes loop without a click: every note that rings past the end of the loop is
folded back onto its start, so the last sample flows into the first exactly as
any two neighbouring samples do. MP3 and Ogg both carry their encoder delay
and padding, which the decoder trims, so the decoded loop has the same length.
"""
import array
import math
import os
import random
import shutil
import subprocess
import tempfile
import wave

SR = 44100
TAU = 2 * math.pi


def check_tools():
    for tool in ("ffmpeg", "espeak-ng"):
        if shutil.which(tool) is None:
            raise RuntimeError("%s is needed to make the sounds" % tool)


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return array.array("d", bytes(8 * int(seconds * SR)))


def mix_into(buf, start, samples, gain=1.0, wrap=False):
    n = len(buf)
    s = int(start)
    if wrap:
        for i, v in enumerate(samples):
            buf[(s + i) % n] += v * gain
    else:
        end = min(n, s + len(samples))
        for i in range(max(0, s), end):
            buf[i] += samples[i - s] * gain


def env_decay(n, tau, attack=0.004):
    a = max(1, int(attack * SR))
    k = -1.0 / (tau * SR)
    return [(i / a if i < a else 1.0) * math.exp(k * i) for i in range(n)]


def tone(freq, seconds, partials=((1, 1.0),), tau=0.3, attack=0.004, vibrato=0.0, release=0.03):
    n = int(seconds * SR)
    env = env_decay(n, tau, attack)
    r = int(release * SR)
    for i in range(max(0, n - r), n):
        env[i] *= (n - i) / float(r)
    out = [0.0] * n
    for mult, amp in partials:
        w = TAU * freq * mult / SR
        if vibrato:
            vw = TAU * 5.5 / SR
            out = [o + amp * math.sin(w * i + vibrato * math.sin(vw * i)) for i, o in enumerate(out)]
        else:
            out = [o + amp * math.sin(w * i) for i, o in enumerate(out)]
    return [o * e for o, e in zip(out, env)]


def sweep(f0, f1, seconds, tau=0.2, partials=((1, 1.0),), curve=1.0, attack=0.004):
    n = int(seconds * SR)
    env = env_decay(n, tau, attack)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = (i / float(n)) ** curve
        f = f0 + (f1 - f0) * t
        phase += TAU * f / SR
        out[i] = sum(a * math.sin(phase * m) for m, a in partials) * env[i]
    return out


def noise(seconds, seed, tau=0.1, attack=0.002, lp=None, hp=None):
    rnd = random.Random(seed)
    n = int(seconds * SR)
    env = env_decay(n, tau, attack)
    out = [rnd.uniform(-1, 1) for _ in range(n)]
    if lp is not None:
        out = lowpass(out, lp)
    if hp is not None:
        out = highpass(out, hp)
    return [o * e for o, e in zip(out, env)]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    y, out = 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        fc = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1.0 - math.exp(-TAU * fc / SR)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    a = math.exp(-TAU * cutoff / SR)
    y, prev, out = 0.0, 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        y = a * (y + v - prev)
        prev = v
        out[i] = y
    return out


def normalise(buf, peak=0.85):
    m = max(1e-9, max(abs(v) for v in buf))
    g = peak / m
    for i in range(len(buf)):
        buf[i] *= g
    return buf


def fade(buf, fade_in=0.003, fade_out=0.02):
    a, b = int(fade_in * SR), int(fade_out * SR)
    n = len(buf)
    for i in range(min(a, n)):
        buf[i] *= i / float(a)
    for i in range(min(b, n)):
        buf[n - 1 - i] *= i / float(b)
    return buf


# ---------------------------------------------------------------- effects

def fx_click():
    b = silence(0.09)
    mix_into(b, 0, tone(1650, 0.05, ((1, 1.0), (2.01, 0.3)), tau=0.012, attack=0.001))
    mix_into(b, int(0.012 * SR), tone(2400, 0.04, tau=0.01, attack=0.001), 0.5)
    mix_into(b, 0, noise(0.01, 1, tau=0.003, hp=2000), 0.3)
    return b


def fx_swoosh():
    n = int(0.38 * SR)
    cut = [600 + 5200 * math.sin(math.pi * i / n) ** 2 for i in range(n)]
    rnd = random.Random(2)
    x = lowpass([rnd.uniform(-1, 1) for _ in range(n)], cut)
    x = highpass(x, 300)
    env = [math.sin(math.pi * (i / float(n)) ** 0.7) ** 2 for i in range(n)]
    b = silence(0.4)
    mix_into(b, 0, [v * e for v, e in zip(x, env)])
    return b


def bubbles(b, seed, count, t0, t1, f_lo, f_hi, gain):
    rnd = random.Random(seed)
    for _ in range(count):
        t = rnd.uniform(t0, t1)
        f = rnd.uniform(f_lo, f_hi)
        mix_into(b, int(t * SR), sweep(f, f * 1.6, 0.05, tau=0.02, attack=0.002), gain * rnd.uniform(0.5, 1.0))


def fx_coffee():
    b = silence(1.1)
    base = noise(1.05, 3, tau=0.9, attack=0.08, lp=900)
    env = [min(1.0, (len(base) - i) / (0.25 * SR)) for i in range(len(base))]
    mix_into(b, 0, [v * e for v, e in zip(base, env)], 1.6)
    bubbles(b, 4, 26, 0.05, 0.9, 180, 420, 0.35)
    mix_into(b, 0, sweep(520, 180, 0.25, tau=0.12), 0.25)
    return b


def fx_pour():
    b = silence(0.85)
    base = noise(0.8, 5, tau=0.6, attack=0.05, lp=1800, hp=200)
    env = [min(1.0, (len(base) - i) / (0.2 * SR)) for i in range(len(base))]
    mix_into(b, 0, [v * e for v, e in zip(base, env)], 1.2)
    bubbles(b, 6, 22, 0.03, 0.7, 500, 1100, 0.3)
    return b


def fx_squeeze():
    b = silence(0.5)
    mix_into(b, 0, sweep(260, 720, 0.42, tau=0.5, partials=((1, 1.0), (2, 0.35), (3, 0.15)), curve=0.6), 0.6)
    mix_into(b, 0, noise(0.42, 7, tau=0.3, lp=2500, hp=400), 0.35)
    mix_into(b, int(0.32 * SR), tone(880, 0.12, tau=0.04), 0.25)
    return b


def fx_whip():
    b = silence(0.75)
    n = int(0.7 * SR)
    x = noise(0.7, 8, tau=10.0, attack=0.02, hp=3000)
    env = [math.sin(math.pi * min(1.0, i / (0.15 * SR)) / 2) * min(1.0, (n - i) / (0.3 * SR)) for i in range(n)]
    mix_into(b, 0, [v * e for v, e in zip(x, env)], 0.9)
    mix_into(b, 0, sweep(400, 250, 0.2, tau=0.1), 0.2)
    return b


def fx_plate():
    b = silence(0.45)
    mix_into(b, 0, sweep(190, 90, 0.15, tau=0.06, attack=0.002), 0.9)
    mix_into(b, int(0.01 * SR), tone(2150, 0.4, ((1, 1.0), (1.52, 0.6), (2.41, 0.35)), tau=0.09, attack=0.001), 0.35)
    return b


def fx_bin():
    b = silence(0.9)
    mix_into(b, 0, tone(420, 0.85, ((1, 1.0), (1.53, 0.7), (2.62, 0.45), (3.9, 0.25)), tau=0.22, attack=0.001), 0.45)
    mix_into(b, 0, sweep(120, 60, 0.2, tau=0.08), 0.6)
    rnd = random.Random(9)
    for k in range(6):
        mix_into(b, int((0.08 + k * 0.07 + rnd.uniform(0, 0.03)) * SR), noise(0.06, 10 + k, tau=0.02, lp=3000), 0.35)
    return b


def fx_order():
    b = silence(1.3)
    bell = ((1, 1.0), (2.76, 0.45), (5.40, 0.25), (8.93, 0.1))
    mix_into(b, 0, tone(1318.5, 1.25, bell, tau=0.45, attack=0.001), 0.6)
    mix_into(b, 0, noise(0.01, 11, tau=0.003, hp=3000), 0.3)
    return b


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def fx_level_up():
    b = silence(1.9)
    lead = ((1, 1.0), (3, 0.25), (5, 0.1))
    for k, n in enumerate((72, 76, 79, 84, 79, 84)):
        t = k * 0.11 if k < 4 else 0.44 + (k - 3) * 0.16
        mix_into(b, int(t * SR), tone(midi(n), 0.3, lead, tau=0.15), 0.5)
    for n in (72, 76, 79, 84):
        mix_into(b, int(0.8 * SR), tone(midi(n), 1.05, ((1, 1.0), (2, 0.3)), tau=0.45, attack=0.01), 0.22)
    for k in range(8):
        mix_into(b, int((0.82 + k * 0.09) * SR), tone(midi(96 + (k % 3) * 4), 0.12, tau=0.04), 0.1)
    return b


def fx_game_over():
    b = silence(2.3)
    voice = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.12))
    notes = ((67, 0.0, 0.34), (66, 0.36, 0.34), (65, 0.72, 0.34), (64, 1.08, 1.1))
    for n, t, d in notes:
        mix_into(b, int(t * SR), tone(midi(n - 12), d, voice, tau=0.6 if d > 0.5 else 0.3, attack=0.02,
                                      vibrato=3.0 if d > 0.5 else 0.0, release=0.15), 0.5)
    return b


def fx_jump():
    b = silence(0.25)
    mix_into(b, 0, sweep(280, 980, 0.2, tau=0.12, partials=((1, 1.0), (2, 0.2)), curve=0.5), 0.8)
    return b


def fx_basket():
    b = silence(0.45)
    mix_into(b, 0, sweep(220, 110, 0.1, tau=0.04), 0.8)
    mix_into(b, 0, noise(0.05, 12, tau=0.015, lp=2500), 0.3)
    mix_into(b, int(0.05 * SR), tone(midi(88), 0.2, tau=0.07), 0.3)
    mix_into(b, int(0.12 * SR), tone(midi(93), 0.28, tau=0.09), 0.3)
    return b


def fx_splat():
    b = silence(0.45)
    n = int(0.4 * SR)
    cut = [4000 * math.exp(-i / (0.06 * SR)) + 300 for i in range(n)]
    rnd = random.Random(13)
    x = lowpass([rnd.uniform(-1, 1) for _ in range(n)], cut)
    env = env_decay(n, 0.09, 0.001)
    mix_into(b, 0, [v * e for v, e in zip(x, env)], 2.2)
    mix_into(b, 0, sweep(240, 55, 0.18, tau=0.08, attack=0.001), 0.6)
    return b


def fx_wrong_serve():
    """A short falling "uh-uh": the customer shakes their head at the tray."""
    b = silence(0.5)
    reed = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08))
    mix_into(b, 0, tone(midi(67), 0.16, reed, tau=0.12, attack=0.008, release=0.04), 0.55)
    mix_into(b, int(0.17 * SR), tone(midi(62), 0.3, reed, tau=0.18, attack=0.008, vibrato=1.2, release=0.1), 0.55)
    return b


def fx_refused_tap():
    """A soft, dull knock on the counter: the station did not take the tap."""
    b = silence(0.16)
    mix_into(b, 0, sweep(260, 170, 0.1, tau=0.03, attack=0.001), 0.8)
    mix_into(b, 0, noise(0.03, 14, tau=0.008, lp=1800), 0.25)
    return b


def fx_walk_off():
    """A huff, then footsteps going away: a customer who waited too long leaves."""
    b = silence(1.1)
    mix_into(b, 0, noise(0.28, 15, tau=0.12, attack=0.02, lp=1400, hp=250), 0.5)
    mix_into(b, 0, sweep(330, 190, 0.26, tau=0.15, partials=((1, 1.0), (2, 0.35)), attack=0.02), 0.35)
    for k in range(4):
        t = 0.36 + k * 0.17
        mix_into(b, int(t * SR), sweep(150, 70, 0.09, tau=0.03, attack=0.001), 0.7 * 0.75 ** k)
        mix_into(b, int(t * SR), noise(0.03, 16 + k, tau=0.01, lp=1200), 0.25 * 0.75 ** k)
    return b


EFFECTS = {
    "click_button.mp3": fx_click, "swoosh.mp3": fx_swoosh, "coffee.mp3": fx_coffee, "Soup_FX.mp3": fx_pour,
    "Squeeze.mp3": fx_squeeze, "Whip_cream.mp3": fx_whip, "Pork_FX.mp3": fx_plate, "Garbage_bin.mp3": fx_bin,
    "order.mp3": fx_order, "Level_Up.mp3": fx_level_up, "Game_Over.mp3": fx_game_over,
    "BH_girl_change_position.mp3": fx_jump, "BH_land_in_basket.mp3": fx_basket, "BH_splat.m4a": fx_splat,
    "Wrong_serve.mp3": fx_wrong_serve, "Refused_tap.mp3": fx_refused_tap, "Walk_off.mp3": fx_walk_off,
}

# word, espeak voice, speed (words a minute), pitch (0-99)
VOICES = {
    "thanks_male.mp3": ("Thanks!", "en-us+m3", 165, 42),
    "woo_hoo.mp3": ("Woo-hoo!", "en-us+m1", 175, 70),
    "yum.mp3": ("Yum!", "en-us+f2", 150, 60),
    "Thank_you.mp3": ("Thank you!", "en-us+f3", 160, 62),
    "Cool_male.mp3": ("Cool!", "en-us+m2", 150, 35),
}


# ---------------------------------------------------------------- tunes

SCALE = (0, 2, 4, 5, 7, 9, 11)


def degree(tonic, d):
    return tonic + 12 * (d // 7) + SCALE[d % 7]


def parse(line):
    """Melody text: one token per eighth note, a scale degree (0 = tonic, may
    be negative or above 7), '-' holds the note before, '.' is a rest."""
    notes, cur = [], None
    for i, tok in enumerate(line.split()):
        if tok == "-" and cur is not None:
            cur[1] += 1
            continue
        if cur is not None:
            notes.append(tuple(cur))
            cur = None
        if tok not in (".", "-"):
            cur = [i, 1, int(tok)]
    if cur is not None:
        notes.append(tuple(cur))
    return notes


INSTRUMENTS = {
    "marimba": dict(partials=((1, 1.0), (4, 0.25), (10, 0.05)), tau=0.28),
    "pluck": dict(partials=((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)), tau=0.22),
    "square": dict(partials=((1, 1.0), (3, 0.32), (5, 0.18), (7, 0.1)), tau=0.35),
    "flute": dict(partials=((1, 1.0), (2, 0.18), (3, 0.06)), tau=1.2, attack=0.03, vibrato=0.9),
    "bell": dict(partials=((1, 1.0), (2.0, 0.4), (3.0, 0.2), (4.2, 0.08)), tau=0.5),
    "bass": dict(partials=((1, 1.0), (2, 0.3), (3, 0.11)), tau=0.4),
    "pad": dict(partials=((1, 1.0), (2, 0.2), (1.005, 0.6)), tau=1.6, attack=0.08),
}


def play(buf, inst, freq, start, seconds, gain):
    p = INSTRUMENTS[inst]
    mix_into(buf, start, tone(freq, seconds, p["partials"], tau=p["tau"], attack=p.get("attack", 0.004),
                              vibrato=p.get("vibrato", 0.0), release=min(0.05, seconds / 3)), gain, wrap=True)


def drums(buf, pattern, bar0, slot, gain, seed):
    """One bar from BAR0 (samples); pattern: one token per sixteenth:
    k kick, s snare, h hat, x kick and hat, '.' rest."""
    rnd_seed = seed
    for i, tok in enumerate(pattern.split()):
        t = int(bar0 + i * slot)
        if tok in ("k", "x"):
            mix_into(buf, t, sweep(150, 45, 0.18, tau=0.09, attack=0.001), gain, wrap=True)
        if tok == "s":
            rnd_seed += 1
            mix_into(buf, t, noise(0.16, rnd_seed, tau=0.05, hp=700), gain * 0.5, wrap=True)
            mix_into(buf, t, tone(190, 0.1, tau=0.04), gain * 0.3, wrap=True)
        if tok in ("h", "x"):
            rnd_seed += 1
            mix_into(buf, t, noise(0.05, rnd_seed, tau=0.012, hp=6000), gain * 0.25, wrap=True)


TUNES = {
    # bpm, tonic (midi), chords (one root degree per bar), melody, lead, second voice, drums per bar
    "Title.mp3": dict(
        bpm=112, tonic=60, bars=8, lead="marimba", chord="pad",
        chords=(0, 4, 5, 3, 0, 4, 3, 4),
        melody=("4 - 5 4 2 - 0 . 1 2 4 - 2 . . . 5 - 6 5 4 - 2 . 3 4 5 - 7 - . . "
                "4 - 5 4 2 - 0 . 1 2 4 - 5 . . . 3 - 2 3 4 - 5 4 2 - 1 - 0 - . ."),
        drum=None),
    "Ingame.ogg": dict(
        bpm=128, tonic=65, bars=8, lead="square", chord="pluck",
        chords=(0, 5, 3, 4, 0, 5, 1, 4),
        melody=("0 2 4 2 7 - 4 . 5 4 2 4 5 - . . 3 5 7 5 8 - 7 . 6 5 4 5 6 - . . "
                "0 2 4 2 7 - 4 . 5 4 2 4 5 - . . 3 2 1 2 3 - 4 . 2 1 0 1 0 - . ."),
        drum="x . h . s . h . x . h k s . h ."),
    "BH_Background.ogg": dict(
        bpm=140, tonic=67, bars=8, lead="bell", chord="pluck",
        chords=(0, 3, 4, 0, 5, 3, 1, 4),
        melody=("4 . 4 5 4 . 2 . 3 . 3 4 3 . 1 . 2 . 4 . 6 . 5 4 4 - . . 2 3 4 . "
                "7 . 7 6 5 . 4 . 5 . 5 4 3 . 2 . 1 . 2 3 4 . 5 . 0 - . . 4 2 0 ."),
        drum="k . h h s . h . k k h . s . h h"),
    "park_bg.mp3": dict(
        bpm=100, tonic=62, bars=6, lead="flute", chord="pluck",
        chords=(0, 3, 4, 0, 5, 4),
        melody=("2 - - 4 3 - 2 - 1 - - 2 0 - - . 4 - - 5 6 - 5 - "
                "4 - - 2 1 - - . 2 - 4 - 5 - 4 - 2 - 1 - 0 - - ."),
        drum=None),
}


def tune(name):
    t = TUNES[name]
    beat = 60.0 / t["bpm"]
    slot8 = beat / 2 * SR
    n = int(round(t["bars"] * 4 * beat * SR))
    buf = array.array("d", bytes(8 * n))
    tonic = t["tonic"]
    for bar, root in enumerate(t["chords"]):
        bar0 = bar * 4 * beat * SR
        # bass: root on 1 and 3, fifth on the "and" of 4
        for k, (b, d, dur) in enumerate(((0, 0, 1.5), (2, 0, 1.0), (3.5, 4, 0.5))):
            play(buf, "bass", midi(degree(tonic - 24, root + d)), bar0 + b * beat * SR, dur * beat, 0.34)
        # chord: the triad on the scale, stabs on the off-beats or one long pad
        triad = [degree(tonic - 12, root + i) for i in (0, 2, 4)]
        if t["chord"] == "pad":
            for f in triad:
                play(buf, "pad", midi(f), bar0, 4 * beat, 0.08)
        else:
            for b in (0.5, 1.5, 2.5, 3.5):
                for f in triad:
                    play(buf, "pluck", midi(f), bar0 + b * beat * SR, 0.45 * beat, 0.07)
        if t["drum"]:
            drums(buf, t["drum"], bar0, beat / 4 * SR, 0.5, 1000 + bar * 40)
    for start, length, d in parse(t["melody"]):
        play(buf, t["lead"], midi(degree(tonic, d)), start * slot8, length * beat / 2 + 0.08, 0.26)
    return loud(buf)


def loud(buf, rms_target=0.15):
    """Brings a tune to a common loudness; drum hits that poke out are rounded
    off by a soft clip, which keeps the loop seamless (it has no memory)."""
    rms = math.sqrt(sum(v * v for v in buf) / len(buf))
    g = rms_target / max(rms, 1e-9)
    for i in range(len(buf)):
        buf[i] = 0.92 * math.tanh(buf[i] * g * 1.1)
    return buf


# ---------------------------------------------------------------- files

def write_wav(path, buf):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, rate, n = w.getnchannels(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    pcm = array.array("h")
    pcm.frombytes(raw)
    if ch > 1:
        pcm = pcm[::ch]
    return [v / 32768.0 for v in pcm], rate


def trim(samples, threshold=0.02):
    lo = next((i for i, v in enumerate(samples) if abs(v) > threshold), 0)
    hi = len(samples) - next((i for i, v in enumerate(reversed(samples)) if abs(v) > threshold), 0)
    return samples[max(0, lo - 200):min(len(samples), hi + 800)]


def encode(wav, out):
    ext = os.path.splitext(out)[1]
    codec = {".mp3": ["-c:a", "libmp3lame", "-b:a", "128k"],
             ".ogg": ["-c:a", "libvorbis", "-q:a", "4"],
             ".m4a": ["-c:a", "aac", "-b:a", "96k"]}[ext]
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", wav, "-ar", str(SR)] + codec +
                   ["-fflags", "+bitexact", "-flags", "+bitexact", "-map_metadata", "-1", out],
                   check=True, stdin=subprocess.DEVNULL)


def voice(name, wav):
    word, v, speed, pitch = VOICES[name]
    raw = wav + ".raw.wav"
    subprocess.run(["espeak-ng", "-v", v, "-s", str(speed), "-p", str(pitch), "-w", raw, word],
                   check=True, stdin=subprocess.DEVNULL)
    samples, rate = read_wav(raw)
    samples = trim(samples)
    # speak at 44.1 kHz: plain linear resampling is plenty for a voice line
    if rate != SR:
        k = rate / float(SR)
        n = int(len(samples) / k)
        samples = [samples[min(len(samples) - 1, int(i * k))] * (1 - (i * k) % 1) +
                   samples[min(len(samples) - 1, int(i * k) + 1)] * ((i * k) % 1) for i in range(n)]
    buf = array.array("d", samples)
    return fade(normalise(buf, 0.9), 0.005, 0.05)


def make(name, out):
    with tempfile.TemporaryDirectory(prefix="bh_snd_") as tmp:
        wav = os.path.join(tmp, "s.wav")
        if name in TUNES:
            buf = tune(name)
        elif name in VOICES:
            buf = voice(name, wav)
        else:
            buf = fade(normalise(EFFECTS[name](), 0.85))
        write_wav(wav, buf)
        encode(wav, out)
