#!/usr/bin/env python3
"""Makes the content folder the web page packs: the game's content as it is, but every sprite
SVG rasterised to a PNG of its viewBox's size (the design pixels the game measures pictures in;
the page has no SVG renderer), its colours then reduced to a palette where that looks the same
(pngquant's quality floor; a picture that cannot keep it stays in full colour), and the fonts,
subset to the characters the game's texts use in every language, under fonts/ with the names
web/platform/PackedFonts.cpp looks for.

    web/pack_content.py CONTENT OUT [--jobs N]

Rasterisations are kept between runs: a PNG newer than its SVG is not made again.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys

FONTS = [
    # (packed name, source file, face index in the collection)
    ("NotoSans.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0),
    ("NotoSansThai.ttf", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0),
    ("NotoSansCJK-JP.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0),
    ("NotoSansCJK-KR.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1),
    ("NotoSansCJK-SC.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2),
    ("NotoSansCJK-TC.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3),
]

VIEWBOX = re.compile(rb'viewBox\s*=\s*"\s*([-\d.eE]+)[\s,]+([-\d.eE]+)[\s,]+([-\d.eE]+)[\s,]+([-\d.eE]+)\s*"')


def svg_size(path):
    with open(path, "rb") as f:
        head = f.read(4096)
    m = VIEWBOX.search(head)
    if not m:
        raise SystemExit(f"{path}: no viewBox (the game sizes pictures by it)")
    width, height = float(m.group(3)), float(m.group(4))
    return max(1, round(width)), max(1, round(height))


# How the pictures are made: when it changes, every picture is made again.
PICTURE_RECIPE = "rsvg-convert at the viewBox size; pngquant --quality=85-100 --speed=3\n"


def rasterise(svg, png, again):
    if not again and os.path.exists(png) and os.path.getmtime(png) >= os.path.getmtime(svg):
        return False
    width, height = svg_size(svg)
    tmp = png + ".tmp"
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", tmp, svg], check=True)
    # Flat vector art fits a palette of 256 colours with dithered gradients; about half the bytes.
    # 98: the palette would be larger, 99: it would fall below the quality floor.
    small = png + ".small"
    quantised = subprocess.run(["pngquant", "--quality=85-100", "--speed=3", "--strip", "--skip-if-larger",
                                "--force", "--output", small, tmp])
    if quantised.returncode == 0:
        os.replace(small, tmp)
    elif quantised.returncode not in (98, 99):
        raise SystemExit(f"pngquant failed on {svg} ({quantised.returncode})")
    os.replace(tmp, png)
    return True


def texts_of(value, out):
    if isinstance(value, str):
        out.update(value)
    elif isinstance(value, dict):
        for k, v in value.items():
            out.update(k)
            texts_of(v, out)
    elif isinstance(value, list):
        for v in value:
            texts_of(v, out)


def game_characters(content):
    """Every character of every text in the content's JSON, and printable ASCII (numbers, money)."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for root, _, files in os.walk(content):
        for name in files:
            if not name.endswith(".json"):
                continue
            text = open(os.path.join(root, name), encoding="utf-8").read()
            # Scene files may hold comments; every character in them counts, which is harmless.
            chars.update(text)
    return "".join(sorted(c for c in chars if c >= " "))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("content")
    ap.add_argument("out")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    content, out = os.path.abspath(args.content), os.path.abspath(args.out)

    wanted = set()
    work = []
    for root, dirs, files in os.walk(content):
        rel = os.path.relpath(root, content)
        os.makedirs(os.path.join(out, rel), exist_ok=True)
        for name in files:
            src = os.path.join(root, name)
            if name.endswith(".svg") and rel.split(os.sep)[0] == "sprites":
                dst = os.path.join(out, rel, name[:-4] + ".png")
                work.append((src, dst))
            else:
                dst = os.path.join(out, rel, name)
                if not os.path.exists(dst) or os.path.getmtime(dst) < os.path.getmtime(src):
                    shutil.copy2(src, dst)
            wanted.add(os.path.normpath(dst))

    recipe = os.path.join(out, "pictures-recipe.txt")
    again = not os.path.exists(recipe) or open(recipe, encoding="utf-8").read() != PICTURE_RECIPE
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        made = sum(pool.map(lambda job: rasterise(*job, again), work))
    with open(recipe, "w", encoding="utf-8") as f:
        f.write(PICTURE_RECIPE)
    wanted.add(os.path.normpath(recipe))
    print(f"pictures: {len(work)} ({made} rasterised now)")

    fonts = os.path.join(out, "fonts")
    os.makedirs(fonts, exist_ok=True)
    chars = game_characters(content)
    stamp = os.path.join(fonts, "characters.txt")
    old = open(stamp, encoding="utf-8").read() if os.path.exists(stamp) else None
    for packed, source, index in FONTS:
        dst = os.path.join(fonts, packed)
        wanted.add(os.path.normpath(dst))
        if old == chars and os.path.exists(dst):
            continue
        subprocess.run(["pyftsubset", source, f"--font-number={index}", f"--text={chars}",
                        "--layout-features=*", "--no-hinting", "--desubroutinize",
                        f"--output-file={dst}"], check=True)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(chars)
    wanted.add(os.path.normpath(stamp))
    print(f"fonts: {len(FONTS)} subset to {len(chars)} characters")

    # What the content no longer has goes from the pack too.
    for root, _, files in os.walk(out):
        for name in files:
            path = os.path.normpath(os.path.join(root, name))
            if path not in wanted:
                os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
