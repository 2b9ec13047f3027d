"""Writes the bundled remote documents, one per app key, from the story."""
import json
import os

from common import ENDPOINT, write_text

STATUS = {
    "share_link": "https://quillmark.example/app",
    "trap_on": 1,
    "trap_count": 3,
    "trap_time": 2,
    "interstitial_count": 4,
    "tenjin_stage_id": 10,
    "cpe_stage_id": 6,
    "qa_trap_count": 2,
    "question_num": 3,
    "rectangle_on": 1,
    "use_other_rectangle_id": 0,
    "admob_ratio": 2,
    "five_ratio": 1,
    "adg_ratio": 1,
    "trap_admob_ratio": 1,
    "trap_five_ratio": 1,
    "trap_adg_ratio": 0,
}

APP_KEYS = {"ja": "quillmark_ja", "en": "quillmark_en"}


def section_json(stage, s, lang):
    t = s["texts"][lang]
    out = {
        "sectionId": s["id"],
        "top_script": t["top"],
        "question_image": s["illust"],
        "question": t["q"],
        "hint": s.get("hint_picture", t["hint"]),
        "answer": t["ans"],
        "end_script": t["end"],
    }
    if "rect" in s:
        x, y, w, h = s["rect"]
        out.update({"trigger": 0, "answer_image": s["answer_image"],
                    "answer_x": x + w // 2, "answer_y": y + h // 2, "answer_w": w, "answer_h": h,
                    "choice": []})
    else:
        out.update({"trigger": 1, "answer_image": "", "correct_id": s["correct"],
                    "choice": [{"choice_id": k, "choice_name": name}
                               for k, name in enumerate(s["choices"][lang], start=1)]})
    return out


def generate(stages):
    for lang, key in APP_KEYS.items():
        data = [{"stageId": st["id"], "stageName": st["name"][lang], "illust": st["illust"],
                 "group": st["group"],
                 "section": [section_json(st, s, lang) for s in st["sections"]]}
                for st in stages]
        doc = {"status_android": STATUS, "data": data}
        write_text(os.path.join(ENDPOINT, key + ".json"),
                   json.dumps(doc, ensure_ascii=False, indent=1) + "\n")
