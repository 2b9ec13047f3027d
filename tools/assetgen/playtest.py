"""Blind playtest tooling: a player packet per series, and a scorer for the testers' answers.

  playtest.py packet SERIES OUTDIR [--lang ja|en]
      Writes, from the generated document and pictures, what the game shows a player, section
      by section, and nothing else: NNN_question.png (the question picture), NNN_question.txt
      (the story, the question and, for choice questions, the choices) and, apart,
      NNN_hint.txt or NNN_hint.png (the picture hint laid over the question picture) and
      NNN_answer.txt (the answer sheet and the story that follows it, as the game shows them
      once the question is solved),
      zoom.py, the game's pinch-zoom (at most 2x) for players who look closer, and judge.py,
      which says right or wrong as the game does, so that a player tries the hint before
      being told the answer.
      Files are numbered in play order; a player opens them in that order.

  playtest.py score ANSWERS... [--lang ja|en]
      Reads one answers file per tester and prints the figures per series.

An answers file has one line per section, `#` starts a comment:
  STAGE-SECTION first=ANSWER [hint=ANSWER] fair=yes|no
where ANSWER is `X,Y` (picture pixels, y counted down from the top edge) for a tap question
and the choice number (1-4) for a choice question; `hint=` is left out when the first try was
right."""
import argparse
import json
import os
import re
import shutil
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(__file__))

from common import ASSETS, ENDPOINT, IMAGE_DIR  # noqa: E402
from document import APP_KEYS  # noqa: E402
from judge import encode, is_right  # noqa: E402



def load_document(lang):
    with open(os.path.join(ENDPOINT, APP_KEYS[lang] + ".json"), encoding="utf-8") as f:
        return json.load(f)["data"]


def series_stages(data, series):
    return [st for st in data if st["group"] == series]


def _picture(lang, group, name, sub="illust"):
    return os.path.join(ASSETS, IMAGE_DIR[lang], str(group), sub, name)


def _hint_picture(lang, name):
    return os.path.join(ASSETS, IMAGE_DIR[lang], "hint", name)


LABELS = {
    "ja": {"stage": "ステージ", "answer": "答えと、そのあと", "story": "物語",
           "question": "問題", "choices": "選択肢", "tap": "（絵の中をタップして答える。座標 X,Y で記入）",
           "pick": "（番号で答える）", "hint": "ヒント", "hint_pic": "ヒント画像を見よう: "},
    "en": {"stage": "Stage", "answer": "The answer, and what followed", "story": "Story",
           "question": "Question", "choices": "Choices",
           "tap": "(answer by tapping the picture: write the point as X,Y)",
           "pick": "(answer with the number)", "hint": "Hint", "hint_pic": "See the hint picture: "},
}

INSTRUCTIONS = {
    "ja": """遊び方（ブラインド・プレイテスト）
- ファイルを番号順に開く: NNN_question.png（絵）と NNN_question.txt（物語と問題）。
- 絵はゲームと同じく 2 倍まで拡大できる: python3 zoom.py 絵.png X Y 出力.png で、X,Y を中心にした 2 倍の眺めが出る。
  それ以外の画像処理（計測、フィルター、もっと大きな拡大）はしない。ゲームではできないから。
- まず答える（first）。タップ問題は絵の座標 X,Y（左上が 0,0、幅600×高さ800）、選択問題は番号。
- ゲームと同じく、答えが合っているかは python3 judge.py NNN 答え で分かる（right か wrong）。answers.dat は開かない。
- 間違えたら NNN_hint を開いて、もう一度答え（hint）、また judge.py で確かめる。
- そのあとで NNN_answer.txt を開く。正しい答えと解説、そのあとの物語がある。読んだら「fair」を記入：絵と物語から推理できたなら yes、無理なら no。それから次の番号へ。
- 答えのファイル（answers-名前.txt）に一行ずつ:
    STAGE-SECTION first=答え [hint=答え] fair=yes|no
  例: 0-1 first=230,715 fair=yes    3-2 first=2 hint=4 fair=yes
""",
    "en": """How to play (blind playtest)
- Open the files in number order: NNN_question.png (the picture) and NNN_question.txt (story and question).
- You may zoom as the game lets you, up to 2x: python3 zoom.py PICTURE.png X Y OUT.png shows the 2x view centred on X,Y.
  Do no other image processing (no measuring, no filters, no closer zoom): the game offers none.
- Answer first. Tap questions: a point X,Y in the picture (top left is 0,0; 600 wide, 800 high); choice questions: the number.
- As in the game, python3 judge.py NNN ANSWER tells you whether an answer is right (it prints right or wrong). Do not open answers.dat.
- If you were wrong, open NNN_hint, answer again (hint) and judge that answer too.
- Only then open NNN_answer.txt: the right answer, why, and the story that follows. Having read it, rate "fair": yes if it could be worked out from the picture and the story, no if not. Then go on to the next number.
- In your answers file (answers-NAME.txt), one line per question:
    STAGE-SECTION first=ANSWER [hint=ANSWER] fair=yes|no
  e.g. 0-1 first=230,715 fair=yes    3-2 first=2 hint=4 fair=yes
""",
}


