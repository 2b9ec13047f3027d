"""Regenerates every asset into a scratch folder and compares it with the committed tree."""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
GENERATED = ["assets", os.path.join("endpoint", "mirune")]


def _files(top):
    found = set()
    for base in GENERATED:
        for dirpath, _, names in os.walk(os.path.join(top, base)):
            found.update(os.path.relpath(os.path.join(dirpath, n), top) for n in names)
    return found


def _same(a, b):
    if filecmp.cmp(a, b, shallow=False):
        return True
    # lame is not byte-for-byte the same across its builds: a sound then matches when it was
    # encoded from the same samples, which its tag records.
    if a.endswith(".mp3"):
        sys.path.insert(0, HERE)
        from sounds import tag_of
        return tag_of(a) != "" and tag_of(a) == tag_of(b)
    return False


def run(jobs=1):
    with tempfile.TemporaryDirectory(prefix="assetgen-") as scratch:
        env = dict(os.environ, ASSETGEN_OUT=scratch)
        subprocess.run([sys.executable, os.path.join(HERE, "main.py"), "-j", str(jobs)], env=env,
                       check=True)
        made, committed = _files(scratch), _files(ROOT)
        problems = [f"not generated (stale or hand-made): {p}" for p in sorted(committed - made)]
        problems += [f"generated but not committed: {p}" for p in sorted(made - committed)]
        problems += [f"differs from its source: {p}" for p in sorted(made & committed)
                     if not _same(os.path.join(scratch, p), os.path.join(ROOT, p))]
    for line in problems[:40]:
        print(line)
    if problems:
        print(f"{len(problems)} generated file(s) do not match tools/assetgen/source; "
              "run tools/generate-assets and commit the result")
        return 1
    print("assets match their sources")
    return 0
