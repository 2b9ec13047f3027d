"""The six sound effects, synthesised with sox and encoded with lame (both deterministic)."""
import hashlib
import os
import subprocess
import tempfile

from common import ASSETS

RATE = "44100"

# Each effect is a list of sox synth segments: (seconds, wave, frequency or sweep, gain dB).
EFFECTS = {
    "correct_answer.mp3": [(0.09, "sine", "1046.5", -6), (0.09, "sine", "1318.5", -6),
                           (0.09, "sine", "1568", -6), (0.32, "sine", "2093", -8)],
    "incorrect_answer.mp3": [(0.18, "square", "311", -18), (0.05, "sine", "1", -60),
                             (0.3, "square", "233:196", -18)],
    "play_tap.mp3": [(0.1, "sine", "1800:900", -10)],
    "tap.mp3": [(0.12, "triangle", "880:1320", -8)],
    "tap_start.mp3": [(0.12, "sine", "784", -7), (0.12, "sine", "1175", -7),
                      (0.22, "sine", "1568", -8)],
    "call.mp3": [(0.18, "sine", "1400", -10), (0.06, "sine", "1", -60), (0.18, "sine", "1400", -10),
                 (0.06, "sine", "1", -60), (0.18, "sine", "1400", -10)],
}


def _segment(path, seconds, wave, freq, gain):
    fade = min(0.02, seconds / 4)
    subprocess.run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", str(seconds),
                    wave, freq, "gain", str(gain), "fade", "q", str(fade), str(seconds), str(fade)],
                   check=True)


def generate():
    out_dir = os.path.join(ASSETS, "sound")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, segments in EFFECTS.items():
            parts = []
            for i, seg in enumerate(segments):
                p = os.path.join(tmp, f"{name}.{i}.wav")
                _segment(p, *seg)
                parts.append(p)
            wav = os.path.join(tmp, name + ".wav")
            subprocess.run(["sox", "-R", *parts, wav], check=True)
            # The tag records what lame was given, so the asset check can tell a changed sound
            # from another lame build that encodes the same samples differently.
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", "96", "--cbr", "-m", "m",
                            "--id3v1-only", "--tc", source_tag(wav), wav, os.path.join(out_dir, name)],
                           check=True)


def source_tag(wav):
    with open(wav, "rb") as f:
        return "wav " + hashlib.sha256(f.read()).hexdigest()[:24]


def tag_of(mp3):
    """The comment of an mp3's trailing ID3v1 tag (empty when it has none)."""
    with open(mp3, "rb") as f:
        data = f.read()
    tail = data[-128:]
    if len(tail) < 128 or not tail.startswith(b"TAG"):
        return ""
    return tail[97:127].split(b"\0", 1)[0].decode("latin-1").strip()
