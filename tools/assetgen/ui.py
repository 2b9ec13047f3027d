"""Screen pictures: backgrounds, panels and buttons for both series and both languages.
Series 0 is paper and ink; series 1 is night-time navy with neon edges."""
import math
import os

from PIL import Image

import objects
from common import ASSETS, IMAGE_DIR, Canvas, mix, save_png, text_width

SW, SH = 640, 1136

THEMES = {
    0: {"bg": ("#f6eedd", "#e4d3b2"), "ink": "#2b2420", "soft": "#6b5d50", "accent": "#9b3328",
        "accent2": "#7a2219", "gold": "#b08a3c", "panel": "#fbf6ea", "panel_edge": "#c9b48e",
        "btn": ("#b6463a", "#83281e"), "btn2": ("#46505f", "#2c333e"), "btn_text": "#fff8ec",
        "board": ("#2d3644", "#1c222c"), "dark": False},
    1: {"bg": ("#141a3c", "#070a1e"), "ink": "#f2f4ff", "soft": "#a9b3e6", "accent": "#ff4fa3",
        "accent2": "#35e0ff", "gold": "#35e0ff", "panel": "#1a2148", "panel_edge": "#35e0ff",
        "btn": ("#2b2f6b", "#1a1c44"), "btn2": ("#222846", "#151a30"), "btn_text": "#ffffff",
        "board": ("#0f1433", "#080b1f"), "dark": True},
}

WORDS = {
    "start": ("はじめる", "START"), "privacy": ("プライバシー", "Privacy"), "back": ("戻る", "Back"),
    "retry": ("再試行", "Retry"), "next": ("次へ", "Next"), "prev": ("戻る", "Back"),
    "exit": ("調べる", "Investigate"), "again": ("もう一度挑戦", "Try Again"),
    "list": ("一覧へ", "Case List"), "answer": ("答えを見る", "See Answer"),
    "share": ("シェア", "Share"), "see_hint": ("ヒントを見る", "See the Hint"),
    "close": ("閉じる", "Close"), "music_on": ("音 ON", "Sound ON"), "music_off": ("音 OFF", "Sound OFF"),
    "nothanks": ("あとで", "Not Now"), "review": ("レビューする", "Review"),
    "qa_next": ("次の質問へ", "Next Question"), "qa_end": ("終了する", "Finish"),
    "hint_title": ("ヒント", "Hint"), "hint_ask": ("この問題のヒントを見ますか？", "Would you like a hint\nfor this question?"),
    "config": ("設定", "Settings"), "review_title": ("レビューのお願い", "A Small Request"),
    "miss": ("不正解…", "Not Quite..."), "miss_sub": ("もう一度よく見てみよう", "Take another close look"),
    "clear": ("正解！", "Correct!"), "clear_sub": ("見事な推理です", "Brilliant deduction"),
    "retry_title": ("どうする？", "What Next?"), "retry_sub": ("もう一度挑戦するか、答えを見よう", "Try again, or see the answer"),
    "explain": ("解説", "Explanation"), "case_file": ("CASE FILE", "CASE FILE"),
    "tap_open": ("タップしてファイルを開く", "Tap to open the file"),
    "series_title": ("シリーズを選ぶ", "Choose a Series"), "stage_title": ("事件ファイル", "Case Files"),
    "series0": ("霧ヶ丘事件簿", "The Kirigaoka Casebook"), "series1": ("白灯市ナイトファイル", "Hakuto City Night Files"),
    "series0_sub": ("見習い探偵ミオと、白い羽根の怪盗", "Apprentice Mio and\nthe white-feather thief"),
    "series1_sub": ("ネオンの街に、黒い羽根が舞う", "A black feather drifts\nthrough neon streets"),
    "series_locked": ("霧ヶ丘事件簿をすべて解くと開きます", "Solve every Kirigaoka case to open"),
    "coming": ("次の事件簿を準備中…", "More cases coming soon..."),
    "locked": ("ロック中", "Locked"), "solved": ("解決", "SOLVED"),
    "title_sub": ("〜羽根印の謎〜", "Mysteries of the Feather Mark"), "title": ("クイルマーク", "QUILLMARK"),
    "loading": ("読み込み中…", "Loading..."), "survey": ("アンケート", "Survey"),
    "tagline": ("絵の中の真実を、見抜け。", "Find the truth hidden in the picture."),
    "hint_btn": ("ヒント", "Hint"), "question_btn": ("問題", "Case"), "config_btn": ("設定", "Menu"),
}


def word(key, lang):
    return WORDS[key][0 if lang == "ja" else 1]


def fit(label, size, maxw):
    while size > 12 and max(text_width(line, size) for line in label.split("\n")) > maxw:
        size -= 1
    return size