def write_packet(series, outdir, lang):
    data = load_document(lang)
    labels = LABELS[lang]
    os.makedirs(outdir, exist_ok=True)
    for name in os.listdir(outdir):
        if re.match(r"\d{3}_(question|hint|answer)\.(png|txt)$", name):
            os.remove(os.path.join(outdir, name))
    with open(os.path.join(outdir, "HOW_TO_PLAY.txt"), "w", encoding="utf-8") as f:
        f.write(INSTRUCTIONS[lang])
    for tool in ("zoom.py", "judge.py"):
        shutil.copy(os.path.join(os.path.dirname(__file__), tool), outdir)
    judged = {}
    index = []
    number = 0
    for st in series_stages(data, series):
        for sec in st["section"]:
            number += 1
            base = os.path.join(outdir, f"{number:03d}")
            key = f"{st['stageId']}-{sec['sectionId']}"
            index.append(f"{number:03d} {key}")
            judged[f"{number:03d}"] = sec
            picture = Image.open(_picture(lang, st["group"], sec["question_image"])).convert("RGBA")
            picture.save(base + "_question.png")
            lines = [f"[{key}] {labels['stage']} {st['stageId']}: {st['stageName']}"]
            if sec["top_script"]:
                lines += ["", f"== {labels['story']}", sec["top_script"]]
            lines += ["", f"== {labels['question']}", sec["question"]]
            if sec["trigger"] == 1:
                lines.append(labels["pick"])
                lines += ["", f"== {labels['choices']}"]
                lines += [f"{c['choice_id']}. {c['choice_name']}" for c in sec["choice"]]
            else:
                lines.append(labels["tap"])
            with open(base + "_question.txt", "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            hint = sec["hint"]
            if hint.endswith(".png"):
                overlay = Image.open(_hint_picture(lang, hint)).convert("RGBA")
                Image.alpha_composite(picture, overlay.resize(picture.size)).save(base + "_hint.png")
            else:
                with open(base + "_hint.txt", "w", encoding="utf-8") as f:
                    f.write(f"== {labels['hint']}\n{hint}\n")
            # Apart from the next question, so that opening it cannot tell this answer early.
            after = "\n".join(t for t in (sec["answer"], sec["end_script"]) if t)
            with open(base + "_answer.txt", "w", encoding="utf-8") as f:
                f.write(f"[{key}]\n== {labels['answer']}\n{after}\n")
    with open(os.path.join(outdir, "answers.dat"), "w") as f:
        f.write(encode(judged))
    with open(os.path.join(outdir, "INDEX.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(index) + "\n")
    return len(index)


# --- scoring -------------------------------------------------------------------------------

def parse_answers(path):
    """{(stage, section): {"first": value, "hint": value or None, "fair": bool or None}}"""
    answers = {}
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, start=1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            head, *fields = line.split()
            m = re.fullmatch(r"(\d+)-(\d+)", head)
            if not m:
                raise ValueError(f"{path}:{lineno}: expected STAGE-SECTION, got {head!r}")
            entry = {"first": None, "hint": None, "fair": None}
            for field in fields:
                k, _, v = field.partition("=")
                if k in ("first", "hint"):
                    entry[k] = v
                elif k == "fair":
                    entry[k] = v.lower() in ("yes", "y", "1", "true")
                else:
                    raise ValueError(f"{path}:{lineno}: unknown field {k!r}")
            answers[(int(m.group(1)), int(m.group(2)))] = entry
    return answers


def score(paths, lang):
    data = load_document(lang)
    testers = [(os.path.basename(p), parse_answers(p)) for p in paths]
    for series in sorted({st["group"] for st in data}):
        sections = [(st["stageId"], sec) for st in series_stages(data, series) for sec in st["section"]]
        seen = first = after = 0
        unfair, everybody, nobody = [], [], []
        for sid, sec in sections:
            key = (sid, sec["sectionId"])
            results = []
            for name, answers in testers:
                if key not in answers:
                    continue
                a = answers[key]
                ok_first = is_right(sec, a["first"])
                ok_after = ok_first or is_right(sec, a["hint"])
                results.append((ok_first, ok_after))
                if a["fair"] is False:
                    unfair.append(f"{sid}-{sec['sectionId']} ({name})")
            seen += len(results)
            first += sum(r[0] for r in results)
            after += sum(r[1] for r in results)
            if results and all(r[0] for r in results):
                everybody.append(f"{sid}-{sec['sectionId']}")
            if results and not any(r[0] for r in results):
                nobody.append(f"{sid}-{sec['sectionId']}")
        if not seen:
            continue
        print(f"series {series}: {seen} answers from {len(testers)} tester(s) over {len(sections)} questions")
        print(f"  first try    {first}/{seen} = {100 * first / seen:.0f} %")
        print(f"  after hint   {after}/{seen} = {100 * after / seen:.0f} %")
        print(f"  rated unfair {len(unfair)}: {', '.join(unfair) or '-'}")
        print(f"  solved by everybody on the first try: {', '.join(everybody) or '-'}")
        print(f"  solved by nobody on the first try:    {', '.join(nobody) or '-'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("packet")
    p.add_argument("series", type=int)
    p.add_argument("outdir")
    p.add_argument("--lang", choices=sorted(APP_KEYS), default="ja")
    s = sub.add_parser("score")
    s.add_argument("answers", nargs="+")
    s.add_argument("--lang", choices=sorted(APP_KEYS), default="ja")
    args = parser.parse_args()
    if args.command == "packet":
        n = write_packet(args.series, args.outdir, args.lang)
        print(f"wrote {n} sections to {args.outdir}")
    else:
        score(args.answers, args.lang)


if __name__ == "__main__":
    main()
