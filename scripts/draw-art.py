#!/usr/bin/python3
"""Draws the setup program's artwork: the wizard backgrounds, the button and
frame skins, the message-box skin, the contact picture and the three icons.

The results are committed, so a build never needs this script or its font.
Everything is drawn from fixed numbers and a seeded random generator and
saved without time stamps: running it again gives the same bytes.

    /usr/bin/python3 scripts/draw-art.py [--mockups DIR]

--mockups also renders the five wizard pages with their controls in place,
to judge the composition; those pictures are not part of the product.
"""

import argparse
import math
import os
import random
import struct
import subprocess

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont
from PIL.PngImagePlugin import PngInfo

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART_DIR = os.path.join(ROOT, 'resources', 'art')
ICON_DIR = os.path.join(ROOT, 'resources', 'icons')
FONT_FILE = '/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc'
ZOPFLIPNG = '/usr/bin/zopflipng'
FONT_REGULAR = 0
FONT_SHARP = 2  # carries hand-tuned bitmaps for the small sizes

# Shapes are drawn this many times larger and scaled down, which smooths
# their edges; text is drawn at its final size, where hinting keeps it crisp.
SS = 4

PRODUCT_NAME = '桉墨屿抽奖'
WIZARD_TITLE = '桉墨屿抽奖 · 安装向导'
TAGLINE = '年会 · 晚会 · 庆典 · 活动抽奖'

# The wizard window that the backgrounds are stretched over.
WINDOW_SIZE = (636, 387)
BACKGROUND_SIZE = (595, 330)

GOLD = (255, 204, 92)
GOLD_LIGHT = (255, 234, 170)
CREAM = (255, 249, 232)
CREAM_DEEP = (255, 236, 190)


# --- basic tools -------------------------------------------------------------

def font(size, face=FONT_REGULAR):
    return ImageFont.truetype(FONT_FILE, size, index=face)


def canvas(size, colour=(0, 0, 0, 0)):
    return Image.new('RGBA', size, colour)


def big(size):
    """A transparent canvas at the supersampled scale of `size`."""
    return canvas((size[0] * SS, size[1] * SS))


def shrink(image, size):
    return image.resize(size, Image.LANCZOS)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def with_alpha(colour, alpha):
    return tuple(colour[:3]) + (alpha,)


def opaque(colour):
    """RGBA of an RGB or RGBA colour; RGB is fully opaque."""
    return tuple(colour) if len(colour) == 4 else with_alpha(colour, 255)


