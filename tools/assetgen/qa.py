"""Writes the questionnaire file from source/qa.yaml."""
import json
import os

from common import ASSETS, load_yaml, write_text


def generate():
    items = [{"mes": q["mes"], "yes": q["yes"], "no": q["no"]} for q in load_yaml("qa.yaml")]
    write_text(os.path.join(ASSETS, "data", "qa.json"),
               json.dumps({"data": items}, ensure_ascii=False, indent=1) + "\n")
