#!/usr/bin/env python3
"""Writes the home screen's first frame as one SVG picture (first-screen.svg),
which the page shows the moment it has arrived, before any of its scripts,
the fonts or the game's module: on a first visit a phone then shows the real
home screen as fast as a bare page shows anything. The bars around the world
are a picture of their own (first-screen-bars.svg), as large as the window:
browsers take a picture that large for a page's background, and would not
time the first screen's paint on it.

The frame is the game's own: the draw list that the simulator wrote for a
first visit (`pediachir-sim --first-visit --draw-list`, the encoding of
src/frontends/web/draw_encoder.hpp), laid out as js/renderer.js draws it:
the 1366 × 768 world letterboxed into the window, y up; each picture
stretched into its box, rotated, faded and tinted as asked; texts in Andika,
broken into lines by the game's rule (src/engine/word_wrap.hpp) and measured
by the font's advances; the bars around the world in the colour of the
scene's own edge. Each picture's shapes are written once and placed by
reference; the two faces of the font travel inside, cut to the characters
that this frame shows.

Usage: first_screen_svg.py DRAW_LIST GAME_FILES SITE REGULAR.ttf BOLD.ttf
       (Debian's python3 and its fontTools)
"""
import base64
import io
import json
import logging
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
from xml.sax.saxutils import escape

from fontTools import subset
from fontTools.ttLib import TTFont

WORLD_W, WORLD_H = 1366, 768
LINE_SPACING = 1.2                      # js/renderer.js
ANCHORS = ("start", "middle", "end")    # align 0 left, 1 centre, 2 right
SPRITE, RECT, TEXT = 0, 1, 2
LENGTHS = {SPRITE: 11, RECT: 15, TEXT: 13}
# Past any window's side: the bars are cut to the window by the picture's own box.
FAR = 20000
# Half a world unit in from an edge: the point whose colour a bar takes.
INSIDE = 0.5


class DrawListError(Exception):
    pass


def number(v):
    """A coordinate as short as it stays exact to a hundredth of a unit."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def colour(r, g, b):
    return "#%02x%02x%02x" % tuple(round(min(max(c, 0), 1) * 255) for c in (r, g, b))


def commands_of(draw_list):
    strings, flat = draw_list["strings"], draw_list["commands"]
    i = 0
    while i < len(flat):
        kind = int(flat[i])
        if kind not in LENGTHS or i + LENGTHS[kind] > len(flat):
            raise DrawListError(f"commande de dessin illisible à la position {i}")
        c = flat[i:i + LENGTHS[kind]]
        if kind == SPRITE:
            yield {"kind": kind, "path": strings[int(c[1])], "box": c[2:6], "rotation": c[6], "tint": c[7:11]}
        elif kind == RECT:
            yield {"kind": kind, "box": c[1:5], "fill": c[5:9], "radius": c[9], "outline": c[10:14], "width": c[14]}
        else:
            yield {"kind": kind, "text": strings[int(c[1])], "box": c[2:6], "size": c[6], "colour": c[7:11],
                   "align": int(c[11]), "bold": c[12] > 0}
        i += LENGTHS[kind]


class Fonts:
    """The two faces, for measuring lines and for travelling inside the picture."""

    def __init__(self, regular, bold):
        self.files = {False: regular, True: bold}
        self.faces = {bold_: TTFont(path) for bold_, path in self.files.items()}

    def width(self, text, size, bold):
        face = self.faces[bold]
        cmap, advances = face.getBestCmap(), face["hmtx"].metrics
        units = face["head"].unitsPerEm
        notdef = advances[".notdef"][0]
        return sum(advances[cmap[ord(c)]][0] if ord(c) in cmap else notdef for c in text) * size / units

    def middle_to_baseline(self, size, bold):
        """How far below a line's middle its baseline lies. A canvas's "middle"
        is the middle of the em box, the font's ascent and descent scaled to
        one em, where an SVG's "central" would be halfway between them unscaled."""
        hhea = self.faces[bold]["hhea"]
        ascent, descent = hhea.ascent, -hhea.descent
        return (ascent - descent) / (ascent + descent) / 2 * size

    def embedded(self, characters):
        logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
        options = subset.Options()
        options.flavor = "woff2"
        options.hinting = False
        options.desubroutinize = True
        options.notdef_outline = True
        rules = []
        for bold, path in self.files.items():
            font = subset.load_font(path, options)
            subsetter = subset.Subsetter(options)
            subsetter.populate(unicodes=sorted({ord(c) for c in characters[bold]}))
            subsetter.subset(font)
            data = io.BytesIO()
            subset.save_font(font, data, options)
            rules.append("@font-face{font-family:Andika;font-weight:%s;src:url(data:font/woff2;base64,%s)}"
                         % ("bold" if bold else "normal", base64.b64encode(data.getvalue()).decode()))
        return "".join(rules)