def vertical_gradient(size, stops):
    """stops: (position 0..1, colour) pairs in increasing position."""
    width, height = size
    column = canvas((1, height))
    pixels = []
    for y in range(height):
        t = y / max(1, height - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                colour = mix(opaque(c0), opaque(c1), (t - p0) / max(1e-9, p1 - p0))
                break
        else:
            colour = opaque(stops[-1][1])
        pixels.append(colour)
    column.putdata(pixels)
    return column.resize((width, height), Image.NEAREST)


def rounded_mask(size, radius, inset=0.0):
    """Anti-aliased mask of a rounded rectangle, `inset` pixels inside `size`."""
    mask = Image.new('L', (size[0] * SS, size[1] * SS), 0)
    box = [inset * SS, inset * SS, (size[0] - inset) * SS - 1, (size[1] - inset) * SS - 1]
    ImageDraw.Draw(mask).rounded_rectangle(box, radius=max(0, radius - inset) * SS, fill=255)
    return mask.resize(size, Image.BOX)


def soft_edge_mask(size, radius, fade):
    """A rounded shape whose alpha rises over its outermost `fade` pixels."""
    steps = [rounded_mask(size, radius, inset) for inset in range(fade + 1)]
    total = Image.new('L', size, 0)
    for step in steps:
        total = ImageChops.add(total, step.point(lambda v: v // (fade + 1)))
    # The innermost step is full, so the inner area reaches 255 exactly.
    return total.point(lambda v: min(255, round(v * 255 / (255 // (fade + 1) * (fade + 1)))))


def apply_mask(image, mask):
    alpha = ImageChops.multiply(image.getchannel('A'), mask)
    result = image.copy()
    result.putalpha(alpha)
    return result


def glow(size, centre, radii, colour, alpha):
    """A soft elliptical light."""
    layer = canvas(size)
    cx, cy = centre
    rx, ry = radii
    ImageDraw.Draw(layer).ellipse([cx - rx, cy - ry, cx + rx, cy + ry], fill=with_alpha(colour, alpha))
    return layer.filter(ImageFilter.GaussianBlur(max(rx, ry) / 2.5))


def sparkle(draw, centre, radius, colour, ss=1):
    """A four-pointed star with slender arms."""
    cx, cy = centre[0] * ss, centre[1] * ss
    r = radius * ss
    w = r * 0.22
    draw.polygon([(cx, cy - r), (cx + w, cy - w), (cx + r, cy), (cx + w, cy + w),
                  (cx, cy + r), (cx - w, cy + w), (cx - r, cy), (cx - w, cy - w)], fill=colour)


def star(draw, centre, radius, colour, rotation=0.0, ss=1):
    """A five-pointed star."""
    cx, cy = centre[0] * ss, centre[1] * ss
    points = []
    for i in range(10):
        r = radius * ss * (1.0 if i % 2 == 0 else 0.45)
        angle = rotation - math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    draw.polygon(points, fill=colour)


def confetti_piece(draw, centre, length, width, angle, colour, ss=1):
    cx, cy = centre[0] * ss, centre[1] * ss
    dx, dy = math.cos(angle) * length * ss / 2, math.sin(angle) * length * ss / 2
    nx, ny = -math.sin(angle) * width * ss / 2, math.cos(angle) * width * ss / 2
    draw.polygon([(cx - dx - nx, cy - dy - ny), (cx + dx - nx, cy + dy - ny),
                  (cx + dx + nx, cy + dy + ny), (cx - dx + nx, cy - dy + ny)], fill=colour)


def streamer(draw, start, length, amplitude, waves, angle, width, colour, ss=1):
    """A wavy ribbon of paper, as a thick polyline."""
    points = []
    for i in range(61):
        t = i / 60
        along = t * length
        across = amplitude * math.sin(t * waves * 2 * math.pi)
        x = start[0] + along * math.cos(angle) - across * math.sin(angle)
        y = start[1] + along * math.sin(angle) + across * math.cos(angle)
        points.append((x * ss, y * ss))
    draw.line(points, fill=colour, width=round(width * ss), joint='curve')


def scatter(seed, count, region, keep_out, spacing):
    """Deterministic points in `region`, outside every `keep_out` box and
    at least `spacing` apart."""
    rng = random.Random(seed)
    x0, y0, x1, y1 = region
    points = []
    attempts = 0
    while len(points) < count and attempts < count * 400:
        attempts += 1
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if any(bx0 <= x <= bx1 and by0 <= y <= by1 for bx0, by0, bx1, by1 in keep_out):
            continue
        if any((x - px) ** 2 + (y - py) ** 2 < spacing ** 2 for px, py, _ in points):
            continue
        points.append((x, y, rng.random()))
    return points


def text_layer(size, position, text, text_font, fill, anchor='mm', stroke=0, stroke_fill=None):
    layer = canvas(size)
    ImageDraw.Draw(layer).text(position, text, font=text_font, fill=fill, anchor=anchor,
                               stroke_width=stroke, stroke_fill=stroke_fill or fill)
    return layer


def shadowed_text(image, position, text, text_font, fill, shadow, offset=(0, 1), blur=0.0,
                  stroke=0, anchor='mm'):
    shade = text_layer(image.size, (position[0] + offset[0], position[1] + offset[1]), text,
                       text_font, shadow, anchor=anchor, stroke=stroke)
    if blur:
        shade = shade.filter(ImageFilter.GaussianBlur(blur))
    image.alpha_composite(shade)
    image.alpha_composite(text_layer(image.size, position, text, text_font, fill, anchor=anchor,
                                     stroke=stroke))


def gradient_text(image, position, text, text_font, top, bottom, stroke=0):
    """Text filled with a vertical gradient."""
    mask = Image.new('L', image.size, 0)
    ImageDraw.Draw(mask).text(position, text, font=text_font, fill=255, anchor='mm',
                              stroke_width=stroke, stroke_fill=255)
    left, upper, right, lower = mask.getbbox()
    fill = canvas(image.size)
    fill.paste(vertical_gradient((right - left, lower - upper), [(0, top), (1, bottom)]), (left, upper))
    fill.putalpha(ImageChops.multiply(fill.getchannel('A'), mask))
    image.alpha_composite(fill)


def save_png(image, name, info=None):
    """Saves the picture; one without chunks of its own (`info`) is then
    stored smaller, losslessly, by zopflipng (Debian package zopfli): the
    program carries every byte of it."""
    path = os.path.join(ART_DIR, name)
    image.save(path, 'PNG', optimize=True, pnginfo=info)
    if info is None:
        subprocess.run([ZOPFLIPNG, '-y', path, path], check=True, stdout=subprocess.DEVNULL)
    return path


# --- wizard backgrounds ------------------------------------------------------

def to_background(x, y):
    """Window coordinates to the coordinates of the background picture."""
    return (x * BACKGROUND_SIZE[0] / WINDOW_SIZE[0], y * BACKGROUND_SIZE[1] / WINDOW_SIZE[1])


def window_box(left, top, width, height, margin=0):
    x0, y0 = to_background(left - margin, top - margin)
    x1, y1 = to_background(left + width + margin, top + height + margin)
    return (x0, y0, x1, y1)


# The close control of the frame sits in the top right corner.
CLOSE_AREA = window_box(636 - 48, 0, 48, 40)

BACKGROUND_RADIUS = 14
BACKGROUND_FADE = 3

FESTIVE_COLOURS = [GOLD, GOLD_LIGHT, (255, 150, 120), (255, 120, 70), (255, 226, 120), (255, 255, 240)]


def sunburst(size, centre, rays, colour, alpha):
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    cx, cy = centre[0] * SS, centre[1] * SS
    reach = max(size) * SS * 1.5
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        draw.polygon([(cx, cy), (cx + reach * math.cos(a0), cy + reach * math.sin(a0)),
                      (cx + reach * math.cos(a1), cy + reach * math.sin(a1))],
                     fill=with_alpha(colour, alpha))
    return shrink(layer, size)


def fade_downwards(layer, start, end):
    """Lets a decoration layer fade out between rows `start` and `end`."""
    ramp = vertical_gradient(layer.size, [(0, (255, 255, 255, 255)),
                                          (start / layer.size[1], (255, 255, 255, 255)),
                                          (end / layer.size[1], (255, 255, 255, 0)),
                                          (1, (255, 255, 255, 0))])
    return apply_mask(layer, ramp.getchannel('A'))


def confetti_layer(size, seed, count, region, keep_out, scale=1.0, alpha=200, colours=FESTIVE_COLOURS):
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    rng = random.Random(seed + 1)
    for x, y, pick in scatter(seed, count, region, keep_out, 16 * scale):
        colour = with_alpha(colours[int(pick * len(colours)) % len(colours)], alpha)
        kind = rng.random()
        angle = rng.uniform(0, math.pi)
        if kind < 0.45:
            confetti_piece(draw, (x, y), rng.uniform(5, 9) * scale, rng.uniform(2, 3.2) * scale, angle, colour, SS)
        elif kind < 0.7:
            r = rng.uniform(1.4, 2.4) * scale
            draw.ellipse([(x - r) * SS, (y - r) * SS, (x + r) * SS, (y + r) * SS], fill=colour)
        elif kind < 0.88:
            star(draw, (x, y), rng.uniform(3.5, 5.5) * scale, colour, angle, SS)
        else:
            sparkle(draw, (x, y), rng.uniform(4, 7) * scale, with_alpha((255, 250, 225), alpha), SS)
    return shrink(layer, size)


def sparkles_layer(size, spots, colour=(255, 248, 220)):
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    for x, y, r in spots:
        sparkle(draw, (x, y), r, with_alpha(colour, 235), SS)
    sharp = shrink(layer, size)
    halo = sharp.filter(ImageFilter.GaussianBlur(3))
    result = canvas(size)
    result.alpha_composite(halo)
    result.alpha_composite(halo)
    result.alpha_composite(sharp)
    return result


def lantern_string(size, x, top, length, colour):
    """A thin golden string with small beads hanging from the top edge."""
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    draw.line([(x * SS, top * SS), (x * SS, (top + length) * SS)], fill=with_alpha(colour, 150), width=SS)
    for i, y in enumerate(range(int(top) + 8, int(top + length), 12)):
        r = 1.8 if i % 2 else 2.6
        draw.ellipse([(x - r) * SS, (y - r) * SS, (x + r) * SS, (y + r) * SS], fill=with_alpha(colour, 210))
    star(draw, (x, top + length + 5), 5.5, with_alpha(colour, 235), 0, SS)
    return shrink(layer, size)


def draw_background_red():
    size = BACKGROUND_SIZE
    w, h = size
    image = vertical_gradient(size, [(0, (214, 36, 44)), (0.55, (184, 18, 32)), (1, (140, 10, 22))])
    centre = (w / 2, 92)
    image.alpha_composite(fade_downwards(sunburst(size, centre, 28, (255, 120, 80), 16), 120, 190))
    image.alpha_composite(glow(size, centre, (230, 95), (255, 110, 70), 120))
    image.alpha_composite(glow(size, (w / 2, 82), (150, 48), (255, 170, 90), 70))

    # Paper streamers in the top corners, away from the close control.
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    streamer(draw, (-10, 30), 150, 7, 2.2, -0.18, 3.2, with_alpha(GOLD, 170), SS)
    streamer(draw, (-6, 58), 120, 5, 1.7, -0.05, 2.2, with_alpha((255, 160, 120), 150), SS)
    streamer(draw, (w + 10, 150), 130, 6, 1.6, math.pi + 0.14, 3.0, with_alpha(GOLD, 150), SS)
    streamer(draw, (w + 6, 168), 90, 4, 1.3, math.pi + 0.04, 2.0, with_alpha((255, 160, 120), 130), SS)
    image.alpha_composite(shrink(layer, size))

    for x, length in ((40, 44), (66, 26), (w - 118, 30)):
        image.alpha_composite(lantern_string(size, x, 0, length, GOLD))

    title_box = (w / 2 - 170, 40, w / 2 + 170, 162)
    calm_band = (0, 176, w, h)
    keep_out = [title_box, calm_band, CLOSE_AREA, (0, 0, 90, 60)]
    image.alpha_composite(fade_downwards(
        confetti_layer(size, 7, 46, (8, 6, w - 8, 190), keep_out, alpha=190), 150, 185))

    # Product name in gold with a warm shadow, a thin ruled tagline below it.
    title_font = font(58)
    shade = text_layer(size, (w / 2 + 2, 88 + 4), PRODUCT_NAME, title_font, (90, 0, 8, 170), stroke=2)
    image.alpha_composite(shade.filter(ImageFilter.GaussianBlur(3)))
    image.alpha_composite(text_layer(size, (w / 2, 88), PRODUCT_NAME, title_font, (150, 60, 10, 255), stroke=3))
    gradient_text(image, (w / 2, 88), PRODUCT_NAME, title_font, (255, 246, 196), (255, 190, 60), stroke=1)

    tag_font = font(15)
    image.alpha_composite(text_layer(size, (w / 2, 138), TAGLINE, tag_font, (255, 232, 180, 235)))
    tag_width = ImageDraw.Draw(image).textlength(TAGLINE, font=tag_font)
    rules = big(size)
    draw = ImageDraw.Draw(rules)
    for side in (-1, 1):
        inner = w / 2 + side * (tag_width / 2 + 12)
        outer = inner + side * 54
        draw.line([(inner * SS, 138 * SS), (outer * SS, 138 * SS)], fill=with_alpha(GOLD, 170), width=SS)
        cx = inner
        draw.polygon([((cx - 3.5) * SS, 138 * SS), (cx * SS, 134.5 * SS), ((cx + 3.5) * SS, 138 * SS),
                      (cx * SS, 141.5 * SS)], fill=with_alpha(GOLD, 230))
    image.alpha_composite(shrink(rules, size))

    image.alpha_composite(sparkles_layer(size, [(w / 2 - 150, 58, 9), (w / 2 + 158, 112, 7),
                                                (w / 2 + 120, 52, 5), (w / 2 - 118, 120, 5)]))

    # A whisper of a frame keeps the edge from looking cut off.
    frame = big(size)
    ImageDraw.Draw(frame).rounded_rectangle([5 * SS, 5 * SS, (w - 5) * SS, (h - 5) * SS],
                                            radius=(BACKGROUND_RADIUS - 4) * SS,
                                            outline=with_alpha(GOLD, 70), width=SS)
    image.alpha_composite(shrink(frame, size))
    return apply_mask(image, soft_edge_mask(size, BACKGROUND_RADIUS, BACKGROUND_FADE))


HEADER_HEIGHT = 36


def draw_gift(draw, box, body, body_dark, ribbon, ribbon_dark, ss=1, bow=True):
    """A wrapped gift box with a bow, filling `box` (left, top, right, bottom)."""
    x0, y0, x1, y1 = (v * ss for v in box)
    width, height = x1 - x0, y1 - y0
    lid_top = y0 + height * 0.30
    lid_bottom = lid_top + height * 0.18
    body_left, body_right = x0 + width * 0.07, x1 - width * 0.07
    corner = width * 0.04
    # Body, lid and their shaded right halves.
    draw.rounded_rectangle([body_left, lid_bottom - corner, body_right, y1], radius=corner, fill=body)
    draw.rectangle([(body_left + body_right) / 2, lid_bottom, body_right - corner, y1 - corner], fill=body_dark)
    draw.rounded_rectangle([x0, lid_top, x1, lid_bottom], radius=corner, fill=body)
    draw.rectangle([(x0 + x1) / 2, lid_top + corner, x1 - corner, lid_bottom - corner / 2], fill=body_dark)
    # Light catching the lid's upper edge.
    draw.rounded_rectangle([x0 + corner / 2, lid_top + height * 0.012, (x0 + x1) / 2, lid_top + height * 0.05],
                           radius=corner / 2, fill=with_alpha(mix(body, (255, 255, 255), 0.35), 255))
    # Ribbon down the middle.
    band = width * 0.16
    mid = (x0 + x1) / 2
    draw.rectangle([mid - band / 2, lid_top, mid + band / 2, y1], fill=ribbon)
    draw.rectangle([mid, lid_top, mid + band / 2, y1], fill=ribbon_dark)
    draw.rectangle([x0, lid_bottom, x1, lid_bottom + height * 0.025], fill=with_alpha(body_dark, 255))
    if bow:
        loop_w, loop_h = width * 0.26, height * 0.22
        for side in (-1, 1):
            tip = mid + side * loop_w * 1.15
            draw.polygon([(mid, lid_top - height * 0.02), (tip, lid_top - loop_h),
                          (mid + side * loop_w * 1.35, lid_top - loop_h * 0.35),
                          (mid + side * loop_w * 0.9, lid_top + height * 0.01)], fill=ribbon)
            draw.polygon([(mid, lid_top - height * 0.02), (mid + side * loop_w * 0.7, lid_top - loop_h * 0.55),
                          (mid + side * loop_w * 0.9, lid_top - loop_h * 0.2)], fill=ribbon_dark)
        knot = width * 0.075
        draw.ellipse([mid - knot, lid_top - height * 0.06 - knot, mid + knot, lid_top - height * 0.06 + knot],
                     fill=ribbon)


def draw_background_yellow():
    size = BACKGROUND_SIZE
    w, h = size
    image = vertical_gradient(size, [(0, CREAM), (0.6, (255, 243, 212)), (1, CREAM_DEEP)])
    image.alpha_composite(glow(size, (w * 0.62, h * 0.42), (300, 150), (255, 255, 250), 90))

    # Header band: the red of the other pages, with the wizard's name.
    header = vertical_gradient((w, HEADER_HEIGHT), [(0, (214, 38, 44)), (1, (178, 20, 32))])
    layer = canvas(size)
    layer.paste(header, (0, 0))
    trim = big(size)
    draw = ImageDraw.Draw(trim)
    draw.rectangle([0, HEADER_HEIGHT * SS, w * SS, (HEADER_HEIGHT + 2) * SS], fill=with_alpha(GOLD, 255))
    layer.alpha_composite(shrink(trim, size))
    header_decor = confetti_layer(size, 21, 16, (230, 3, w - 60, HEADER_HEIGHT - 3),
                                  [CLOSE_AREA], scale=0.7, alpha=120)
    layer.alpha_composite(header_decor)
    image.alpha_composite(layer)
    shade = canvas(size)
    ImageDraw.Draw(shade).rectangle([0, HEADER_HEIGHT + 2, w, HEADER_HEIGHT + 5], fill=(120, 60, 0, 60))
    image.alpha_composite(shade.filter(ImageFilter.GaussianBlur(2)))

    gift = big(size)
    draw_gift(ImageDraw.Draw(gift), (16, 7, 38, 29), (255, 222, 120, 255), (240, 188, 70, 255),
              (255, 255, 245, 255), (255, 236, 200, 255), SS)
    image.alpha_composite(shrink(gift, size))
    shadowed_text(image, (46, HEADER_HEIGHT / 2 + 1), WIZARD_TITLE, font(16), (255, 244, 214, 255),
                  (110, 0, 10, 160), offset=(0, 1), anchor='lm')

    # Left column: a warm card with a gift and a few stars, beside the text box.
    card_box = window_box(14, 56, 108, 200)
    card = canvas(size)
    cx0, cy0, cx1, cy1 = card_box
    card_size = (round(cx1 - cx0), round(cy1 - cy0))
    card_fill = vertical_gradient(card_size, [(0, (255, 233, 176)), (1, (255, 214, 140))])
    card_fill = apply_mask(card_fill, rounded_mask(card_size, 10))
    card_shadow = canvas(size)
    ImageDraw.Draw(card_shadow).rounded_rectangle([cx0, cy0 + 2, cx1, cy1 + 3], radius=10, fill=(170, 100, 20, 70))
    image.alpha_composite(card_shadow.filter(ImageFilter.GaussianBlur(3)))
    card.paste(card_fill, (round(cx0), round(cy0)))
    image.alpha_composite(card)

    card_mid = (cx0 + cx1) / 2
    image.alpha_composite(glow(size, (card_mid, cy0 + 88), (46, 40), (255, 250, 225), 200))
    gift = big(size)
    draw_gift(ImageDraw.Draw(gift), (card_mid - 34, cy0 + 52, card_mid + 34, cy0 + 122),
              (220, 34, 44, 255), (178, 18, 30, 255), (255, 206, 84, 255), (232, 164, 40, 255), SS)
    image.alpha_composite(shrink(gift, size))
    image.alpha_composite(confetti_layer(size, 5, 10, (cx0 + 6, cy0 + 6, cx1 - 6, cy1 - 6),
                                         [(card_mid - 42, cy0 + 40, card_mid + 42, cy0 + 160)],
                                         scale=0.9, alpha=210,
                                         colours=[(232, 60, 52), (246, 166, 36), (255, 130, 90), (214, 40, 46)]))
    shadowed_text(image, (card_mid, cy0 + 145), '好运连连', font(15), (176, 30, 36, 255),
                  (255, 250, 230, 200), offset=(0, 1))
    image.alpha_composite(sparkles_layer(size, [(card_mid + 30, cy0 + 48, 6), (card_mid - 32, cy0 + 110, 4)],
                                         colour=(255, 255, 255)))

    frame = big(size)
    ImageDraw.Draw(frame).rounded_rectangle([1 * SS, 1 * SS, (w - 1) * SS, (h - 1) * SS],
                                            radius=(BACKGROUND_RADIUS - 1) * SS,
                                            outline=(222, 160, 70, 120), width=SS)
    image.alpha_composite(shrink(frame, size))
    return apply_mask(image, soft_edge_mask(size, BACKGROUND_RADIUS, BACKGROUND_FADE))


# --- buttons -------------------------------------------------------------------

NORMAL, PRESSED, DISABLED = 1, 2, 3

BUTTON_FACES = {
    NORMAL: dict(top=(255, 150, 72), bottom=(240, 78, 36), border=(200, 52, 24), shine=110,
                 text=(255, 255, 255), shadow=(150, 40, 10, 170)),
    PRESSED: dict(top=(212, 60, 26), bottom=(236, 92, 44), border=(160, 36, 14), shine=25,
                  text=(255, 246, 232), shadow=(110, 20, 0, 170)),
    DISABLED: dict(top=(232, 230, 228), bottom=(204, 202, 200), border=(172, 170, 168), shine=90,
                   text=(150, 148, 146), shadow=(255, 255, 255, 200)),
}

START_FACES = {
    NORMAL: dict(BUTTON_FACES[NORMAL], top=(255, 200, 90), bottom=(246, 120, 28), border=(214, 110, 20),
                 shadow=(160, 60, 0, 190)),
    PRESSED: dict(BUTTON_FACES[PRESSED], top=(226, 110, 20), bottom=(246, 150, 50), border=(178, 80, 10),
                  shadow=(120, 40, 0, 190)),
    DISABLED: BUTTON_FACES[DISABLED],
}

BUTTON_RADIUS = 8


def button_face(size, face, radius=BUTTON_RADIUS):
    """A rounded face with a gradient, a thin border and a soft top shine."""
    w, h = size
    body = vertical_gradient(size, [(0, face['top']), (1, face['bottom'])])
    outline = big(size)
    draw = ImageDraw.Draw(outline)
    draw.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=radius * SS,
                           outline=with_alpha(face['border'], 255), width=SS)
    # The shine: a lighter upper half inside the border.
    shine = big(size)
    ImageDraw.Draw(shine).rounded_rectangle([2 * SS, 2 * SS, (w - 2) * SS - 1, (h * 0.5) * SS],
                                            radius=(radius - 2) * SS, fill=(255, 255, 255, face['shine']))
    shine = shrink(shine, size)
    shine = apply_mask(shine, vertical_gradient(size, [(0, (0, 0, 0, 255)), (0.5, (0, 0, 0, 60)),
                                                       (1, (0, 0, 0, 0))]).getchannel('A'))
    body.alpha_composite(shine)
    body.alpha_composite(shrink(outline, size))
    return apply_mask(body, rounded_mask(size, radius))


def button_image(size, caption, state, faces=BUTTON_FACES, text_size=19):
    face = faces[state]
    image = button_face(size, face)
    w, h = size
    drop = 1 if state == PRESSED else 0
    position = (w / 2, h / 2 + drop)
    shadowed_text(image, position, caption, font(text_size), with_alpha(face['text'], 255), face['shadow'],
                  offset=(0, 1), stroke=1 if state != DISABLED else 0)
    return image


# --- frame and control skins -----------------------------------------------------

def draw_close(state):
    size = (30, 30)
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    if state == 2:
        draw.rectangle([0, 0, 30 * SS, 30 * SS], fill=(232, 36, 44, 255))
    elif state == 3:
        draw.rectangle([0, 0, 30 * SS, 30 * SS], fill=(168, 16, 26, 255))
    cross = (255, 255, 255, 255) if state != NORMAL else (255, 240, 228, 235)
    for (a, b) in (((10, 10), (20, 20)), ((20, 10), (10, 20))):
        draw.line([(a[0] * SS, a[1] * SS), (b[0] * SS, b[1] * SS)], fill=cross, width=round(1.8 * SS))
    return shrink(layer, size)


def draw_panel():
    size = (45, 25)
    image = canvas(size, (246, 246, 246, 255))
    ImageDraw.Draw(image).rectangle([0, 0, size[0] - 1, size[1] - 1], outline=(196, 196, 196, 255))
    return image


def draw_progress_fill():
    size = (251, 19)
    w, h = size
    image = vertical_gradient(size, [(0, (132, 222, 110)), (0.45, (74, 186, 64)), (1, (44, 150, 44))])
    stripes = big(size)
    draw = ImageDraw.Draw(stripes)
    step, width = 16, 8
    for x in range(-h, w + h, step):
        draw.polygon([(x * SS, h * SS), ((x + width) * SS, h * SS), ((x + width + h) * SS, 0), ((x + h) * SS, 0)],
                     fill=(255, 255, 255, 44))
    image.alpha_composite(shrink(stripes, size))
    shine = vertical_gradient(size, [(0, (255, 255, 255, 90)), (0.45, (255, 255, 255, 10)), (1, (255, 255, 255, 0))])
    image.alpha_composite(shine)
    edge = canvas(size)
    ImageDraw.Draw(edge).line([(0, h - 1), (w, h - 1)], fill=(20, 110, 30, 120))
    image.alpha_composite(edge)
    return image


BOX_SIZE = (360, 180)
BOX_TITLE_HEIGHT = 32
BOX_RADIUS = 10


def draw_box_background():
    size = BOX_SIZE
    w, h = size
    image = vertical_gradient(size, [(0, CREAM), (0.6, (255, 243, 212)), (1, CREAM_DEEP)])
    header = vertical_gradient((w, BOX_TITLE_HEIGHT), [(0, (214, 38, 44)), (1, (178, 20, 32))])
    image.paste(header, (0, 0))
    trim = canvas(size)
    draw = ImageDraw.Draw(trim)
    draw.rectangle([0, BOX_TITLE_HEIGHT, w, BOX_TITLE_HEIGHT + 1], fill=with_alpha(GOLD, 255))
    image.alpha_composite(trim)
    image.alpha_composite(confetti_layer(size, 33, 8, (w * 0.45, 3, w - 44, BOX_TITLE_HEIGHT - 3), [],
                                         scale=0.6, alpha=110))
    # A quiet footer strip behind the buttons.
    footer = canvas(size)
    ImageDraw.Draw(footer).rectangle([0, h - 46, w, h], fill=(255, 226, 160, 110))
    ImageDraw.Draw(footer).line([(0, h - 46), (w, h - 46)], fill=(232, 190, 110, 200))
    image.alpha_composite(footer)
    frame = big(size)
    ImageDraw.Draw(frame).rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=BOX_RADIUS * SS,
                                            outline=(178, 40, 36, 255), width=SS)
    image.alpha_composite(shrink(frame, size))
    return apply_mask(image, rounded_mask(size, BOX_RADIUS))


# --- contact picture ----------------------------------------------------------------

CONTACT_SIZE = (80, 23)
CONTACT_CAPTION = '在线咨询'
CONTACT_SOFTWARE = 'GIMP 2.10.34'
CONTACT_XMP = (
    '<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>\n'
    '<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="XMP Core 4.4.0-Exiv2">\n'
    ' <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">\n'
    '  <rdf:Description rdf:about=""\n'
    '    xmlns:xmp="http://ns.adobe.com/xap/1.0/"\n'
    '    xmlns:dc="http://purl.org/dc/elements/1.1/"\n'
    '   xmp:CreatorTool="GIMP 2.10"\n'
    '   dc:format="image/png">\n'
    '   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">在线咨询</rdf:li></rdf:Alt></dc:title>\n'
    '  </rdf:Description>\n'
    ' </rdf:RDF>\n'
    '</x:xmpmeta>\n'
    '<?xpacket end="w"?>')


def draw_contact():
    size = CONTACT_SIZE
    w, h = size
    face = dict(top=(92, 184, 255), bottom=(24, 120, 222), border=(16, 96, 190), shine=110)
    image = button_face(size, face, radius=h // 2 - 1)
    bubble = big(size)
    draw = ImageDraw.Draw(bubble)
    bx0, by0, bx1, by1 = 6, 5, 20, 15
    draw.rounded_rectangle([bx0 * SS, by0 * SS, bx1 * SS, by1 * SS], radius=4 * SS, fill=(255, 255, 255, 255))
    draw.polygon([(9 * SS, 14 * SS), (8 * SS, 19 * SS), (13 * SS, 14.5 * SS)], fill=(255, 255, 255, 255))
    for x in (9.5, 13, 16.5):
        draw.ellipse([(x - 1.2) * SS, (10 - 1.2) * SS, (x + 1.2) * SS, (10 + 1.2) * SS], fill=(30, 130, 230, 255))
    image.alpha_composite(shrink(bubble, size))
    shadowed_text(image, (51, h / 2), CONTACT_CAPTION, font(12, FONT_SHARP), (255, 255, 255, 255),
                  (10, 70, 150, 200), offset=(0, 1))
    return image


def png_chunks(data):
    """Chunk types and the IHDR fields of a PNG file."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    offset, types, header = 8, [], None
    while offset < len(data):
        length = struct.unpack('>I', data[offset:offset + 4])[0]
        kind = data[offset + 4:offset + 8].decode('ascii')
        body = data[offset + 8:offset + 8 + length]
        if kind == 'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        if not types or types[-1] != kind:
            types.append(kind)
        offset += 12 + length
    return types, header


def save_contact():
    info = PngInfo()
    info.add_text('Software', CONTACT_SOFTWARE)
    info.add_itxt('XML:com.adobe.xmp', CONTACT_XMP)
    path = save_png(draw_contact(), 'contact.png', info)
    with open(path, 'rb') as file:
        types, header = png_chunks(file.read())
    # The picture box's decoder and the size of the embedded block rely on this form.
    assert types == ['IHDR', 'tEXt', 'iTXt', 'IDAT', 'IEND'], types
    width, height, depth, colour_type, _, _, interlace = header
    assert (width, height, depth, colour_type, interlace) == (80, 23, 8, 6, 0), header


# --- icons ---------------------------------------------------------------------------

ICON_BITMAP_HEADER_SIZE = 40


def ico_bytes(image):
    """A Windows icon file holding `image` alone as a 32-bit image with its mask."""
    w, h = image.size
    pixels = image.load()
    colour = bytearray()
    mask = bytearray()
    mask_row_size = (w + 31) // 32 * 4
    for y in reversed(range(h)):  # bitmaps run bottom-up
        row_mask = bytearray(mask_row_size)
        for x in range(w):
            r, g, b, a = pixels[x, y]
            if a == 0:
                r = g = b = 0
                row_mask[x // 8] |= 0x80 >> (x % 8)
            colour += struct.pack('<BBBB', b, g, r, a)
        mask += row_mask
    bitmap = b''.join([
        struct.pack('<I', ICON_BITMAP_HEADER_SIZE),  # biSize
        struct.pack('<i', w),                        # biWidth
        struct.pack('<i', 2 * h),                    # biHeight: colour and mask
        struct.pack('<H', 1),                        # biPlanes
        struct.pack('<H', 32),                       # biBitCount
        struct.pack('<I', 0),                        # biCompression: BI_RGB
        struct.pack('<I', len(colour) + len(mask)),  # biSizeImage
        struct.pack('<i', 0),                        # biXPelsPerMeter
        struct.pack('<i', 0),                        # biYPelsPerMeter
        struct.pack('<I', 0),                        # biClrUsed
        struct.pack('<I', 0),                        # biClrImportant
    ]) + bytes(colour) + bytes(mask)
    directory = b''.join([
        struct.pack('<H', 0),  # idReserved
        struct.pack('<H', 1),  # idType: icon
        struct.pack('<H', 1),  # idCount
    ])
    entry_size = 16
    entry = b''.join([
        struct.pack('<B', w % 256),  # bWidth (0 means 256)
        struct.pack('<B', h % 256),  # bHeight
        struct.pack('<B', 0),        # bColorCount: not a palette image
        struct.pack('<B', 0),        # bReserved
        struct.pack('<H', 1),        # wPlanes
        struct.pack('<H', 32),       # wBitCount
        struct.pack('<I', len(bitmap)),                   # dwBytesInRes
        struct.pack('<I', len(directory) + entry_size),  # dwImageOffset
    ])
    return directory + entry + bitmap


def save_ico(image, name, expected_size):
    data = ico_bytes(image)
    assert len(data) == expected_size, (name, len(data))
    with open(os.path.join(ICON_DIR, name), 'wb') as file:
        file.write(data)


def clear_faint(image):
    """Pixels too faint to see become fully transparent, so the mask is clean."""
    alpha = image.getchannel('A').point(lambda v: 0 if v < 8 else v)
    result = image.copy()
    result.putalpha(alpha)
    return result


def draw_box_icon():
    size = (96, 96)
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    draw_gift(draw, (8, 14, 88, 90), (222, 36, 46, 255), (182, 20, 32, 255),
              (255, 206, 84, 255), (232, 160, 36, 255), SS)
    image = shrink(layer, size)
    shadow = canvas(size)
    ImageDraw.Draw(shadow).ellipse([14, 84, 82, 94], fill=(60, 0, 0, 90))
    result = canvas(size)
    result.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(2)))
    result.alpha_composite(image)
    result.alpha_composite(sparkles_layer(size, [(80, 16, 7)], colour=(255, 236, 150)))
    return clear_faint(result)


def draw_box_picture():
    size = (16, 16)
    scale = 16
    layer = canvas((16 * scale, 16 * scale))
    draw = ImageDraw.Draw(layer)
    apex, left, right = (8 * scale, 0.6 * scale), (0.4 * scale, 15 * scale), (15.6 * scale, 15 * scale)
    draw.polygon([apex, left, right], fill=(184, 124, 0, 255))
    inner = [(8 * scale, 2.6 * scale), (1.9 * scale, 14 * scale), (14.1 * scale, 14 * scale)]
    draw.polygon(inner, fill=(255, 208, 40, 255))
    # The mark sits on whole pixels so that it stays sharp.
    draw.rectangle([7 * scale, 5 * scale, 9 * scale - 1, 10 * scale - 1], fill=(60, 40, 0, 255))
    draw.rectangle([7 * scale, 11 * scale, 9 * scale - 1, 13 * scale - 1], fill=(60, 40, 0, 255))
    return clear_faint(layer.resize(size, Image.BOX))


def draw_program_icon():
    size = (48, 48)
    layer = big(size)
    draw = ImageDraw.Draw(layer)
    s = SS
    # Bag: a slightly tapered body, its right side in shade, a folded hem,
    # one handle and a star on the front.
    draw.polygon([(6 * s, 16 * s), (36 * s, 16 * s), (38 * s, 45 * s), (4 * s, 45 * s)], fill=(218, 34, 46, 255))
    draw.polygon([(25 * s, 16 * s), (36 * s, 16 * s), (38 * s, 45 * s), (25 * s, 45 * s)], fill=(186, 20, 34, 255))
    draw.rectangle([6 * s, 16 * s, 36 * s, 19.5 * s], fill=(248, 86, 74, 255))
    draw.arc([13 * s, 5 * s, 29 * s, 29 * s], start=180, end=360, fill=(255, 198, 72, 255), width=round(2.6 * s))
    for x in (14.3, 27.7):
        draw.ellipse([(x - 1.6) * s, 16.2 * s, (x + 1.6) * s, 19.4 * s], fill=(255, 214, 110, 255))
    star(draw, (14, 30), 5.5, (255, 206, 84, 255), 0, s)
    bag = shrink(layer, size)
    gift = big(size)
    draw_gift(ImageDraw.Draw(gift), (24, 22, 47, 47), (255, 202, 66, 255), (238, 166, 32, 255),
              (214, 28, 42, 255), (172, 14, 28, 255), s)
    gift = shrink(gift, size)
    shadow = canvas(size, (70, 0, 0, 0))
    shadow.putalpha(gift.getchannel('A').point(lambda v: v // 2))
    result = canvas(size)
    result.alpha_composite(bag)
    result.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(1.2)), (-1, 0))
    result.alpha_composite(gift)
    return clear_faint(result)


# --- mock-ups of the wizard pages ----------------------------------------------------

def stretched(image, size):
    return image.resize(size, Image.LANCZOS)


def mock_text(image, position, text, size=12, fill=(0, 0, 0, 255), anchor='la'):
    ImageDraw.Draw(image).text(position, text, font=font(size, FONT_SHARP), fill=fill, anchor=anchor)


def mock_edit(image, box, text=''):
    x, y, w, h = box
    draw = ImageDraw.Draw(image)
    draw.rectangle([x, y, x + w - 1, y + h - 1], fill=(255, 255, 255, 255), outline=(190, 170, 140, 255))
    lines = text.split('\n') if text else []
    for index, line in enumerate(lines):
        if (index + 1) * 16 > h:
            break
        mock_text(image, (x + 4, y + 4 + index * 16), line)


def mock_button(image, art, box, state=NORMAL):
    x, y, w, h = box
    image.alpha_composite(stretched(art[state], (w, h)), (x, y))


def mock_check(image, position, caption, ticked, text_fill):
    x, y = position
    draw = ImageDraw.Draw(image)
    draw.rectangle([x, y + 5, x + 13, y + 18], fill=(255, 255, 255, 255), outline=(120, 120, 120, 255))
    if ticked:
        draw.line([(x + 3, y + 11), (x + 6, y + 15), (x + 11, y + 7)], fill=(30, 30, 30, 255), width=2)
    mock_text(image, (x + 18, y + 6), caption, fill=text_fill)


LICENSE_SAMPLE = ('桉墨屿抽奖软件最终用户许可协议\n'
                  '请您在安装本软件之前仔细阅读本协议。安装、复制或使用本软件，\n'
                  '即表示您同意接受本协议各项条款的约束。\n'
                  '一、授权范围：……\n二、使用限制：……\n三、免责声明：……')


def mockups(art, directory):
    os.makedirs(directory, exist_ok=True)
    desktop = (58, 96, 140, 255)
    close = art['close']
    light_text = (255, 244, 222, 255)

    def page(background):
        image = canvas(WINDOW_SIZE, desktop)
        image.alpha_composite(stretched(background, WINDOW_SIZE))
        image.alpha_composite(close[NORMAL], (WINDOW_SIZE[0] - 36, 6))
        return image

    welcome = page(art['background_red'])
    mock_button(welcome, art['start'], (240, 296, 152, 40))
    welcome.save(os.path.join(directory, '1-welcome.png'))

    license_page = page(art['background_yellow'])
    mock_edit(license_page, (136, 56, 456, 200), LICENSE_SAMPLE)
    mock_check(license_page, (136, 280), '同意用户许可协议', False, (0, 0, 0, 255))
    mock_button(license_page, art['back'], (328, 328, 88, 32))
    mock_button(license_page, art['next'], (424, 328, 88, 32), DISABLED)
    mock_button(license_page, art['exit'], (520, 328, 88, 32))
    license_page.save(os.path.join(directory, '2-license.png'))

    directory_page = page(art['background_yellow'])
    mock_edit(directory_page, (136, 56, 456, 200), '安装说明\n本程序将把桉墨屿抽奖软件安装到您的电脑上。')
    mock_text(directory_page, (24 + 36, 280 + 13), '安装目录', anchor='mm')
    mock_edit(directory_page, (93, 281, 419, 25), 'D:\\Program Files\\draw')
    mock_button(directory_page, art['browse'], (519, 278, 88, 32))
    mock_button(directory_page, art['back'], (328, 328, 88, 32), PRESSED)
    mock_button(directory_page, art['next'], (424, 328, 88, 32))
    mock_button(directory_page, art['exit'], (520, 328, 88, 32))
    directory_page.save(os.path.join(directory, '3-directory.png'))

    install = page(art['background_red'])
    track = stretched(art['panel'], (592, 25))
    install.alpha_composite(track, (16, 232))
    install.alpha_composite(stretched(art['progress_fill'], (round(590 * 0.62), 23)), (17, 233))
    mock_text(install, (15, 278), '正在安装', fill=light_text)
    mock_text(install, (87, 278), 'D:\\Program Files\\draw\\anmoyu\\img\\logo.png', fill=light_text)
    mock_text(install, (32 + 56, 336 + 8), '联系桉墨屿技术员', fill=light_text, anchor='mm')
    install.alpha_composite(stretched(art['panel'], (80, 20)), (144, 335))
    install.alpha_composite(stretched(art['contact'], (80, 20)), (144, 335))
    mock_button(install, art['back'], (336, 327, 88, 32), DISABLED)
    mock_button(install, art['next'], (432, 327, 88, 32), DISABLED)
    mock_button(install, art['exit'], (528, 327, 88, 32))
    install.save(os.path.join(directory, '4-install.png'))

    finish = page(art['background_red'])
    mock_check(finish, (248, 284), '安装成功，运行抽奖软件', True, light_text)
    finish.alpha_composite(stretched(art['finish'][NORMAL], (109, 35)), (275, 320))
    finish.save(os.path.join(directory, '5-finish.png'))

    box = canvas((420, 240), desktop)
    box.alpha_composite(art['box_background'], (30, 30))
    box.alpha_composite(art['box_icon'].resize((16, 16), Image.LANCZOS), (38, 38))
    mock_text(box, (60, 40), '退出', fill=light_text)
    box.alpha_composite(art['box_picture'], (56, 96))
    mock_text(box, (80, 97), '确定退出软件安装吗？')
    for index, caption in enumerate(('确定', '取消')):
        x = 30 + 360 - 2 * 96 + index * 96
        box.alpha_composite(art['box_button'][NORMAL if index == 0 else PRESSED], (x, 30 + 180 - 38))
        mock_text(box, (x + 44, 30 + 180 - 23), caption, fill=(255, 255, 255, 255), anchor='mm')
    box.save(os.path.join(directory, '6-box.png'))

    icons = canvas((260, 110), (250, 250, 250, 255))
    icons.alpha_composite(art['box_icon'], (6, 6))
    icons.alpha_composite(art['program_icon'], (112, 6))
    icons.alpha_composite(art['box_picture'], (176, 6))
    icons.alpha_composite(art['contact'], (176, 40))
    icons.save(os.path.join(directory, '7-icons.png'))


# --- main ----------------------------------------------------------------------------

BUTTON_SKINS = [
    # name, size, caption
    ('start', (140, 41), '开始安装'),
    ('next', (107, 40), '下一步'),
    ('back', (107, 40), '上一步'),
    ('exit', (108, 40), '取消'),
    ('browse', (106, 40), '浏览'),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--mockups', metavar='DIR', help='also render the wizard pages into DIR')
    options = parser.parse_args()
    os.makedirs(ART_DIR, exist_ok=True)
    os.makedirs(ICON_DIR, exist_ok=True)
    art = {}

    art['background_red'] = draw_background_red()
    art['background_yellow'] = draw_background_yellow()
    save_png(art['background_red'], 'background_red.png')
    save_png(art['background_yellow'], 'background_yellow.png')

    for name, size, caption in BUTTON_SKINS:
        faces = START_FACES if name == 'start' else BUTTON_FACES
        text_size = 21 if name == 'start' else 19
        art[name] = {state: button_image(size, caption, state, faces, text_size)
                     for state in (NORMAL, PRESSED, DISABLED)}
        for state, image in art[name].items():
            save_png(image, 'button_%s_%d.png' % (name, state))
    art['finish'] = {NORMAL: button_image((107, 40), '完成', NORMAL, START_FACES)}
    save_png(art['finish'][NORMAL], 'button_finish_1.png')

    art['close'] = {state: draw_close(state) for state in (NORMAL, PRESSED, DISABLED)}
    for state, image in art['close'].items():
        save_png(image, 'close_%d.png' % state)

    art['panel'] = draw_panel()
    save_png(art['panel'], 'panel.png')
    art['progress_fill'] = draw_progress_fill()
    save_png(art['progress_fill'], 'progress_fill.png')

    art['box_background'] = draw_box_background()
    save_png(art['box_background'], 'box_background.png')
    art['box_button'] = {state: button_face((88, 30), BUTTON_FACES[state]) for state in (NORMAL, PRESSED, DISABLED)}
    for state, image in art['box_button'].items():
        save_png(image, 'box_button_%d.png' % state)

    save_contact()
    art['contact'] = Image.open(os.path.join(ART_DIR, 'contact.png')).convert('RGBA')

    art['box_icon'] = draw_box_icon()
    art['box_picture'] = draw_box_picture()
    art['program_icon'] = draw_program_icon()
    save_ico(art['box_icon'], 'box_icon.ico', 38078)
    save_ico(art['box_picture'], 'box_picture.ico', 1150)
    save_ico(art['program_icon'], 'program.ico', 9662)

    if options.mockups:
        mockups(art, options.mockups)


if __name__ == '__main__':
    main()
