#!/usr/bin/env python3
"""The app shell's built-in pictures: the house adverts (banner, menu rectangle, full-screen
advert, rewarded video frame) in Japanese and English, the hint rows' frame and lock, and the
message log's line frame. Writes SVGs into ../generated/builtin/ (rasterised by the content build).

Run from anywhere: python3 content/art/shell/make_shell_art.py
                   python3 content/art/shell/make_shell_art.py --check   (only compare; exit 1 naming
                   each picture that is not what this gives; see generated_files.py)
Palette as the rest of the game: ink #14110F, dark wood #2A1E17, ring #8C6F3A, paper #E9DFC8,
lantern light #F2D08A, charm red #8E3B2E.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

import generated_files  # noqa: E402

# The game's own face (the proportional IPA P Gothic the game draws its texts with), not the
# fixed-width IPA Gothic.
FONT = "font-family=\"IPAPGothic, 'IPA PGothic', 'Noto Sans CJK JP', sans-serif\""

TEXTS = {
    "ja": {"name": "黒羽寺", "tag": "脱出ゲーム", "banner": "闇の寺から、ふたりで帰る。", "rect": "黒羽寺 ─ 好評配信中",
           "inter": "提灯の灯りを頼りに", "inter2": "夜明けまでに脱出せよ", "video": "動画広告（ハウス広告）", "cta": "いますぐプレイ"},
    "en": {"name": "Kuroha-ji", "tag": "ESCAPE GAME", "banner": "Out of the dark temple, together.", "rect": "Kuroha-ji - out now",
           "inter": "By lantern light,", "inter2": "escape before dawn", "video": "Video advert (house)", "cta": "Play now"},
}


def lantern(x, y, s, glow=0.9):
    """A small paper lantern with its glow, centred at (x, y), s = height; glow = the glow's radius
    over s (banners keep it inside their frame)."""
    w = s * 0.62
    return (f'<circle cx="{x}" cy="{y}" r="{s * glow:.1f}" fill="#F2D08A" fill-opacity=".12"/>'
            f'<rect x="{x - w / 2:.1f}" y="{y - s / 2:.1f}" width="{w:.1f}" height="{s:.1f}" rx="{w / 2.2:.1f}" fill="#C8553D"/>'
            f'<rect x="{x - w / 2:.1f}" y="{y - s / 2:.1f}" width="{w:.1f}" height="{s:.1f}" rx="{w / 2.2:.1f}" fill="#F2D08A" fill-opacity=".35"/>'
            f'<path d="M{x - w / 2:.1f} {y:.1f}h{w:.1f}M{x - w / 2.4:.1f} {y - s / 4:.1f}h{w / 1.2:.1f}M{x - w / 2.4:.1f} {y + s / 4:.1f}h{w / 1.2:.1f}" stroke="#8E3B2E" stroke-width="1.5"/>'
            f'<rect x="{x - w / 4:.1f}" y="{y - s / 2 - 4:.1f}" width="{w / 2:.1f}" height="5" fill="#2A1E17"/>'
            f'<rect x="{x - w / 4:.1f}" y="{y + s / 2 - 1:.1f}" width="{w / 2:.1f}" height="5" fill="#2A1E17"/>')


def frame(w, h, inner="#2A1E17", ring="#8C6F3A"):
    return (f'<rect width="{w}" height="{h}" fill="#14110F"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" fill="{ring}"/>'
            f'<rect x="5" y="5" width="{w - 10}" height="{h - 10}" fill="{inner}"/>')


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<!-- {note} (made by content/art/shell/make_shell_art.py) -->\n{body}\n</svg>\n')


def text(x, y, size, content, fill="#E9DFC8", anchor="middle", weight="normal"):
    return (f'<text x="{x}" y="{y}" font-size="{size}" {FONT} fill="{fill}" text-anchor="{anchor}" '
            f'font-weight="{weight}">{content}</text>')


def banner(lang):
    t = TEXTS[lang]
    body = frame(750, 100) + lantern(60, 50, 56, glow=0.78) + lantern(690, 50, 56, glow=0.78)
    body += text(375, 44, 34, t["name"], "#F2D08A", weight="bold") + text(375, 80, 22, t["banner"])
    return svg(750, 100, body, f"House banner, {lang}")


def rect(lang):
    t = TEXTS[lang]
    # As tall as a thumb's touch (88 px): the whole advert is its button.
    body = frame(300, 88) + lantern(36, 44, 44, glow=0.72) + text(168, 53, 22, t["rect"], "#F2D08A")
    return svg(300, 88, body, f"House advert in the menu, {lang}")


def interstitial(lang):
    t = TEXTS[lang]
    body = frame(600, 900, inner="#1C1512")
    # the temple roof against the night, lanterns under the eaves
    body += '<path d="M60 420 L300 300 L540 420 L500 420 L300 330 L100 420Z" fill="#0E0B09"/>'
    body += '<rect x="130" y="420" width="340" height="200" fill="#0E0B09"/><rect x="270" y="500" width="60" height="120" fill="#F2D08A" fill-opacity=".5"/>'
    body += lantern(170, 470, 60) + lantern(430, 470, 60)
    body += text(300, 150, 30, t["tag"], "#8C6F3A") + text(300, 220, 64, t["name"], "#F2D08A", weight="bold")
    body += text(300, 700, 32, t["inter"]) + text(300, 750, 32, t["inter2"])
    body += '<rect x="170" y="800" width="260" height="64" rx="10" fill="#8E3B2E"/>' + text(300, 842, 28, t["cta"])
    return svg(600, 900, body, f"House full-screen advert, {lang}")


def video(lang):
    t = TEXTS[lang]
    body = frame(600, 600, inner="#1C1512")
    for i, (x, y) in enumerate([(120, 200), (220, 160), (300, 140), (380, 160), (480, 200)]):
        body += lantern(x, y, 50 + 6 * (i % 2))
    body += '<path d="M40 420 Q300 330 560 420 L560 560 L40 560Z" fill="#0E0B09"/>'
    body += text(300, 330, 56, t["name"], "#F2D08A", weight="bold") + text(300, 470, 26, t["video"], "#8C6F3A")
    return svg(600, 600, body, f"House rewarded video, {lang}")


def hint_lock():
    # The size of the button it covers (220 x 88), the padlock in its middle.
    body = ('<rect width="220" height="88" rx="6" fill="#14110F" fill-opacity=".86"/>'
            '<rect x="2" y="2" width="216" height="84" rx="5" fill="none" stroke="#5A4A32" stroke-width="2"/>'
            '<path d="M100 42v-9a10 10 0 0 1 20 0v9" fill="none" stroke="#B08D4A" stroke-width="5"/>'
            '<rect x="93" y="41" width="34" height="24" rx="3" fill="#B08D4A"/><circle cx="110" cy="52" r="3.5" fill="#14110F"/>')
    return svg(220, 88, body, "Lock drawn over a hint or answer not yet unlocked")


def hint_row_frame():
    body = frame(540, 156, inner="#231914", ring="#5A4A32")
    return svg(540, 156, body, "Frame of one row of the hint list")


def log_line_frame():
    body = '<rect width="520" height="72" fill="#1C1512"/><path d="M10 71h500" stroke="#5A4A32" stroke-width="2"/>'
    return svg(520, 72, body, "Frame of one line of the message log")


def main(argv):
    pictures = {"hint_lock": hint_lock(), "hint_row_frame": hint_row_frame(), "log_line_frame": log_line_frame()}
    for lang in ("ja", "en"):
        pictures[f"house_banner_{lang}"] = banner(lang)
        pictures[f"house_rect_{lang}"] = rect(lang)
        pictures[f"house_interstitial_{lang}"] = interstitial(lang)
        pictures[f"house_video_{lang}"] = video(lang)
    files = {os.path.join(generated_files.GENERATED_BUILTIN, name + ".svg"): text_ for name, text_ in pictures.items()}
    return generated_files.write_or_check(argv, "art/shell/make_shell_art.py", files)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