def wrap_words(text, width, width_of):
    """The game's rule: at the text's own breaks, and at spaces where the next word would not fit."""
    lines = []
    for paragraph in text.split("\n"):
        line = None
        for word in paragraph.split(" "):
            candidate = word if line is None else f"{line} {word}"
            if line is not None and width_of(candidate) > width:
                lines.append(line)
                line = word
            else:
                line = candidate
        lines.append(line)
    return lines


class Pictures:
    """Each picture's SVG once, its identifiers made its own, placed by reference."""

    ID = re.compile(r'\bid="([^"]+)"')

    def __init__(self, game_files):
        self.game_files = game_files
        self.ids = {}
        self.defs = []

    def reference(self, path):
        if path in self.ids:
            return self.ids[path]
        source = self.game_files.get(f"assets/sprites/{path}.svg")
        if source is None:
            raise DrawListError(f"image « {path} » absente de game-files.json")
        ref = f"p{len(self.ids)}"
        source = re.sub(r"<\?xml[^>]*\?>|<!DOCTYPE[^>]*>|<!--.*?-->", "", source, flags=re.S).strip()
        for name in set(self.ID.findall(source)):
            own = f"{ref}-{name}"
            source = source.replace(f'id="{name}"', f'id="{own}"')
            source = source.replace(f"url(#{name})", f"url(#{own})")
            source = re.sub(rf'href="#{re.escape(name)}"', f'href="#{own}"', source)
        width, height = intrinsic_size(source, path)
        # Stretched into whatever box it is placed in, as a canvas draws an image.
        self.defs.append(f'<symbol id="{ref}" viewBox="0 0 {number(width)} {number(height)}" preserveAspectRatio="none">'
                         f'{sized(source, width, height)}</symbol>')
        self.ids[path] = ref
        return ref

    def text_in(self, path):
        source = self.game_files.get(f"assets/sprites/{path}.svg", "")
        return "".join(re.findall(r">([^<]*)<", source))


def intrinsic_size(source, path):
    root = re.search(r"<svg\b[^>]*>", source)
    if not root:
        raise DrawListError(f"image « {path} » : pas d'élément <svg>")
    tag = root.group(0)
    found = {k: re.search(rf'\b{k}="([\d.]+)(px)?"', tag) for k in ("width", "height")}
    if found["width"] and found["height"]:
        return float(found["width"].group(1)), float(found["height"].group(1))
    box = re.search(r'\bviewBox="([^"]+)"', tag)
    if not box:
        raise DrawListError(f"image « {path} » : ni taille ni viewBox")
    _, _, w, h = (float(v) for v in box.group(1).replace(",", " ").split())
    return w, h


def sized(source, width, height):
    """The picture's root element at its own size, whatever it said."""
    def root(match):
        tag = re.sub(r'\s(width|height)="[^"]*"', "", match.group(0))
        return tag[:4] + f' width="{number(width)}" height="{number(height)}"' + tag[4:]
    return re.sub(r"<svg\b[^>]*>", root, source, count=1)