# --- building blocks ----------------------------------------------------------------------
def paper_bg(c, t, w=SW, h=SH):
    c.rect(0, 0, w, h, c.vgrad(0, h, [(0, t["bg"][0]), (1, t["bg"][1])]))
    if t["dark"]:
        c.rect(0, 0, w, h, c.rgrad(w * 0.5, h * 0.3, 40, h * 0.9, [(0, (0.25, 0.2, 0.6, 0.35)), (1, (0, 0, 0, 0))]))
        for i in range(0, w + h, 46):
            c.line(i, 0, i - h, h, (0.21, 0.88, 1, 0.035), 2)
    else:
        for y in range(0, h, 6):
            c.rect(0, y, w, 1, (0.4, 0.3, 0.2, 0.025))
        c.rect(0, 0, w, h, c.rgrad(w / 2, h / 2, h * 0.3, h * 0.8, [(0, (0, 0, 0, 0)), (1, (0.35, 0.22, 0.1, 0.18))]))


def quill(c, x, y, s, color="#f4f1ea", ink="#2b2420"):
    objects.feather(c, x, y, s, s * 1.4, color=color)


def button(c, x, y, w, h, label, t, size=32, style="primary", icon=None):
    """A raised pill-shaped button with its word; `style` picks primary, secondary or ghost."""
    r = min(h / 2, 24)
    c.shadow(x, y, w, h, r, blur=5, alpha=0.4, dy=4)
    if style == "primary":
        top, bottom = t["btn"]
    else:
        top, bottom = t["btn2"]
    c.rrect(x, y, w, h, r, c.vgrad(y, y + h, [(0, mix(top, "#ffffff", 0.12)), (0.5, top), (1, bottom)]))
    edge = t["accent"] if (t["dark"] and style == "primary") else (t["accent2"] if t["dark"] else mix(bottom, "#000000", 0.3))
    c.rrect_path(x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5)
    c.stroke(edge, 3 if t["dark"] else 2)
    c.rrect_path(x + 6, y + 4, w - 12, h * 0.42, r - 4)
    c.fill((1, 1, 1, 0.10))
    size = fit(label, size, w - 28 - (h if icon else 0))
    tx = x + w / 2 + (h * 0.3 if icon else 0)
    if icon:
        icon(c, x + h * 0.25, y + h * 0.22, h * 0.56, h * 0.56)
    c.text(tx, y + h / 2 + 1, label, size, t["btn_text"], bold=1 if size >= 26 else 0)


def button_image(w, h, label, t, size=32, style="primary", pad=8, icon=None, left_pad=0):
    c = Canvas(w + 2 * pad + left_pad, h + 2 * pad)
    button(c, pad + left_pad, pad, w, h, label, t, size, style, icon)
    return c


def panel(c, x, y, w, h, t, r=22, title=None, title_size=36):
    c.shadow(x, y, w, h, r, blur=12, alpha=0.45, dy=8)
    if t["dark"]:
        c.rrect(x, y, w, h, r, c.vgrad(y, y + h, [(0, "#222a5a"), (1, "#12173a")]))
        c.rrect_path(x + 2, y + 2, w - 4, h - 4, r - 2)
        c.stroke(t["accent2"], 3)
        c.rrect_path(x + 9, y + 9, w - 18, h - 18, r - 8)
        c.stroke((1, 0.31, 0.64, 0.5), 1.5)
    else:
        c.rrect(x, y, w, h, r, c.vgrad(y, y + h, [(0, "#fffaf0"), (1, "#f1e6cf")]))
        c.rrect_path(x + 2, y + 2, w - 4, h - 4, r - 2)
        c.stroke(t["panel_edge"], 3)
        c.rrect_path(x + 10, y + 10, w - 20, h - 20, r - 8)
        c.stroke((0.6, 0.45, 0.25, 0.35), 1.5)
    if title:
        c.text(x + w / 2, y + 48, title, title_size, t["accent"] if not t["dark"] else "#ffffff", bold=1)
        c.line(x + w / 2 - 120, y + 80, x + w / 2 + 120, y + 80, t["gold"], 2)


def icon_back(c, x, y, w, h, color="#ffffff"):
    c.poly([(x + w * 0.15, y + h / 2), (x + w * 0.6, y + h * 0.12), (x + w * 0.6, y + h * 0.35), (x + w * 0.9, y + h * 0.35),
            (x + w * 0.9, y + h * 0.65), (x + w * 0.6, y + h * 0.65), (x + w * 0.6, y + h * 0.88)], color)


def icon_gear(c, x, y, w, h, color="#ffffff"):
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.36
    for i in range(8):
        a = i * math.pi / 4
        c.cr.save()
        c.cr.translate(cx, cy)
        c.cr.rotate(a)
        c.rect(-r * 0.22, -r * 1.3, r * 0.44, r * 0.6, color)
        c.cr.restore()
    c.circle(cx, cy, r, color)
    c.cr.set_operator(0)
    c.circle(cx, cy, r * 0.42, (0, 0, 0, 1))
    c.cr.set_operator(2)


def icon_bulb(c, x, y, w, h, color="#ffffff"):
    c.circle(x + w / 2, y + h * 0.4, w * 0.32, color)
    c.rect(x + w * 0.36, y + h * 0.62, w * 0.28, h * 0.2, color)
    c.rect(x + w * 0.4, y + h * 0.86, w * 0.2, h * 0.08, color)


