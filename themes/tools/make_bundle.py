#!/usr/bin/env python3
"""Lays out the files of one theme bundle and the .qrc that Qt's resource compiler turns into
"<theme>.hbt":

  theme.qss        the theme's style sheet with its .variables block (copied)
  images/          the pictures, drawn in the theme's colours (icons.py, onboarding.py,
                   sitstand.py); help-disabled.png, onboarding_1.jpg and the sit-stand wizard's
                   scenes rendered from their drawings by the SVG-to-bitmap tool
  sound/<key>      the event sounds (made once for all themes by sounds.py), without extension
  fonts/           the font files given on the command line
  licenses/        the fonts' licence

Usage: make_bundle.py --theme DIR --sounds DIR --svg-to-png TOOL --out DIR
                      [--font FILE ...] [--font-license FILE]
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402
import onboarding  # noqa: E402
import sitstand  # noqa: E402
import sounds  # noqa: E402


def read_variables(text):
    """The theme's .variables block: name -> value, with var(name) references to earlier
    names of the block expanded, as the client expands them."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    start = text.find(".variables")
    if start < 0:
        raise SystemExit("theme.qss has no .variables block")
    body = text[text.index("{", start) + 1:text.index("}", start)]
    values = {}
    for piece in body.split(";"):
        if not piece.strip():
            continue
        name, _, value = piece.partition(":")
        value = value.strip()
        for known, known_value in values.items():
            value = value.replace("var(%s)" % known, known_value)
        values[name.strip()] = value
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--theme", required=True)
    parser.add_argument("--sounds", required=True)
    parser.add_argument("--svg-to-png", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", action="append", default=[])
    parser.add_argument("--font-license")
    args = parser.parse_args()

    name = os.path.basename(os.path.normpath(args.theme))
    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "images"))
    files = []

    shutil.copyfile(os.path.join(args.theme, "theme.qss"), os.path.join(out, "theme.qss"))
    files.append(("theme.qss", "theme.qss"))
    with open(os.path.join(args.theme, "theme.qss"), encoding="utf-8") as sheet:
        variables = read_variables(sheet.read())
    missing = [colour for colour in icons.COLOUR_NAMES if colour not in variables]
    if missing:
        raise SystemExit("%s: theme.qss does not define %s" % (name, ", ".join(missing)))
    colours = {colour: variables[colour] for colour in icons.COLOUR_NAMES}

    pictures = icons.icons(colours)
    pictures.update(onboarding.slides(colours))
    pictures.update(sitstand.pictures(colours))
    for file_name, text in sorted(pictures.items()):
        with open(os.path.join(out, "images", file_name), "w", encoding="utf-8") as image:
            image.write(text)
        files.append(("images/" + file_name, "images/" + file_name))
    drawing = os.path.join(out, "help-disabled.svg")
    with open(drawing, "w", encoding="utf-8") as image:
        image.write(icons.help_disabled(colours))
    subprocess.run([args.svg_to_png, drawing, os.path.join(out, "images", "help-disabled.png"), "24"], check=True)
    os.remove(drawing)
    files.append(("images/help-disabled.png", "images/help-disabled.png"))
    drawing = os.path.join(out, "onboarding_1.svg")
    with open(drawing, "w", encoding="utf-8") as image:
        image.write(onboarding.intro(colours))
    subprocess.run([args.svg_to_png, drawing, os.path.join(out, "images", "onboarding_1.jpg"),
                    str(onboarding.WIDTH), str(onboarding.HEIGHT)], check=True)
    os.remove(drawing)
    files.append(("images/onboarding_1.jpg", "images/onboarding_1.jpg"))

    # The sit-stand wizard's scenes, as PNG.
    for file_name, text in sorted(sitstand.scenes(colours).items()):
        drawing = os.path.join(out, file_name[:-len(".png")] + ".svg")
        with open(drawing, "w", encoding="utf-8") as image:
            image.write(text)
        width, height = sitstand.scene_size(file_name)
        subprocess.run([args.svg_to_png, drawing, os.path.join(out, "images", file_name),
                        str(width), str(height)], check=True)
        os.remove(drawing)
        files.append(("images/" + file_name, "images/" + file_name))

    # Tray icons: .ico files holding one 32 px PNG each.
    os.makedirs(os.path.join(out, "icons"))
    for base, text in sorted(icons.tray_icons(colours).items()):
        drawing = os.path.join(out, base + ".svg")
        picture = os.path.join(out, base + ".png")
        with open(drawing, "w", encoding="utf-8") as image:
            image.write(text)
        subprocess.run([args.svg_to_png, drawing, picture, "32"], check=True)
        with open(picture, "rb") as image:
            png = image.read()
        os.remove(drawing)
        os.remove(picture)
        header = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(png), 6 + 16)
        with open(os.path.join(out, "icons", base + ".ico"), "wb") as ico:
            ico.write(header + entry + png)
        files.append(("icons/" + base + ".ico", "icons/" + base + ".ico"))

    for key, _, _ in sounds.EFFECTS:
        source = os.path.join(args.sounds, key.lower() + ".wav")
        if not os.path.isfile(source):
            raise SystemExit("missing sound " + source)
        files.append(("sound/" + key.lower(), os.path.relpath(source, out)))

    for font in args.font:
        os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
        shutil.copyfile(font, os.path.join(out, "fonts", os.path.basename(font)))
        files.append(("fonts/" + os.path.basename(font), "fonts/" + os.path.basename(font)))
    if args.font_license:
        os.makedirs(os.path.join(out, "licenses"), exist_ok=True)
        shutil.copyfile(args.font_license, os.path.join(out, "licenses", "fonts.txt"))
        files.append(("licenses/fonts.txt", "licenses/fonts.txt"))

    with open(os.path.join(out, name + ".qrc"), "w", encoding="utf-8") as qrc:
        qrc.write("<RCC>\n    <qresource prefix=\"/\">\n")
        for alias, path in files:
            qrc.write("        <file alias=\"%s\">%s</file>\n" % (alias, path))
        qrc.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
