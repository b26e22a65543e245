#!/usr/bin/python3
"""Cuts the text and emoji fonts down to the characters the game can show.

The characters are those of the resources (raw text, and the strings of every JSON file, so
\\u escapes count too), of the game's sources (texts written in C++, escapes included), plus
printable ASCII. The text font is the Simplified Chinese face of Debian's Noto Sans CJK
collection (CFF outlines); the emoji font is Noto Color Emoji (CBDT bitmaps). Each subset keeps
the file name the module opens.

usage: fonts.py OUT_DIR ROOT [--text-font FILE] [--emoji-font FILE] [--list FILE]
"""
import argparse
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_FAMILY = "Noto Sans CJK SC"
TEXT_OUT = "NotoSansCJKsc-Regular.otf"
EMOJI_OUT = "NotoColorEmoji.ttf"
SOURCE_DIRS = ["engine", "core", "ui", "services", "levels", "play", "home", "leftovers",
               "autoplay", "app"]
SOURCE_EXT = (".cpp", ".h", ".hpp", ".inc")
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
# Joiners and presentation selectors that emoji sequences are built from.
EMOJI_GLUE = {0x200D, 0xFE0E, 0xFE0F, 0x20E3}


def json_strings(node, out):
    if isinstance(node, str):
        out.update(ord(c) for c in node)
    elif isinstance(node, dict):
        for k, v in node.items():
            json_strings(k, out)
            json_strings(v, out)
    elif isinstance(node, list):
        for v in node:
            json_strings(v, out)


def text_chars(text, out):
    out.update(ord(c) for c in text)
    for m in ESCAPE.finditer(text):
        code = int(m.group(1) or m.group(2), 16)
        if code <= 0x10FFFF:
            out.add(code)


def collect(root):
    chars = set(range(0x20, 0x7F))
    files = []
    for dirpath, _, names in os.walk(os.path.join(root, "resources")):
        files += [os.path.join(dirpath, n) for n in names
                  if n.endswith((".json", ".svg", ".html", ".txt"))]
    for d in SOURCE_DIRS:
        for dirpath, _, names in os.walk(os.path.join(root, d)):
            files += [os.path.join(dirpath, n) for n in names if n.endswith(SOURCE_EXT)]
    for path in sorted(files):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        text_chars(text, chars)
        if path.endswith(".json"):
            try:
                json_strings(json.loads(text), chars)
            except ValueError as e:
                # The game refuses such a file on its own; its raw text is already counted.
                print(f"fonts: {path}: not JSON ({e})", file=sys.stderr)
    chars.discard(0xFFFD)
    return {c for c in chars if c >= 0x20 and not 0xD800 <= c <= 0xDFFF}


def text_face(path):
    """The Simplified Chinese face: a collection's member of that family, or the file itself."""
    if path.endswith((".ttc", ".otc")):
        for i, font in enumerate(TTCollection(path).fonts):
            if font["name"].getDebugName(1) == TEXT_FAMILY:
                return i
        sys.exit(f"fonts: {path} has no face '{TEXT_FAMILY}'")
    return 0


def cut(src, number, chars, out, extra):
    font = TTFont(src, fontNumber=number, lazy=False)
    cmap = font.getBestCmap() or {}
    kept = sorted(c for c in chars if c in cmap)
    opts = subset.Options()
    opts.font_number = number
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.recalc_bounds = True
    for k, v in extra.items():
        setattr(opts, k, v)
    sub = subset.Subsetter(options=opts)
    sub.populate(unicodes=kept)
    sub.subset(font)
    font.save(out)
    return kept


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("root")
    ap.add_argument("--text-font", default="/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
    ap.add_argument("--emoji-font", default="/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
    ap.add_argument("--list", help="write the characters kept, one code point a line")
    a = ap.parse_args()

    chars = collect(a.root)
    os.makedirs(a.out, exist_ok=True)
    text_out = os.path.join(a.out, TEXT_OUT)
    emoji_out = os.path.join(a.out, EMOJI_OUT)
    kept_text = cut(a.text_font, text_face(a.text_font), chars, text_out + ".tmp", {})
    # Only what lies above ASCII is an emoji worth keeping (the font also maps digits, # and *
    # for keycaps, which the text font draws).
    emoji_chars = {c for c in chars if c > 0x7F} | EMOJI_GLUE
    kept_emoji = cut(a.emoji_font, 0, emoji_chars, emoji_out + ".tmp", {})
    os.replace(text_out + ".tmp", text_out)
    os.replace(emoji_out + ".tmp", emoji_out)
    missing = sorted(c for c in chars if c > 0x7F and c not in set(kept_text) | set(kept_emoji)
                     and c not in EMOJI_GLUE)
    if a.list:
        with open(a.list, "w") as f:
            for c in sorted(chars):
                f.write(f"U+{c:04X} {chr(c)}\n")
    print(f"fonts: {len(chars)} characters asked, text font keeps {len(kept_text)} "
          f"({os.path.getsize(text_out)} bytes), emoji font keeps {len(kept_emoji)} "
          f"({os.path.getsize(emoji_out)} bytes); in neither font: "
          + (" ".join(f"U+{c:04X}" for c in missing[:20]) or "none")
          + (" ..." if len(missing) > 20 else ""))


if __name__ == "__main__":
    main()
