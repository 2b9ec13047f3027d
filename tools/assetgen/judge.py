"""Tells a playtest player whether an answer is right, as the game does, without showing it.

  judge.py NNN ANSWER

NNN is the section's number in the packet, ANSWER a tap's X,Y in picture pixels or a choice's
number. It prints "right" or "wrong". The answers it judges by sit beside it in answers.dat;
a player who wants to play fair does not open that file."""
import base64
import json
import os
import re
import sys


def is_right(sec, value):
    """Whether `value` answers the section `sec` (a document section) as the game would judge
    it: a choice by its number, a tap inside the answer area, edges included, with no margin."""
    if value is None or value in ("", "-"):
        return False
    if sec["trigger"] == 1:
        return value.strip().isdigit() and int(value) == sec["correct_id"]
    m = re.fullmatch(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)", value.strip())
    if not m:
        return False
    x, y = float(m.group(1)), float(m.group(2))
    return (abs(x - sec["answer_x"]) <= sec["answer_w"] / 2
            and abs(y - sec["answer_y"]) <= sec["answer_h"] / 2)


JUDGED_FIELDS = ("trigger", "correct_id", "answer_x", "answer_y", "answer_w", "answer_h")


def encode(sections):
    """answers.dat for a packet: {number: the fields is_right reads}, kept out of plain sight."""
    data = {n: {k: sec.get(k) for k in JUDGED_FIELDS} for n, sec in sections.items()}
    return base64.b64encode(json.dumps(data).encode()).decode() + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "answers.dat")) as f:
        sections = json.loads(base64.b64decode(f.read()))
    number = f"{int(sys.argv[1]):03d}"
    if number not in sections:
        sys.exit(f"no section {sys.argv[1]} in this packet")
    print("right" if is_right(sections[number], sys.argv[2]) else "wrong")


if __name__ == "__main__":
    main()
