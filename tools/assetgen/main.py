"""Regenerates every asset: string tables, questionnaire, documents, pictures and sounds.
Run through tools/generate-assets; the output is deterministic and committed.

`--check` regenerates into a scratch folder and fails when anything committed under assets/
or endpoint/ differs from it, so no generated file is edited by hand or left stale."""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = ["text", "ui", "stages", "sound"]


def generate(parts, jobs=1):
    sys.path.insert(0, HERE)
    import document
    import qa
    import story
    import strings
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
        pictures.generate(stages, jobs)
    if "sound" in parts:
        import sounds
        sounds.generate()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", choices=PARTS, action="append")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("-j", "--jobs", type=int, default=1)
    args = parser.parse_args()
    if args.check:
        import check
        sys.exit(check.run(args.jobs))
    generate(set(args.only or PARTS), args.jobs)


if __name__ == "__main__":
    main()