def icon_note(c, x, y, w, h, color="#ffffff"):
    c.rrect(x + w * 0.18, y + h * 0.08, w * 0.64, h * 0.84, 4, color)
    for i in range(4):
        c.rect(x + w * 0.28, y + h * (0.24 + i * 0.16), w * 0.44, 3, (0.2, 0.2, 0.3, 0.8))


def icon_speaker(c, x, y, w, h, color="#ffffff", on=True):
    c.poly([(x + w * 0.1, y + h * 0.35), (x + w * 0.3, y + h * 0.35), (x + w * 0.55, y + h * 0.12),
            (x + w * 0.55, y + h * 0.88), (x + w * 0.3, y + h * 0.65), (x + w * 0.1, y + h * 0.65)], color)
    if on:
        for r in (0.22, 0.36):
            c.cr.new_sub_path()
            c.cr.arc(x + w * 0.55, y + h / 2, w * r, -0.8, 0.8)
            c.stroke(color, 3)
    else:
        c.line(x + w * 0.65, y + h * 0.35, x + w * 0.92, y + h * 0.65, color, 4)
        c.line(x + w * 0.92, y + h * 0.35, x + w * 0.65, y + h * 0.65, color, 4)


def icon_share(c, x, y, w, h, color="#ffffff"):
    pts = [(x + w * 0.75, y + h * 0.2), (x + w * 0.25, y + h * 0.5), (x + w * 0.75, y + h * 0.8)]
    c.line(*pts[0], *pts[1], color, 3)
    c.line(*pts[1], *pts[2], color, 3)
    for p in pts:
        c.circle(p[0], p[1], w * 0.13, color)


def header_button(t, label, icon, lang):
    c = Canvas(84, 84)
    c.shadow(6, 6, 72, 72, 18, blur=4, alpha=0.35, dy=3)
    top, bottom = t["btn2"] if not t["dark"] else t["btn"]
    c.rrect(6, 4, 72, 72, 18, c.vgrad(4, 76, [(0, mix(top, "#ffffff", 0.15)), (1, bottom)]))
    c.rrect_path(7.5, 5.5, 69, 69, 17)
    c.stroke(t["accent2"] if t["dark"] else mix(bottom, "#000000", 0.3), 2)
    icon(c, 26, 10, 32, 32)
    size = fit(label, 18, 64)
    c.text(42, 60, label, size, "#ffffff")
    return c


def sub(lang, *parts):
    return os.path.join(ASSETS, IMAGE_DIR[lang], *parts)


# --- screens ------------------------------------------------------------------------------
def splash(lang):
    t = THEMES[1]
    c = Canvas(SW, SH)
    paper_bg(c, t)
    c.circle(320, 470, 190, c.rgrad(320, 470, 10, 190, [(0, (0.21, 0.88, 1, 0.25)), (1, (0.21, 0.88, 1, 0))]))
    quill(c, 250, 330, 140, color="#f4f1ea")
    c.text(320, 660, "QUILLMARK", 64, "#ffffff", bold=2)
    c.text(320, 720, word("title", lang) if lang == "ja" else "Picture Mysteries", 30, "#a9b3e6")
    c.text(320, 1090, "© Quillmark Studio", 20, (0.66, 0.7, 0.9, 0.7))
    c.save(sub(lang, "splash.png"))
    button_image(240, 80, word("retry", lang), THEMES[1], 32).save(sub(lang, "splash", "btn_retry.png"))


def title(lang):
    t = THEMES[0]
    c = Canvas(SW, SH)
    paper_bg(c, t)
    # A desk at dusk: window light, a case file and the quill that names the game.
    c.rect(0, 0, SW, 560, c.vgrad(0, 560, [(0, "#2d3a5a"), (1, "#c98b5a")]))
    for i, (x, h) in enumerate(((0, 200), (90, 260), (200, 180), (300, 300), (420, 220), (520, 280))):
        c.rect(x, 560 - h, 110, h, "#1c2236")
        for wy in range(560 - h + 20, 540, 40):
            for wx in range(x + 14, x + 96, 30):
                if (wx + wy + i) % 3 == 0:
                    c.rect(wx, wy, 14, 18, (1, 0.85, 0.5, 0.8))
    c.circle(470, 150, 60, (1, 0.9, 0.7, 0.9))
    c.rect(0, 540, SW, 40, (0.1, 0.08, 0.1, 0.5))
    c.rect(0, 560, SW, SH - 560, c.vgrad(560, SH, [(0, "#6b4326"), (1, "#3b2414")]))
    c.rect(0, 560, SW, 14, "#8a5a33")
    objects.letter(c, 60, 620, 180, 120)
    objects.pen(c, 420, 640, 150, 60)
    objects.cup(c, 470, 740, 90, 70)
    c.rrect(70, 250, 500, 260, 26, (0.98, 0.95, 0.88, 0.92), "#b08a3c", 4)
    quill(c, 470, 190, 70)
    c.text(320, 340, word("title", lang), 78 if lang == "ja" else 70, "#2b2420", bold=2)
    c.text(320, 420, word("title_sub", lang), 32 if lang == "ja" else 28, "#9b3328", bold=1)
    c.text(320, 470, word("tagline", lang), 24 if lang == "ja" else 22, "#6b5d50")
    c.text(320, 1100, "© Quillmark Studio", 20, (1, 0.95, 0.85, 0.7))
    c.save(sub(lang, "top", "bg.png"))
    button_image(360, 100, word("start", lang), t, 44).save(sub(lang, "top", "btn_start.png"))
    button_image(190, 54, word("privacy", lang), t, 22, style="secondary", pad=4).save(sub(lang, "top", "btn_privacy.png"))


