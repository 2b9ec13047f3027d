"""Reads the story sources and lays every stage out: objects, answer areas, image names."""
from common import load_yaml

SERIES_FILES = ["series0.yaml", "series1.yaml"]
EPILOGUES = (21, 42)


def _text(section, key, lang):
    value = section.get(key if lang == "ja" else key + "_en", "")
    return (value or "").rstrip("\n")


def load():
    """Returns the stages in document order, each with its layout resolved."""
    presets = load_yaml("scenes.yaml")
    stages = []
    for group, name in enumerate(SERIES_FILES):
        try:
            entries = load_yaml(name)
        except FileNotFoundError:
            continue
        for entry in entries:
            sid = len(stages)
            preset = presets[entry["scene"]]
            objs = dict(preset["objects"])
            for drop in entry.get("drop", []):
                del objs[drop]
            objs.update(entry.get("add", {}))
            layout = []
            for oid, (kind, x, y, w, h) in objs.items():
                # Even sizes keep the centre on a whole pixel, as the document stores it.
                w, h = w + w % 2, h + h % 2
                if x < 0 or y < 0 or x + w > 600 or y + h > 800:
                    raise ValueError(f"stage {sid}: {oid} leaves the picture")
                obj = {"id": oid, "kind": kind, "rect": [x, y, w, h]}
                args = dict(entry.get("args", {}).get(oid, {}))
                if kind == "bookshelf":
                    args.setdefault("seed", sid * 10 + len(layout))
                obj["args"] = args
                layout.append(obj)
            stage = {
                "id": sid, "group": group, "scene": entry["scene"],
                "backdrop": preset["backdrop"], "backdrop_args": preset.get("backdrop_args", {}),
                "seed": entry.get("seed", sid), "objects": layout,
                "name": {"ja": entry["name"][0], "en": entry["name"][1]},
                "illust": f"stage_{sid:02d}.png", "sections": [],
            }
            rects = {o["id"]: o["rect"] for o in layout}
            for n, sec in enumerate(entry["sections"], start=1):
                s = {"id": n, "texts": {}}
                for lang in ("ja", "en"):
                    s["texts"][lang] = {k: _text(sec, k, lang)
                                        for k in ("top", "q", "hint", "ans", "end")}
                if "tap" in sec:
                    s["target"] = sec["tap"]
                    s["rect"] = rects[sec["tap"]]
                    s["answer_image"] = f"answer_{sid:02d}_{n}.png"
                else:
                    s["choices"] = {"ja": sec["choice"], "en": sec["choice_en"]}
                    s["correct"] = sec["correct"]
                    if len(sec["choice"]) != 4 or len(sec["choice_en"]) != 4:
                        raise ValueError(f"stage {sid} section {n}: four choices needed")
                if "hint_pic" in sec:
                    if "tap" not in sec:
                        raise ValueError(f"stage {sid} section {n}: picture hints need a tap")
                    s["hint_picture"] = f"hint_{sid:02d}_{n}.png"
                    s["hint_label"] = {"ja": sec["hint_pic"][0], "en": sec["hint_pic"][1]}
                stage["sections"].append(s)
            stages.append(stage)
    return stages
