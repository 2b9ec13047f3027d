"""Reads the story sources and lays every stage out: objects, answer areas, image names."""
import glob
import os

from common import load_yaml

SERIES_FILES = ["series0.yaml", "series1.yaml"]
EPILOGUES = (21, 42)
SOURCE = os.path.join(os.path.dirname(__file__), "source")


def _text(section, key, lang):
    value = section.get(key if lang == "ja" else key + "_en", "")
    return (value or "").rstrip("\n")


def _presets():
    """Every scene layout, from scenes.yaml and any scenes-*.yaml beside it."""
    presets = {}
    for path in sorted(glob.glob(os.path.join(SOURCE, "scenes*.yaml"))):
        for name, preset in load_yaml(os.path.basename(path)).items():
            if name in presets:
                raise ValueError(f"scene {name} is defined twice ({os.path.basename(path)})")
            presets[name] = preset
    return presets


def _apply(objs, changes):
    """A layout after `drop`, `add` and `args` (the same keys a stage and a picture use)."""
    objs = dict(objs)
    for drop in changes.get("drop", []):
        del objs[drop]
    objs.update(changes.get("add", {}))
    args = {oid: dict(a) for oid, a in changes.get("args", {}).items()}
    return objs, args


def _layout(sid, objs, args):
    layout = []
    for oid, (kind, x, y, w, h) in objs.items():
        # Even sizes keep the centre on a whole pixel, as the document stores it.
        w, h = w + w % 2, h + h % 2
        if x < 0 or y < 0 or x + w > 600 or y + h > 800:
            raise ValueError(f"stage {sid}: {oid} leaves the picture")
        obj_args = dict(args.get(oid, {}))
        if kind == "bookshelf":
            obj_args.setdefault("seed", sid * 10 + len(layout))
        layout.append({"id": oid, "kind": kind, "rect": [x, y, w, h], "args": obj_args})
    return layout


def load():
    """Returns the stages in document order, each with its layout resolved.

    A section may carry `picture: {add, drop, args}`: it is then shown its own picture, the
    stage's layout as the story stands at that moment, and its answer area comes from it."""
    presets = _presets()
    stages = []
    for group, name in enumerate(SERIES_FILES):
        try:
            entries = load_yaml(name)
        except FileNotFoundError:
            continue
        for entry in entries:
            sid = len(stages)
            preset = presets[entry["scene"]]
            objs, args = _apply(preset["objects"], entry)
            layout = _layout(sid, objs, args)
            backdrop_args = dict(preset.get("backdrop_args", {}))
            backdrop_args.update(entry.get("backdrop_args", {}))
            stage = {
                "id": sid, "group": group, "scene": entry["scene"],
                "backdrop": preset["backdrop"], "backdrop_args": backdrop_args,
                "night": entry.get("night", preset.get("night", group == 1)),
                "seed": entry.get("seed", sid), "objects": layout,
                "name": {"ja": entry["name"][0], "en": entry["name"][1]},
                "illust": f"stage_{sid:02d}.png", "sections": [],
            }
            for n, sec in enumerate(entry["sections"], start=1):
                s = {"id": n, "texts": {}, "illust": stage["illust"], "objects": layout}
                if "picture" in sec:
                    sobjs, sargs = _apply(objs, sec["picture"])
                    merged = {oid: dict(a) for oid, a in args.items()}
                    for oid, a in sargs.items():
                        merged.setdefault(oid, {}).update(a)
                    s["objects"] = _layout(sid, sobjs, merged)
                    s["illust"] = f"stage_{sid:02d}_{n}.png"
                rects = {o["id"]: o["rect"] for o in s["objects"]}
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