def series(lang):
    t = THEMES[0]
    c = Canvas(SW, SH)
    paper_bg(c, t)
    c.text(320, 110, word("series_title", lang), 40, t["ink"], bold=1)
    c.line(170, 150, 470, 150, t["gold"], 2)
    quill(c, 540, 1000, 60, color="#e9e1cf")
    c.save(sub(lang, "series", "bg_stage.png"))
    button_image(120, 56, word("back", lang), t, 26, style="secondary", pad=4,
                 icon=lambda c, x, y, w, h: icon_back(c, x, y, w, h)).save(sub(lang, "series", "btn_back.png"))

    def banner(name, g, state):
        c = Canvas(560, 200)
        c.shadow(8, 8, 544, 180, 20, blur=6, alpha=0.4, dy=5)
        if g == 0:
            c.rrect(8, 6, 544, 180, 20, c.vgrad(6, 186, [(0, "#fff8ea"), (1, "#ead9b6")]))
            c.rrect_path(10, 8, 540, 176, 18)
            c.stroke("#b08a3c", 3)
            c.rect(28, 24, 150, 144, c.vgrad(24, 168, [(0, "#8fc3ea"), (1, "#f1e2c4")]))
            objects.clock(c, 60, 40, 86, 86, time=(4, 0))
            objects.feather(c, 120, 100, 50, 60)
            c.rect(28, 24, 150, 144, (0, 0, 0, 0))
            c.text(370, 80, word("series0", lang), fit(word("series0", lang), 38, 340), "#2b2420", bold=1)
            c.text(370, 138, word("series0_sub", lang), fit(word("series0_sub", lang), 20, 340), "#6b5d50", spacing=4)
        elif g == 1:
            c.rrect(8, 6, 544, 180, 20, c.vgrad(6, 186, [(0, "#1f2656"), (1, "#0b0e28")]))
            c.rrect_path(10, 8, 540, 176, 18)
            c.stroke("#35e0ff", 3)
            c.rect(28, 24, 150, 144, c.vgrad(24, 168, [(0, "#0b1030"), (1, "#3a2a5a")]))
            objects.neon(c, 48, 50, 110, 50, color="#ff4fa3")
            objects.feather(c, 95, 100, 50, 60, color="#3a3a48")
            if state != "locked":
                c.text(365, 80, word("series1", lang), fit(word("series1", lang), 36, 320), "#ffffff", bold=1)
                c.text(370, 138, word("series1_sub", lang), fit(word("series1_sub", lang), 20, 340), "#a9b3e6", spacing=4)
        else:
            c.rrect(8, 6, 544, 180, 20, (0.45, 0.42, 0.38, 0.55))
            c.rrect_path(10, 8, 540, 176, 18)
            c.cr.set_dash([12, 8])
            c.stroke("#8a7f70", 3)
            c.cr.set_dash([])
            c.text(280, 96, word("coming", lang), 30, "#fbf6ea")
        if state == "locked":
            c.rrect(8, 6, 544, 180, 20, (0.05, 0.05, 0.1, 0.6))
            lock_icon(c, 250, 30, 60, 70, "#e9e1cf")
            c.text(280, 150, word("series_locked", lang), fit(word("series_locked", lang), 24, 500), "#fbf6ea")
        c.save(sub(lang, "series", name))

    banner("series_0.png", 0, "open")
    banner("series_1.png", 1, "open")
    banner("series_1_close.png", 1, "locked")
    banner("series_2.png", 2, "open")


def lock_icon(c, x, y, w, h, color):
    c.cr.new_sub_path()
    c.cr.arc(x + w / 2, y + h * 0.4, w * 0.3, 3.14159, 0)
    c.stroke(color, 7)
    c.rect(x + w * 0.2 - 3.5, y + h * 0.4, 7, h * 0.1, color)
    c.rect(x + w * 0.8 - 3.5, y + h * 0.4, 7, h * 0.1, color)
    c.rrect(x, y + h * 0.45, w, h * 0.55, 8, color)
    c.circle(x + w / 2, y + h * 0.68, w * 0.09, (0.1, 0.1, 0.15, 1))