def placed(ref, x, y, w, h, rotation, tint, filters):
    """A picture in its box: centre (x, y) in world units, y up."""
    r, g, b, a = tint
    if a <= 0 or w == 0 or h == 0:
        return ""
    attrs = ""
    if r < 0.999 or g < 0.999 or b < 0.999:
        attrs += f' filter="url(#{filters(r, g, b)})"'
    if a < 1:
        attrs += f' opacity="{number(a)}"'
    transform = f"translate({number(x)} {number(-y)})"
    if rotation:
        transform += f" rotate({number(-rotation)})"
    if w < 0 or h < 0:
        transform += f" scale({-1 if w < 0 else 1} {-1 if h < 0 else 1})"
    w, h = abs(w), abs(h)
    return (f'<use href="#{ref}" transform="{transform}" x="{number(-w / 2)}" y="{number(-h / 2)}" '
            f'width="{number(w)}" height="{number(h)}"{attrs}/>')


def rect(x, y, w, h, fill, radius, outline, width):
    radius = min(radius, abs(w) / 2, abs(h) / 2)
    attrs = f'x="{number(x - w / 2)}" y="{number(-y - h / 2)}" width="{number(w)}" height="{number(h)}"'
    if radius > 0:
        attrs += f' rx="{number(radius)}"'
    fr, fg, fb, fa = fill
    attrs += f' fill="{colour(fr, fg, fb)}"' if fa > 0 else ' fill="none"'
    if 0 < fa < 1:
        attrs += f' fill-opacity="{number(fa)}"'
    orr, og, ob, oa = outline
    if width > 0 and oa > 0:
        attrs += f' stroke="{colour(orr, og, ob)}" stroke-width="{number(width)}"'
        if oa < 1:
            attrs += f' stroke-opacity="{number(oa)}"'
    return f"<rect {attrs}/>"


def text(command, fonts):
    x, y, w, h = command["box"]
    r, g, b, a = command["colour"]
    size, bold, align = command["size"], command["bold"], command["align"]
    if a <= 0 or size <= 0:
        return ""
    lines = wrap_words(command["text"], w, lambda line: fonts.width(line, size, bold))
    line_height = size * LINE_SPACING
    top = -y - len(lines) * line_height / 2 + line_height / 2 + fonts.middle_to_baseline(size, bold)
    left = x - w / 2 if align == 0 else x + w / 2 if align == 2 else x
    attrs = (f'x="{number(left)}" font-size="{number(size)}" text-anchor="{ANCHORS[align] if 0 <= align < 3 else "middle"}"'
             f' fill="{colour(r, g, b)}"')
    if bold:
        attrs += ' font-weight="bold"'
    if a < 1:
        attrs += f' fill-opacity="{number(a)}"'
    spans = "".join(f'<tspan x="{number(left)}" y="{number(top + n * line_height)}">{escape(line)}</tspan>'
                    for n, line in enumerate(lines))
    return f"<text {attrs}>{spans}</text>"


def pixel_at(svg, px, py):
    """The colour (r, g, b, 0-255) at a world point (y up) of a picture drawn
    over black, read from one pixel that rsvg-convert draws around it."""
    head, _, rest = svg.partition(">")
    one_pixel = re.sub(r'\bviewBox="[^"]*"', f'viewBox="{number(px - 0.5)} {number(-py - 0.5)} 1 1" width="1" height="1"',
                       head, count=1) + ">" + rest
    with tempfile.TemporaryDirectory() as folder:
        source, picture = os.path.join(folder, "point.svg"), os.path.join(folder, "point.png")
        with open(source, "w", encoding="utf-8") as f:
            f.write(one_pixel)
        subprocess.run(["rsvg-convert", "-b", "#000000", "-o", picture, source], check=True)
        return one_png_pixel(picture)


def one_png_pixel(path):
    """The first pixel of a PNG that rsvg-convert wrote (8 bits a channel)."""
    with open(path, "rb") as f:
        data = f.read()
    chunks, at = {}, 8
    while at < len(data):
        (length,), kind = struct.unpack(">I", data[at:at + 4]), data[at + 4:at + 8]
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    _, _, depth, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or colour_type not in (2, 6):
        raise DrawListError(f"rsvg-convert : PNG inattendu ({depth} bits, type {colour_type})")
    # The first pixel of the first row: whatever its row's filter, it adds nothing to it (nothing lies left or above).
    return tuple(zlib.decompress(chunks[b"IDAT"])[1:4])


