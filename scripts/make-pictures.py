#!/usr/bin/python3
"""Draw the pictures of "Tarveluste küsimustik".

Authoring tool only; the build uses the PNG files it writes, not this script.

Usage (Debian 12):

    apt-get install -y python3-pil fonts-dejavu-core fonts-liberation
    /usr/bin/python3 scripts/make-pictures.py [output-directory]

The default output directory is src/resources/pictures next to this
script's parent.  Output is deterministic: the same fonts and Pillow
version give byte-identical files.

Pictures written:
    banner.png           660 x 145  top banner of the main window
    instructions-ru.png  591 x 198  Russian instructions (RGB, no alpha)
    splash.png           510 x 190  start-up splash
    finish.png           130 x 130  closing picture (RGB, no alpha)
    icon.png              40 x  40  application icon (RGBA)
    icon-N.png             N x   N  the icon for the desktop's icon theme, in its
                                    usual sizes 16, 24, 32, 48, 64, 128 and 256

The common motif is a ring of six coloured segments, one for each of the
six interest types, drawn on the programme's green with an amber accent.
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# ---------------------------------------------------------------- palette
PANEL_GREEN = (177, 202, 147)   # background of the main window panel
AMBER = (255, 209, 87)          # buttons
AMBER_DARK = (207, 182, 78)     # button hover
DEEP_GREEN = (74, 104, 62)      # darkest tone of the gradients
MID_GREEN = (121, 153, 96)
TEXT_DARK = (38, 52, 32)
WHITE = (255, 255, 255)

# Six interest types, muted so that none shouts.
SEGMENTS = [
    (236, 184, 64),    # amber
    (207, 118, 84),    # terracotta
    (160, 100, 136),   # plum
    (86, 120, 158),    # slate blue
    (70, 146, 136),    # teal
    (128, 160, 78),    # leaf green
]

SS = 4  # supersampling factor for shapes

FONT_DIRS = [
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/liberation",
]


def font(name, size):
    for d in FONT_DIRS:
        path = os.path.join(d, name)
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    sys.exit("font %s not found; install fonts-dejavu-core and "
             "fonts-liberation" % name)


# ---------------------------------------------------------------- helpers
def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def gradient(w, h, c0, c1, angle_deg=0.0):
    """Linear gradient from c0 to c1; angle 0 = left to right."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    # Project the corners to find the range of the gradient axis.
    proj = [x * dx + y * dy for x in (0, w) for y in (0, h)]
    lo, hi = min(proj), max(proj)
    # Build on a small grid and enlarge smoothly: cheap and banding-free.
    gw, gh = max(2, w // 8), max(2, h // 8)
    small = Image.new("RGB", (gw, gh))
    px = small.load()
    for j in range(gh):
        for i in range(gw):
            x = (i + 0.5) * w / gw
            y = (j + 0.5) * h / gh
            t = ((x * dx + y * dy) - lo) / (hi - lo)
            px[i, j] = mix(c0, c1, smooth(t))
    return small.resize((w, h), Image.BICUBIC)


def radial_glow(w, h, cx, cy, radius, colour, strength):
    """An RGBA layer with a soft round glow."""
    layer = Image.new("RGBA", (w, h), colour + (0,))
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    steps = 24
    for k in range(steps):
        r = radius * (1 - k / steps)
        v = round(255 * strength * smooth(k / steps))
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=v)
    mask = mask.filter(ImageFilter.GaussianBlur(radius / 10))
    layer.putalpha(mask)
    return layer