def play(lang):
    header = Canvas(SW, 120)
    header.rect(0, 0, SW, 120, header.vgrad(0, 120, [(0, "#fbf6ea"), (1, "#e8dcc4")]))
    header.rect(0, 114, SW, 6, "#b08a3c")
    header.rect(0, 0, SW, 4, "#d9c7a3")
    header.rrect(95, 28, 170, 76, 14, (0.55, 0.45, 0.3, 0.12))
    header.save(sub(lang, "play", "header_bg.png"))
    save_png(Image.new("RGBA", (SW, SH), (0, 0, 0, 0)), sub(lang, "play", "alpha_bg.png"))
    for g, t in THEMES.items():
        c = Canvas(SW, SH)
        paper_bg(c, t)
        # No picture frame in the backdrop: a choice question puts its text box and buttons
        # where the picture would be, lower down, and they would sit across the frame's edge.
        c.rect(0, SH - 120, SW, 120, (0, 0, 0, 0.06 if not t["dark"] else 0.2))
        c.save(sub(lang, str(g), "play", "bg.png"))
        for name, key, icon in (("btn_back.png", "back", icon_back), ("btn_config.png", "config_btn", icon_gear),
                                ("btn_question.png", "question_btn", icon_note), ("btn_hint.png", "hint_btn", icon_bulb)):
            header_button(t, word(key, lang), icon, lang).save(sub(lang, str(g), "play", name))
        for state in ("off", "on"):
            m = Canvas(56, 56)
            if state == "on":
                m.circle(28, 28, 27, t["accent"])
                m.circle(28, 28, 22, mix(t["accent"], "#ffffff", 0.2))
            else:
                m.circle(28, 28, 26, "#fbf6ea" if not t["dark"] else "#2b2f6b", "#b08a3c" if not t["dark"] else "#35e0ff", 3)
            m.save(sub(lang, str(g), "play", f"question_stage_{state}.png"))
        tb = Canvas(600, 360)
        tb.shadow(10, 10, 580, 336, 20, blur=8, alpha=0.4)
        tb.rrect(10, 8, 580, 336, 20, tb.vgrad(8, 344, [(0, "#fffaf0"), (1, "#f1e6cf")]))
        tb.rrect_path(12, 10, 576, 332, 18)
        tb.stroke(t["gold"] if not t["dark"] else "#35e0ff", 4)
        tb.save(sub(lang, str(g), "play", "text_box.png"))
        ch = Canvas(600, 90)
        button(ch, 8, 6, 584, 76, "", t, style="primary" if not t["dark"] else "primary")
        ch.save(sub(lang, str(g), "play", "choice.png"))
        a = Canvas(96, 96)
        for lw, al in ((14, 0.25), (8, 0.55), (5, 1)):
            a.circle(48, 48, 36, (0, 0, 0, 0), (0.92, 0.12, 0.18, al), lw)
        a.circle(48, 48, 5, (0.92, 0.12, 0.18, 1))
        a.save(sub(lang, str(g), "play", "btn_ans.png"))


def novel(lang):
    for g, t in THEMES.items():
        c = Canvas(SW, SH)
        x, y, w, h = 16, 16, SW - 32, SH - 32
        c.shadow(x, y, w, h, 24, blur=10, alpha=0.5)
        if t["dark"]:
            c.rrect(x, y, w, h, 24, c.vgrad(y, y + h, [(0, "#fbf8f0"), (1, "#e3e6f2")]))
            c.rrect_path(x + 3, y + 3, w - 6, h - 6, 22)
            c.stroke("#35e0ff", 4)
            c.rrect_path(x + 12, y + 12, w - 24, h - 24, 16)
            c.stroke((1, 0.31, 0.64, 0.6), 2)
        else:
            c.rrect(x, y, w, h, 24, c.vgrad(y, y + h, [(0, "#fffaf0"), (1, "#f0e4ca")]))
            c.rrect_path(x + 3, y + 3, w - 6, h - 6, 22)
            c.stroke("#b08a3c", 4)
            c.rrect_path(x + 12, y + 12, w - 24, h - 24, 16)
            c.stroke((0.6, 0.45, 0.25, 0.4), 2)
        # No ruling: the question, the story and the review set their lines at different
        # pitches, so ruled lines would cut through one of them. The quill sits in the top
        # corner, away from the buttons and the chapter title.
        quill(c, SW - 96, 34, 40, color="#e9e1cf")
        c.save(sub(lang, str(g), "novel", "bg.png"))
        # Back sits 40 in from the left, next 40 in from the right and the exit button in the
        # middle, all on one row: 160 + 200 + 160 wide leaves 20 between neighbours.
        button_image(144, 80, word("next", lang), t, 32).save(sub(lang, str(g), "novel", "btn_next.png"))
        button_image(144, 80, word("prev", lang), t, 32, style="secondary").save(sub(lang, str(g), "novel", "btn_back.png"))
        button_image(184, 80, word("exit", lang), t, 32).save(sub(lang, str(g), "novel", "btn_exit.png"))
        # The case card: a folder with room for the stage number and name in black. The name
        # may be as wide as the card less 100 (540), so its white slip is 560 wide.
        cc = Canvas(SW, SH)
        fx, fy, fw, fh = 30, 300, 580, 600
        cc.shadow(fx, fy, fw, fh, 18, blur=12, alpha=0.5)
        folder = ("#e9c98f", "#cfa866") if not t["dark"] else ("#3a4270", "#232a52")
        cc.rrect(fx + 20, fy - 50, 200, 80, 16, folder[1])
        cc.rrect(fx, fy, fw, fh, 18, cc.vgrad(fy, fy + fh, [(0, folder[0]), (1, folder[1])]))
        cc.rrect_path(fx + 2, fy + 2, fw - 4, fh - 4, 16)
        cc.stroke("#8a6a3a" if not t["dark"] else "#35e0ff", 3)
        cc.text(fx + 120, fy - 24, word("case_file", lang), 26, "#5a3a1a" if not t["dark"] else "#35e0ff", bold=1)
        cc.rrect(fx + 10, 500, fw - 20, 190, 10, "#fffdf6", "#b08a3c" if not t["dark"] else "#ff4fa3", 3)
        cc.line(fx + 60, 595, fx + fw - 60, 595, (0.7, 0.6, 0.4, 0.6), 2)
        cc.cr.save()
        cc.cr.translate(450, 400)
        cc.cr.rotate(-0.2)
        stamp = "#b3262e" if not t["dark"] else "#ff4fa3"
        cc.rrect(-80, -32, 160, 64, 8, (0, 0, 0, 0), stamp, 4)
        cc.cr.restore()
        cc.text(450, 400, "CONFIDENTIAL" if lang == "en" else "極秘", 24 if lang == "en" else 34, stamp, bold=1)
        cc.text(SW / 2, 820, word("tap_open", lang), 26, "#5a3a1a" if not t["dark"] else "#e3e6f2")
        cc.save(sub(lang, str(g), "case", "case.png"))


