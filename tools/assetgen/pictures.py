"""Stage pictures for every folder the game reads them from: the illustration (per series and
without the series folder), the answer picture of each tap question and the picture hints."""
import os
import shutil

from PIL import Image

import scenes
from common import ASSETS, IMAGE_DIR, save_png

ANSWER_SIZE = (348, 464)


def _clear(stages):
    # Pictures of stages that no longer exist must not linger in the committed folders.
    groups = sorted({str(st["group"]) for st in stages})
    for folder in IMAGE_DIR.values():
        root = os.path.join(ASSETS, folder)
        for sub in [os.path.join(g, d) for g in groups for d in ("illust", "answer")] + ["illust", "answer", "hint"]:
            shutil.rmtree(os.path.join(root, sub), ignore_errors=True)


def generate(stages, jobs=1):
    _clear(stages)
    if jobs > 1:
        import multiprocessing
        with multiprocessing.Pool(jobs) as pool:
            pool.map(_stage, stages, chunksize=1)
    else:
        for st in stages:
            _stage(st)


def _stage(st):
    night = st["night"]
    arts = {st["illust"]: scenes.render(st, st["objects"], night)}
    answers = {}
    hints = {}
    for s in st["sections"]:
        if s["illust"] not in arts:
            arts[s["illust"]] = scenes.render(st, s["objects"], night)
        if "rect" in s:
            img = scenes.render(st, s["objects"], night, highlight=s["rect"])
            answers[s["answer_image"]] = img.resize(ANSWER_SIZE, Image.LANCZOS)
        if "hint_picture" in s:
            hints[s["hint_picture"]] = {lang: scenes.hint_overlay(s["rect"], s["hint_label"][lang], night)
                                        for lang in IMAGE_DIR}
    for lang, folder in IMAGE_DIR.items():
        root = os.path.join(ASSETS, folder)
        g = str(st["group"])
        # The play scene and the stage panel read "<series>/illust/"; the picture hint and
        # the shares read the same pictures without the series folder.
        for name, art in arts.items():
            save_png(art, os.path.join(root, g, "illust", name))
            save_png(art, os.path.join(root, "illust", name))
        for name, img in answers.items():
            save_png(img, os.path.join(root, g, "answer", name))
            save_png(img, os.path.join(root, "answer", name))
        for name, per_lang in hints.items():
            save_png(per_lang[lang], os.path.join(root, "hint", name))