def bars(world_svg):
    """The bars around the world, each in the colour of the world's point just
    inside its side, as the game's canvas colours them; they reach far past any
    window's side (the picture's own box cuts them), and a little under the
    world, so that no seam shows where their antialiased edges meet."""
    half_w, half_h, under = WORLD_W / 2, WORLD_H / 2, 2
    sides = [  # the point sampled (world, y up), the bar (svg units, y down)
        ((-half_w + INSIDE, 0), (-FAR, -FAR, FAR - half_w + under, 2 * FAR)),
        ((half_w - INSIDE, 0), (half_w - under, -FAR, FAR, 2 * FAR)),
        ((0, half_h - INSIDE), (-FAR, -FAR, 2 * FAR, FAR - half_h + under)),
        ((0, -half_h + INSIDE), (-FAR, half_h - under, 2 * FAR, FAR)),
    ]
    return "".join(f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" height="{number(h)}" '
                   f'fill="{colour(*(c / 255 for c in pixel_at(world_svg, px, py)))}"/>'
                   for (px, py), (x, y, w, h) in sides)


def first_screen_svg(draw_list, game_files, fonts):
    pictures = Pictures(game_files)
    tints = {}

    def tint_filter(r, g, b):
        key = (round(r, 3), round(g, 3), round(b, 3))
        if key not in tints:
            tints[key] = (f"t{len(tints)}", f'<filter id="t{len(tints)}" color-interpolation-filters="sRGB">'
                          f'<feColorMatrix values="{number(r)} 0 0 0 0 0 {number(g)} 0 0 0 0 0 {number(b)} 0 0 0 0 0 1 0"/></filter>')
        return tints[key][0]

    drawn = []  # each command's markup, in order
    characters = {False: set(), True: set()}
    for command in commands_of(draw_list):
        if command["kind"] == SPRITE:
            ref = pictures.reference(command["path"])
            # A picture's own texts may be in either face.
            for face in characters.values():
                face.update(pictures.text_in(command["path"]))
            drawn.append(placed(ref, *command["box"], command["rotation"], command["tint"], tint_filter))
        elif command["kind"] == RECT:
            drawn.append(rect(*command["box"], command["fill"], command["radius"], command["outline"], command["width"]))
        else:
            characters[command["bold"]].update(command["text"])
            drawn.append(text(command, fonts))
    half_w, half_h = WORLD_W / 2, WORLD_H / 2
    style = fonts.embedded({bold: chars | {" "} for bold, chars in characters.items()})
    defs = "".join(pictures.defs) + "".join(markup for _, markup in tints.values())
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{-half_w} {-half_h} {WORLD_W} {WORLD_H}">'
            f'<style>{style}text{{font-family:Andika,sans-serif;white-space:pre}}</style>'
            f'<defs>{defs}<clipPath id="world"><rect x="{-half_w}" y="{-half_h}" width="{WORLD_W}" height="{WORLD_H}"/>'
            f'</clipPath></defs>')
    world = head + f'<g clip-path="url(#world)">{"".join(drawn)}</g></svg>\n'
    return world, (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{-half_w} {-half_h} {WORLD_W} {WORLD_H}">'
                   f'{bars(world)}</svg>\n')


def main(draw_list_path, game_files_path, site, regular, bold):
    try:
        with open(draw_list_path, encoding="utf-8") as f:
            draw_list = json.load(f)
        with open(game_files_path, encoding="utf-8") as f:
            game_files = json.load(f)
        pictures = first_screen_svg(draw_list, game_files, Fonts(regular, bold))
    except (OSError, ValueError, KeyError, subprocess.CalledProcessError, DrawListError) as error:
        print(f"first_screen_svg: {draw_list_path} : {error}", file=sys.stderr)
        return 1
    for name, svg in zip(("first-screen.svg", "first-screen-bars.svg"), pictures):
        with open(os.path.join(site, name), "w", encoding="utf-8") as f:
            f.write(svg)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