def result(lang):
    for g, t in THEMES.items():
        for kind in ("miss", "clear"):
            c = Canvas(SW, SH)
            c.rect(0, 0, SW, SH, (0.03, 0.03, 0.08, 0.78))
            # The button's top edge is about 450 from the top: the mark and its caption stay
            # above it, the caption below the ring (or the cross) rather than across it.
            cy, sub_y = 250, 405
            if kind == "clear":
                c.circle(320, cy, 220, c.rgrad(320, cy, 20, 220, [(0, (1, 0.85, 0.3, 0.55)), (1, (1, 0.85, 0.3, 0))]))
                for i in range(12):
                    a = i * math.pi / 6
                    if 0.2 < math.sin(a):
                        continue  # the rays below the ring would run into the caption
                    c.line(320 + math.cos(a) * 140, cy + math.sin(a) * 140, 320 + math.cos(a) * 190, cy + math.sin(a) * 190,
                           (1, 0.85, 0.3, 0.7), 5)
                c.circle(320, cy, 112, (0, 0, 0, 0), "#f2c84b", 12)
                c.text(320, cy - 6, word("clear", lang), 84 if lang == "ja" else 64, "#fff3c4", bold=3,
                       outline=("#7a4a10", 6))
                c.text(320, sub_y, word("clear_sub", lang), 30, "#fff3c4", outline=("#3a2408", 3))
            else:
                c.line(230, cy - 90, 410, cy + 90, (0.35, 0.55, 0.95, 0.35), 26)
                c.line(410, cy - 90, 230, cy + 90, (0.35, 0.55, 0.95, 0.35), 26)
                c.text(320, cy - 6, word("miss", lang), 80 if lang == "ja" else 60, "#dce6ff", bold=3,
                       outline=("#1a2a5a", 6))
                c.text(320, sub_y, word("miss_sub", lang), 30, "#c9d4f0", outline=("#101830", 3))
            c.save(sub(lang, str(g), "result", kind, "bg.png"))
            button_image(260, 84, word("next", lang), t, 36).save(sub(lang, str(g), "result", kind, "btn_next.png"))
        c = Canvas(SW, SH)
        c.rect(0, 0, SW, SH, (0.03, 0.03, 0.08, 0.8))
        # Wide and tall enough that the two buttons side by side under "again" (20 apart,
        # 232 wide each) sit inside the panel's inner line, not on it.
        panel(c, 40, 150, 560, 450, t)
        c.text(320, 215, word("retry_title", lang), 44, t["accent"] if not t["dark"] else "#ffffff", bold=2)
        c.text(320, 285, word("retry_sub", lang), fit(word("retry_sub", lang), 26, 460), t["soft"] if t["dark"] else "#5a4d40")
        c.save(sub(lang, str(g), "result", "retry", "bg.png"))
        button_image(400, 88, word("again", lang), t, 38).save(sub(lang, str(g), "result", "retry", "btn_again.png"))
        button_image(232, 80, word("list", lang), t, 30, style="secondary").save(sub(lang, str(g), "result", "retry", "btn_list.png"))
        button_image(232, 80, word("answer", lang), t, 30, style="secondary").save(sub(lang, str(g), "result", "retry", "btn_answer.png"))
        next_sheet(lang, g, t)