def ring(size, outer, inner, gap, start_deg=-90.0, colours=SEGMENTS,
         rim=None, rim_width=0):
    """Six-segment ring as an RGBA image of size x size (already scaled)."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    c = size / 2
    d = ImageDraw.Draw(img)
    n = len(colours)
    box = [c - outer, c - outer, c + outer, c + outer]
    for k, col in enumerate(colours):
        a0 = start_deg + k * 360 / n
        d.pieslice(box, a0, a0 + 360 / n, fill=col + (255,))
    mask = Image.new("L", (size, size), 0)
    md = ImageDraw.Draw(mask)
    md.ellipse(box, fill=255)
    if inner > 0:
        md.ellipse([c - inner, c - inner, c + inner, c + inner], fill=0)
    if gap > 0:
        for k in range(n):
            a = math.radians(start_deg + k * 360 / n)
            md.line([c, c, c + (outer + 2) * math.cos(a),
                     c + (outer + 2) * math.sin(a)], fill=0, width=gap)
    img.putalpha(mask)
    if rim and rim_width:
        rd = ImageDraw.Draw(img)
        r = outer + rim_width / 2
        rd.ellipse([c - r, c - r, c + r, c + r], outline=rim + (255,),
                   width=rim_width)
    return img


def shadow_of(img, blur, opacity, colour=(0, 0, 0)):
    a = img.getchannel("A").point(lambda v: round(v * opacity))
    a = a.filter(ImageFilter.GaussianBlur(blur))
    sh = Image.new("RGBA", img.size, colour + (0,))
    sh.putalpha(a)
    return sh


def text_layer(size, xy, text, fnt, fill, anchor="ls"):
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).text(xy, text, font=fnt, fill=fill + (255,),
                               anchor=anchor)
    return layer


def soft_text(base, xy, text, fnt, fill, shadow=(0, 0, 0), opacity=0.35,
              offset=(0, 1), blur=1.2, anchor="ls"):
    """Text with a soft drop shadow, composited onto an RGBA base."""
    sx, sy = xy[0] + offset[0], xy[1] + offset[1]
    sh = text_layer(base.size, (sx, sy), text, fnt, shadow, anchor)
    base.alpha_composite(shadow_of(sh, blur, opacity, shadow))
    base.alpha_composite(text_layer(base.size, xy, text, fnt, fill, anchor))


def path_lines(w, h, cx, cy, radii, colour, alpha, width):
    """Concentric arcs around (cx, cy): a quiet compass / path motif."""
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for r in radii:
        d.ellipse([cx - r, cy - r, cx + r, cy + r],
                  outline=colour + (alpha,), width=width)
    return layer


def emblem(diam, rim=WHITE, hub=None, gap_frac=0.045, inner_frac=0.50):
    """The six-segment emblem, drawn supersampled, returned at diam px."""
    big = diam * SS
    outer = big / 2 - big * 0.04
    inner = outer * inner_frac
    img = ring(big, outer, inner, max(1, round(big * gap_frac)),
               rim=rim, rim_width=max(1, round(big * 0.025)) if rim else 0)
    if hub:
        d = ImageDraw.Draw(img)
        c = big / 2
        r = inner * 0.55
        d.ellipse([c - r, c - r, c + r, c + r], fill=hub + (255,))
    return img.resize((diam, diam), Image.LANCZOS)


def compass_ticks(diam, colour, alpha):
    """Eight short ticks around the emblem, like a compass rose."""
    big = diam * SS
    c = big / 2
    layer = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for k in range(16):
        a = math.radians(k * 22.5 - 90)
        major = k % 4 == 0
        r0 = big / 2 * (0.86 if major else 0.91)
        r1 = big / 2 * 0.98
        d.line([c + r0 * math.cos(a), c + r0 * math.sin(a),
                c + r1 * math.cos(a), c + r1 * math.sin(a)],
               fill=colour + (alpha if major else alpha // 2,),
               width=round(big * (0.014 if major else 0.009)))
    return layer.resize((diam, diam), Image.LANCZOS)


# ---------------------------------------------------------------- pictures
def green_backdrop(w, h):
    """Diagonal gradient from deep to mid green."""
    return gradient(w, h, DEEP_GREEN, MID_GREEN, 12).convert("RGBA")


def draw_banner(path):
    w, h = 660, 145
    img = green_backdrop(w, h)
    ex, ey, ed = 78, 70, 104
    img.alpha_composite(radial_glow(w, h, ex, ey, 120, (220, 236, 196), 0.35))
    img.alpha_composite(path_lines(w, h, ex, ey, range(70, 700, 34),
                                   WHITE, 16, 1))
    img.alpha_composite(compass_ticks(ed + 26, WHITE, 120),
                        (ex - (ed + 26) // 2, ey - (ed + 26) // 2))
    em = emblem(ed)
    img.alpha_composite(shadow_of(em, 3, 0.35), (ex - ed // 2, ey - ed // 2 + 2))
    img.alpha_composite(em, (ex - ed // 2, ey - ed // 2))

    title = font("DejaVuSans-Bold.ttf", 34)
    soft_text(img, (160, 80), "Tarveluste küsimustik", title, WHITE,
              shadow=(20, 36, 16), opacity=0.55, offset=(0, 2), blur=2)
    # Amber rule under the title.
    d = ImageDraw.Draw(img)
    tw = d.textlength("Tarveluste küsimustik", font=title)
    d.rounded_rectangle([161, 95, 161 + min(tw, 150), 98], radius=1,
                        fill=AMBER + (255,))

    # Thin amber line along the bottom edge.
    d.rectangle([0, h - 3, w, h - 1], fill=AMBER_DARK + (255,))
    d.line([0, h - 4, w, h - 4], fill=(255, 232, 160, 255), width=1)
    img.convert("RGB").save(path, optimize=True)


def draw_splash(path):
    w, h = 510, 190
    img = green_backdrop(w, h)
    ex, ey, ed = 96, 95, 118
    img.alpha_composite(radial_glow(w, h, ex, ey, 135, (220, 236, 196), 0.35))
    img.alpha_composite(path_lines(w, h, ex, ey, range(80, 600, 34),
                                   WHITE, 16, 1))
    img.alpha_composite(compass_ticks(ed + 30, WHITE, 120),
                        (ex - (ed + 30) // 2, ey - (ed + 30) // 2))
    em = emblem(ed)
    img.alpha_composite(shadow_of(em, 3, 0.35), (ex - ed // 2, ey - ed // 2 + 2))
    img.alpha_composite(em, (ex - ed // 2, ey - ed // 2))

    # Title on two lines, as large as fits right of the emblem.
    tx = 192
    lines = ("Tarveluste", "küsimustik")
    size = 40
    while True:
        title = font("DejaVuSans-Bold.ttf", size)
        if max(title.getlength(t) for t in lines) <= w - tx - 24:
            break
        size -= 1
    for t, y in zip(lines, (76, 76 + round(size * 1.15))):
        soft_text(img, (tx, y), t, title, WHITE,
                  shadow=(20, 36, 16), opacity=0.55, offset=(0, 2), blur=2)
    d = ImageDraw.Draw(img)
    ry = 76 + round(size * 1.15) + 14
    d.rounded_rectangle([tx + 1, ry, tx + 121, ry + 3], radius=1,
                        fill=AMBER + (255,))
    small = font("DejaVuSans.ttf", 13)
    soft_text(img, (tx + 1, ry + 24), "versioon 1.0", small, (236, 244, 226),
              shadow=(20, 36, 16), opacity=0.4, offset=(0, 1), blur=1)
    # Amber foot and a thin darker frame so the splash reads as a card.
    d.rectangle([0, h - 4, w - 1, h - 2], fill=AMBER_DARK + (255,))
    d.rectangle([0, 0, w - 1, h - 1], outline=(58, 84, 48, 255))
    img.convert("RGB").save(path, optimize=True)


def draw_finish(path):
    w = h = 130
    img = gradient(w, h, (236, 244, 226), PANEL_GREEN, 90).convert("RGBA")
    ex, ey, ed = 65, 52, 78
    img.alpha_composite(radial_glow(w, h, ex, ey, 60, WHITE, 0.45))
    em = emblem(ed, inner_frac=0.58)
    img.alpha_composite(shadow_of(em, 2, 0.30), (ex - ed // 2, ey - ed // 2 + 2))
    img.alpha_composite(em, (ex - ed // 2, ey - ed // 2))

    # Check mark in the hub, drawn supersampled.
    big = ed * SS
    ck = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    cd = ImageDraw.Draw(ck)
    c = big / 2
    r = big * 0.28
    cd.ellipse([c - r, c - r, c + r, c + r], fill=WHITE + (255,))
    pts = [(c - r * 0.56, c + r * 0.02), (c - r * 0.14, c + r * 0.44),
           (c + r * 0.58, c - r * 0.40)]
    cd.line(pts, fill=DEEP_GREEN + (255,), width=round(r * 0.22),
            joint="curve")
    for p in (pts[0], pts[2]):
        q = r * 0.11
        cd.ellipse([p[0] - q, p[1] - q, p[0] + q, p[1] + q],
                   fill=DEEP_GREEN + (255,))
    ck = ck.resize((ed, ed), Image.LANCZOS)
    img.alpha_composite(ck, (ex - ed // 2, ey - ed // 2))

    f = font("DejaVuSans-Bold.ttf", 18)
    soft_text(img, (65, 118), "Aitäh!", f, TEXT_DARK, shadow=WHITE,
              opacity=0.8, offset=(0, 1), blur=0.6, anchor="ms")
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=MID_GREEN + (255,))
    out = img.convert("RGB")
    out.save(path, optimize=True)


# The sizes an icon theme looks for first; the package installs each.
THEME_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def draw_icon(path, n=40):
    big = n * SS
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    # Rounded green tile.
    tile = gradient(big, big, MID_GREEN, DEEP_GREEN, 60).convert("RGBA")
    tm = Image.new("L", (big, big), 0)
    ImageDraw.Draw(tm).rounded_rectangle([0, 0, big - 1, big - 1],
                                         radius=round(big * 0.2), fill=255)
    tile.putalpha(tm)
    img.alpha_composite(tile)
    # Ring with wide segments on a cream disc: at 40 px thin details
    # vanish, and the cream rim keeps the green segment off the tile.
    outer = big * 0.38
    c = big / 2
    d = ImageDraw.Draw(img)
    dr = outer + big * 0.045
    d.ellipse([c - dr, c - dr, c + dr, c + dr], fill=(250, 248, 238, 255))
    img.alpha_composite(ring(big, outer, outer * 0.36, round(big * 0.04)))
    img = img.resize((n, n), Image.LANCZOS)
    img.save(path, optimize=True)


# Russian rendering of the five Estonian instruction lines.
INSTRUCTIONS_RU = [
    "Ниже попарно приведены различные профессии.",
    "Ваша задача — решить, кем бы Вы хотели работать, если бы Вам "
    "пришлось выбирать только между двумя профессиями. Например, если "
    "в первой паре профессий (строительный\u00a0инженер\u00a0/\u00a0конструктор) Вы "
    "предпочитаете работу конструктора, то щёлкните по квадратику под "
    "названием профессии «конструктор».",
    "Щёлкнув левой кнопкой мыши, Вы сделаете свой выбор в первой паре "
    "профессий.",
    "После щелчка на экране появится следующая пара профессий.",
    "Таким же образом сделайте выбор для всех пар профессий.",
]


def wrap(text, fnt, width):
    words = text.split(" ")
    lines, cur = [], ""
    for word in words:
        trial = word if not cur else cur + " " + word
        if fnt.getlength(trial) <= width:
            cur = trial
        else:
            lines.append(cur)
            cur = word
    if cur:
        lines.append(cur)
    return lines


def draw_instructions_ru(path):
    w, h = 591, 198
    bg = (255, 255, 255)
    margin_x, margin_top = 10, 9
    size = 13
    f = font("LiberationSans-Regular.ttf", size)
    line_h = 17
    para_gap = 5
    img = Image.new("RGB", (w, h), bg)
    d = ImageDraw.Draw(img)
    ascent, descent = f.getmetrics()
    y = margin_top
    for para in INSTRUCTIONS_RU:
        for line in wrap(para, f, w - 2 * margin_x):
            line = line.replace("\u00a0", " ")
            d.text((margin_x, y + ascent), line, font=f, fill=(0, 0, 0),
                   anchor="ls")
            y += line_h
        y += para_gap
    bottom = y - para_gap - line_h + ascent + descent
    if bottom > h - 6:
        sys.exit("instructions do not fit: bottom at %d" % bottom)
    img.save(path, optimize=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, os.pardir, "src", "resources", "pictures")
    out = os.path.normpath(out)
    os.makedirs(out, exist_ok=True)
    draw_banner(os.path.join(out, "banner.png"))
    draw_instructions_ru(os.path.join(out, "instructions-ru.png"))
    draw_splash(os.path.join(out, "splash.png"))
    draw_finish(os.path.join(out, "finish.png"))
    draw_icon(os.path.join(out, "icon.png"))
    theme_icons = ["icon-%d.png" % n for n in THEME_ICON_SIZES]
    for name, n in zip(theme_icons, THEME_ICON_SIZES):
        draw_icon(os.path.join(out, name), n)
    for name in ["banner.png", "instructions-ru.png", "splash.png",
                 "finish.png", "icon.png"] + theme_icons:
        with Image.open(os.path.join(out, name)) as im:
            print("%-20s %4d x %-4d %s" % (name, im.width, im.height, im.mode))


if __name__ == "__main__":
    main()
