"""Regenerates every asset: string tables, questionnaire, documents, pictures and sounds.
Run through tools/generate-assets; the output is deterministic and committed."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import document  # noqa: E402
import qa  # noqa: E402
import story  # noqa: E402
import strings  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", choices=["text", "ui", "stages", "sound"], action="append")
    args = parser.parse_args()
    parts = set(args.only or ["text", "ui", "stages", "sound"])
    stages = story.load()
    if "text" in parts:
        strings.generate()
        qa.generate()
        document.generate(stages)
    if "ui" in parts:
        import ui
        ui.generate()
    if "stages" in parts:
        import pictures
        pictures.generate(stages)
    if "sound" in parts:
        import sounds
        sounds.generate()


if __name__ == "__main__":
    main()