def next_sheet(lang, g, t):
    # Where the answer and the explanation sit depends on the series (see the layer's layout).
    o = 30 if g == 1 else 53.5
    ay = SH - (SH / 2 + 240 + o)
    box_top = SH - (330 + 260) if g == 1 else SH - (300 + 260)
    c = Canvas(SW, SH)
    paper_bg(c, t)
    # Wide enough for the right choice's name (font 50, up to 490 wide, in white) as well as
    # for the 348 x 464 answer picture of a tap question.
    # In series 1 the picture ends only 16 above the explanation, so the board hugs the
    # picture, the box starts just above its text and the tab hangs from the box's lower edge.
    margin = 8 if g == 1 else 12
    bx, by, bw, bh = 321 - 260, ay - 232 - margin, 520, 464 + 2 * margin
    c.shadow(bx, by, bw, bh, 12, blur=10, alpha=0.45)
    c.rrect(bx, by, bw, bh, 12, t["gold"] if not t["dark"] else "#35e0ff")
    c.rrect(bx + 5, by + 5, bw - 10, bh - 10, 9, c.vgrad(by, by + bh, [(0, t["board"][0]), (1, t["board"][1])]))
    pad = 5 if g == 1 else 22
    c.rrect(60, box_top - pad, 520, 260 + pad + 16, 16, "#fffaf0" if not t["dark"] else "#161c44", t["panel_edge"], 3)
    tab_y = box_top + 260 + 16 - 10 if g == 1 else box_top - 40
    c.rrect(80, tab_y, 150, 40, 12, t["accent"])
    c.text(155, tab_y + 20, word("explain", lang), fit(word("explain", lang), 24, 140), "#ffffff", bold=1)
    c.save(sub(lang, str(g), "result", "next", "bg.png"))
    button_image(176, 80, word("list", lang), t, 28, style="secondary").save(sub(lang, str(g), "result", "next", "btn_list.png"))
    button_image(176, 80, word("next", lang), t, 32).save(sub(lang, str(g), "result", "next", "btn_next.png"))
    button_image(176, 80, word("share", lang), t, 28, style="secondary",
                 icon=lambda c, x, y, w, h: icon_share(c, x, y, w, h)).save(sub(lang, str(g), "result", "next", "btn_share.png"))


def popups(lang):
    t0 = THEMES[0]
    p = Canvas(580, 640)
    panel(p, 10, 10, 560, 620, t0, r=26)
    objects.candle(p, 470, 40, 50, 90)
    p.save(sub(lang, "popup", "popup.png"))
    button_image(220, 72, word("close", lang), t0, 30, style="secondary").save(sub(lang, "result", "clear", "btn_close_off.png"))
    on = button_image(220, 72, word("close", lang), t0, 30, style="primary")
    on.save(sub(lang, "result", "clear", "btn_close_on.png"))
    for g, t in THEMES.items():
        c = Canvas(560, 400)
        panel(c, 6, 6, 548, 388, t, title=word("hint_title", lang), title_size=40)
        c.text(280, 120, word("hint_ask", lang), fit(word("hint_ask", lang), 26, 480), t["ink"] if t["dark"] else "#4a3f35")
        icon_bulb(c, 70, 24, 48, 48, t["gold"])
        c.save(sub(lang, str(g), "popup", "bg_popup_hint.png"))
        button_image(340, 88, word("see_hint", lang), t, 34,
                     icon=lambda c, x, y, w, h: icon_bulb(c, x, y, w, h)).save(sub(lang, str(g), "popup", "btn_hint_see.png"))
        button_image(220, 72, word("close", lang), t, 30, style="secondary").save(sub(lang, str(g), "popup", "btn_close.png"))
        c = Canvas(560, 320)
        panel(c, 6, 6, 548, 308, t, title=word("config", lang), title_size=38)
        c.save(sub(lang, str(g), "popup", "bg_popup_conf.png"))
        button_image(200, 84, word("share", lang), t, 30,
                     icon=lambda c, x, y, w, h: icon_share(c, x, y, w, h)).save(sub(lang, str(g), "popup", "btn_share.png"))
        button_image(200, 84, word("music_on", lang), t, 28,
                     icon=lambda c, x, y, w, h: icon_speaker(c, x, y, w, h, on=True)).save(sub(lang, str(g), "popup", "btn_music_on.png"))
        button_image(200, 84, word("music_off", lang), t, 28, style="secondary",
                     icon=lambda c, x, y, w, h: icon_speaker(c, x, y, w, h, on=False)).save(sub(lang, str(g), "popup", "btn_music_off.png"))
        c = Canvas(540, 520)
        panel(c, 6, 6, 528, 508, t, title=word("review_title", lang), title_size=34)
        for i in range(5):
            star(c, 170 + i * 50, 120, 18, "#f2c84b")
        c.save(sub(lang, str(g), "review", "bg_review.png"))
        button_image(200, 68, word("nothanks", lang), t, 26, style="secondary").save(sub(lang, str(g), "review", "btn_nothanks.png"))
        # In series 1 the review button is placed 60 further left, so its picture carries
        # 60 transparent pixels on the left to keep the two buttons apart.
        button_image(200, 68, word("review", lang), t, 26, left_pad=60 if g == 1 else 0).save(
            sub(lang, str(g), "review", "btn_review.png"))


def star(c, cx, cy, r, color):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    c.poly(pts, color)


def stage_select(lang):
    for g, t in THEMES.items():
        c = Canvas(SW, SH)
        paper_bg(c, t)
        c.rrect(210, 22, 220, 58, 29, "#fffaf0", t["gold"] if not t["dark"] else "#35e0ff", 3)
        c.text(320, 150, word("stage_title", lang), 36, t["ink"], bold=1)
        c.text(320, 195, word("series%d" % g, lang), fit(word("series%d" % g, lang), 24, 560), t["accent"] if not t["dark"] else "#35e0ff")
        c.line(100, 222, 540, 222, t["gold"], 2)
        c.save(sub(lang, str(g), "stage", "bg.png"))
        button_image(120, 56, word("back", lang), t, 26, style="secondary", pad=4,
                     icon=lambda c, x, y, w, h: icon_back(c, x, y, w, h)).save(sub(lang, str(g), "stage", "btn_back.png"))
        cw, ch = 272, 300
        base = Canvas(cw, ch)
        base.rrect(0, 0, cw, ch, 16, t["panel"])
        base.save(sub(lang, str(g), "stage", "stage_base.png"))
        frame = Canvas(cw, ch)
        edge = "#b08a3c" if not t["dark"] else "#35e0ff"
        frame.rrect_path(3, 3, cw - 6, ch - 6, 14)
        frame.stroke(edge, 6)
        frame.rrect_path(9, 9, cw - 18, ch - 18, 10)
        frame.stroke((0, 0, 0, 0.25) if not t["dark"] else (1, 0.31, 0.64, 0.6), 2)
        frame.save(sub(lang, str(g), "stage", "stage_frame_open.png"))
        mask = Canvas(cw, ch)
        mask.rrect(6, 6, cw - 12, ch - 12, 12, (1, 1, 1, 1))
        mask.save(sub(lang, str(g), "stage", "mask.png"))
        clear = Canvas(cw, ch)
        clear.rrect_path(3, 3, cw - 6, ch - 6, 14)
        clear.stroke("#f2c84b", 6)
        clear.cr.save()
        clear.cr.translate(cw - 70, ch - 60)
        clear.cr.rotate(-0.25)
        clear.circle(0, 0, 46, (0.7, 0.1, 0.12, 0.88), "#fff3c4", 3)
        clear.cr.restore()
        clear.text(cw - 70, ch - 60, word("solved", lang), 26 if lang == "ja" else 18, "#fff3c4", bold=1)
        clear.save(sub(lang, str(g), "stage", "stage_frame_clear.png"))
        lock = Canvas(cw, ch)
        lock.rrect(6, 6, cw - 12, ch - 12, 12, (0.05, 0.05, 0.1, 0.78))
        lock_icon(lock, cw / 2 - 32, ch / 2 - 50, 64, 76, "#e9e1cf")
        lock.text(cw / 2, ch / 2 + 56, word("locked", lang), 24, "#e9e1cf")
        lock.save(sub(lang, str(g), "stage", "stage_frame_lock.png"))
        plate = Canvas(268, 40)
        plate.rrect(0, 0, 268, 40, 12, plate.hgrad(0, 268, [(0, t["btn"][0] if not t["dark"] else "#ff4fa3"), (1, t["btn"][1] if not t["dark"] else "#2b2f6b")]))
        plate.rrect(4, 4, 48, 32, 10, (0, 0, 0, 0.3))
        plate.save(sub(lang, str(g), "stage", "stage_base_num.png"))


def questionnaire(lang):
    t = THEMES[0]
    c = Canvas(SW, SH)
    paper_bg(c, t)
    # The message plate's top edge is 120 from the top: the band ends above it.
    c.rect(0, 0, SW, 110, c.vgrad(0, 110, [(0, "#2d3644"), (1, "#1c222c")]))
    c.rect(0, 106, SW, 5, "#b08a3c")
    c.save(sub(lang, "qa", "qa_bg.png"))
    p = Canvas(120, 56)
    p.rrect(2, 2, 116, 52, 26, "#fffaf0", "#b08a3c", 3)
    p.save(sub(lang, "qa", "qa_count.png"))
    m = Canvas(580, 300)
    panel(m, 6, 6, 568, 288, t)
    m.save(sub(lang, "qa", "qa_message.png"))
    b = Canvas(260 + 16, 92 + 16)
    b.shadow(8, 8, 260, 92, 24, blur=5, alpha=0.35, dy=4)
    b.rrect(8, 8, 260, 92, 24, b.vgrad(8, 100, [(0, "#fffaf0"), (1, "#ecdcbc")]), "#b08a3c", 3)
    b.save(sub(lang, "qa", "btn_qa.png"))
    button_image(320, 88, word("qa_next", lang), t, 32).save(sub(lang, "qa", "btn_next.png"))
    button_image(320, 88, word("qa_end", lang), t, 32).save(sub(lang, "qa", "btn_end.png"))


def generate():
    for lang in ("ja", "en"):
        splash(lang)
        title(lang)
        series(lang)
        play(lang)
        novel(lang)
        result(lang)
        popups(lang)
        stage_select(lang)
        questionnaire(lang)
