#!/usr/bin/env python3
"""Draws the default skin and emoticon set from their descriptions.

    skingen.py --skin-out DIR [--emoticon-out DIR] [--description FILE] [--emoticons FILE]

Every image of skin.txt is drawn in one calm, flat look (white, light greys and the
accent RGB(58, 118, 179)) into DIR, names with backslashes becoming sub-folders
relative to it ("..\\MCU\\Skins\\x.png" lands beside DIR). emoticons.txt gives the
emoticon set and its emoticon.ini. Output is deterministic; existing files are
replaced.
"""
import argparse
import math
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ACCENT = (58, 118, 179)
ACCENT_DARK = (43, 90, 138)
ACCENT_LIGHT = (234, 241, 248)
GREY_TEXT = (102, 102, 102)
GREY_LINE = (204, 204, 204)
GREY_FILL = (242, 242, 242)
GREY_DISABLED = (200, 200, 200)
WHITE = (255, 255, 255)

SUPERSAMPLE = 4  # shapes are drawn larger and scaled down, for smooth edges


# ---- description -------------------------------------------------------------------
class Entry:
    def __init__(self, name, width, height, attrs):
        self.name = name
        self.width = width
        self.height = height
        self.attrs = attrs

    def get(self, key, default=None):
        return self.attrs.get(key, default)

    @property
    def layout(self):
        return self.attrs.get('layout', 'single')


def parse_colour(text, default):
    if not text:
        return default
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def read_description(path):
    entries = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if line.startswith('#') or not line:
                continue
            parts = line.split()
            if len(parts) < 2 or not re.fullmatch(r'\d+x\d+', parts[1]):
                sys.exit('%s:%d: expected "name WIDTHxHEIGHT key=value..."' % (path, number))
            width, height = (int(v) for v in parts[1].split('x'))
            attrs = dict(p.split('=', 1) for p in parts[2:])
            entries.append(Entry(parts[0], width, height, attrs))
    return entries


def expand_series(entry):
    """Names of an entry: one, or one per number of its range for a printf pattern."""
    if 'range' not in entry.attrs:
        return [entry.name]
    first, last = (int(v) for v in entry.attrs['range'].split('-'))
    return [entry.name % n for n in range(first, last + 1)]


# ---- drawing helpers -------------------------------------------------------------------
def canvas(width, height):
    return Image.new('RGBA', (width * SUPERSAMPLE, height * SUPERSAMPLE), (0, 0, 0, 0))


def finish(image, width, height):
    return image.resize((width, height), Image.LANCZOS)


def font(size, oblique=False):
    faces = ('DejaVuSans-BoldOblique.ttf', 'DejaVuSans-Oblique.ttf') if oblique else ()
    for path in tuple('/usr/share/fonts/truetype/dejavu/' + face for face in faces) + (
            '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
            '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def label_font(size):
    """A face with Hangul for the texts some pictures carry; None when none is installed."""
    for path in ('/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf',
                 '/usr/share/fonts/truetype/nanum/NanumGothic.ttf',
                 '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc',
                 '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return None


def state_colours(state, fg):
    """Glyph colour and hover/pressed back colour of a four-state frame."""
    if state == 'hover':
        return ACCENT if fg == GREY_TEXT else fg, (ACCENT_LIGHT + (255,)) if fg == GREY_TEXT else (255, 255, 255, 60)
    if state == 'disabled':
        return GREY_DISABLED if fg == GREY_TEXT else tuple(int(c * 0.6 + 100) for c in fg), None
    if state == 'pressed':
        return ACCENT_DARK if fg == GREY_TEXT else fg, ((220, 230, 240, 255) if fg == GREY_TEXT else (0, 0, 0, 50))
    return fg, None


def lighten(colour, amount):
    return tuple(min(255, int(c + (255 - c) * amount)) for c in colour)


def darken(colour, amount):
    return tuple(max(0, int(c * (1 - amount))) for c in colour)


def greyed(colour):
    """The grey of the colour's lightness (Rec. 709 weights)."""
    r, g, b = colour
    grey = int(round(0.2126 * r + 0.7152 * g + 0.0722 * b))
    return (grey, grey, grey)


# ---- glyphs ----------------------------------------------------------------------------
def draw_glyph(draw, glyph, box, colour):
    """A simple line glyph inside box (x0, y0, x1, y1), in supersampled pixels."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    s = min(w, h)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    lw = max(1, int(s * 0.1))
    r = s * 0.38

    def line(points, width=lw):
        draw.line(points, fill=colour, width=width, joint='curve')

    def rect(a, b, c, d, fill=None, width=lw):
        draw.rectangle((cx + a * r, cy + b * r, cx + c * r, cy + d * r), outline=colour, fill=fill, width=width)

    def ellipse(a, b, c, d, fill=None, width=lw):
        draw.ellipse((cx + a * r, cy + b * r, cx + c * r, cy + d * r), outline=colour, fill=fill, width=width)

    def p(a, b):
        return (cx + a * r, cy + b * r)

    if glyph == 'close':
        line([p(-0.7, -0.7), p(0.7, 0.7)]); line([p(-0.7, 0.7), p(0.7, -0.7)])
    elif glyph == 'min':
        line([p(-0.7, 0.5), p(0.7, 0.5)])
    elif glyph == 'max':
        rect(-0.7, -0.7, 0.7, 0.7)
    elif glyph == 'restore':
        rect(-0.7, -0.3, 0.3, 0.7); line([p(-0.3, -0.3), p(-0.3, -0.7), p(0.7, -0.7), p(0.7, 0.3), p(0.3, 0.3)])
    elif glyph == 'menu':
        for y in (-0.6, 0, 0.6):
            line([p(-0.8, y), p(0.8, y)])
    elif glyph == 'list':  # rows, each with its mark
        for y in (-0.6, 0, 0.6):
            ellipse(-0.95, y - 0.15, -0.65, y + 0.15, fill=colour)
            line([p(-0.4, y), p(0.9, y)])
    elif glyph == 'config':
        ellipse(-0.4, -0.4, 0.4, 0.4)
        for k in range(8):
            a = k * math.pi / 4
            line([p(0.55 * math.cos(a), 0.55 * math.sin(a)), p(0.9 * math.cos(a), 0.9 * math.sin(a))], int(lw * 1.6))
    elif glyph == 'plus':
        line([p(-0.8, 0), p(0.8, 0)]); line([p(0, -0.8), p(0, 0.8)])
    elif glyph == 'minus':
        line([p(-0.8, 0), p(0.8, 0)])
    elif glyph in ('up', 'down', 'left', 'right'):
        pts = {'up': [(-0.7, 0.35), (0, -0.35), (0.7, 0.35)], 'down': [(-0.7, -0.35), (0, 0.35), (0.7, -0.35)],
               'left': [(0.35, -0.7), (-0.35, 0), (0.35, 0.7)], 'right': [(-0.35, -0.7), (0.35, 0), (-0.35, 0.7)]}
        line([p(a, b) for a, b in pts[glyph]])
    elif glyph == 'check':
        line([p(-0.75, 0), p(-0.2, 0.55), p(0.75, -0.55)], int(lw * 1.3))
    elif glyph == 'search':
        ellipse(-0.75, -0.75, 0.35, 0.35); line([p(0.2, 0.2), p(0.8, 0.8)], int(lw * 1.4))
    elif glyph == 'user':
        ellipse(-0.35, -0.85, 0.35, -0.15, fill=colour)
        draw.pieslice((cx - 0.8 * r, cy, cx + 0.8 * r, cy + 1.6 * r), 180, 360, fill=colour)
    elif glyph == 'org':
        rect(-0.25, -0.85, 0.25, -0.45, fill=colour)
        line([p(0, -0.45), p(0, -0.1)]); line([p(-0.6, -0.1), p(0.6, -0.1)])
        line([p(-0.6, -0.1), p(-0.6, 0.35)]); line([p(0.6, -0.1), p(0.6, 0.35)])
        rect(-0.85, 0.35, -0.35, 0.8, fill=colour); rect(0.35, 0.35, 0.85, 0.8, fill=colour)
    elif glyph in ('chat', 'send', 'newchat'):
        draw.rounded_rectangle((cx - 0.85 * r, cy - 0.7 * r, cx + 0.85 * r, cy + 0.4 * r), radius=0.3 * r,
                               outline=colour, width=lw)
        line([p(-0.3, 0.4), p(-0.5, 0.85), p(0.1, 0.4)])
        if glyph == 'newchat':  # a bubble with a plus: a new conversation
            line([p(-0.4, -0.15), p(0.4, -0.15)]); line([p(0, -0.5), p(0, 0.2)])
    elif glyph == 'reply':  # an arrow bending back to the left
        draw.arc((cx - 0.5 * r, cy - 0.55 * r, cx + 0.85 * r, cy + 0.85 * r), 270, 90, fill=colour, width=lw)
        line([p(0.17, -0.55), p(-0.75, -0.55)])
        line([p(-0.35, -0.95), p(-0.8, -0.55), p(-0.35, -0.15)])
    elif glyph == 'share':  # three joined nodes
        line([p(0.55, -0.6), p(-0.55, 0), p(0.55, 0.6)])
        for a, b in ((0.55, -0.6), (-0.55, 0), (0.55, 0.6)):
            ellipse(a - 0.28, b - 0.28, a + 0.28, b + 0.28, fill=colour)
    elif glyph == 'mail':
        rect(-0.85, -0.55, 0.85, 0.55); line([p(-0.85, -0.55), p(0, 0.1), p(0.85, -0.55)])
    elif glyph == 'clip':
        draw.rounded_rectangle((cx - 0.35 * r, cy - 0.9 * r, cx + 0.35 * r, cy + 0.9 * r), radius=0.35 * r,
                               outline=colour, width=lw)
        line([p(0, -0.5), p(0, 0.5)])
    elif glyph == 'bell':
        draw.pieslice((cx - 0.65 * r, cy - 0.8 * r, cx + 0.65 * r, cy + 0.6 * r), 180, 360, fill=colour)
        rect(-0.65, -0.1, 0.65, 0.45, fill=colour); ellipse(-0.2, 0.5, 0.2, 0.9, fill=colour)
    elif glyph == 'lock':
        rect(-0.65, -0.1, 0.65, 0.8, fill=colour)
        draw.arc((cx - 0.45 * r, cy - 0.85 * r, cx + 0.45 * r, cy + 0.1 * r), 180, 360, fill=colour, width=lw)
    elif glyph == 'star':
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 0.9 if k % 2 == 0 else 0.4
            pts.append(p(rr * math.cos(a), rr * math.sin(a)))
        draw.polygon(pts, fill=colour)
    elif glyph == 'starline':  # the star's outline, for a mark that is off
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 0.9 if k % 2 == 0 else 0.4
            pts.append(p(rr * math.cos(a), rr * math.sin(a)))
        draw.line(pts + pts[:2], fill=colour, width=lw, joint='curve')
    elif glyph == 'phone':
        draw.arc((cx - 0.8 * r, cy - 0.8 * r, cx + 0.8 * r, cy + 0.8 * r), 100, 260, fill=colour, width=int(lw * 2))
        rect(-0.95, -0.85, -0.45, -0.45, fill=colour); rect(-0.95, 0.45, -0.45, 0.85, fill=colour)
    elif glyph == 'folder':
        draw.polygon([p(-0.85, -0.6), p(-0.2, -0.6), p(0, -0.35), p(0.85, -0.35), p(0.85, 0.7), p(-0.85, 0.7)],
                     outline=colour, fill=lighten(colour, 0.6), width=lw)
    elif glyph == 'file':
        draw.polygon([p(-0.6, -0.85), p(0.25, -0.85), p(0.6, -0.5), p(0.6, 0.85), p(-0.6, 0.85)], outline=colour,
                     fill=WHITE + (255,), width=lw)
        line([p(-0.3, -0.1), p(0.3, -0.1)]); line([p(-0.3, 0.3), p(0.3, 0.3)])
    elif glyph == 'copy':  # two pages, one over the other
        rect(-0.85, -0.85, 0.35, 0.45)
        rect(-0.35, -0.35, 0.85, 0.9, fill=WHITE + (255,))
    elif glyph == 'export':  # a page with an arrow leaving it to the right
        line([p(0.1, -0.45), p(0.1, -0.85), p(-0.75, -0.85), p(-0.75, 0.85), p(0.1, 0.85), p(0.1, 0.45)])
        line([p(-0.4, 0), p(0.85, 0)]); line([p(0.5, -0.35), p(0.85, 0), p(0.5, 0.35)])
    elif glyph == 'save':  # an arrow down into a tray
        line([p(0, -0.9), p(0, 0.3)]); line([p(-0.4, -0.1), p(0, 0.3), p(0.4, -0.1)])
        line([p(-0.85, 0.2), p(-0.85, 0.8), p(0.85, 0.8), p(0.85, 0.2)])
    elif glyph == 'upload':  # an arrow up out of a tray
        line([p(0, 0.3), p(0, -0.9)]); line([p(-0.4, -0.5), p(0, -0.9), p(0.4, -0.5)])
        line([p(-0.85, 0.2), p(-0.85, 0.8), p(0.85, 0.8), p(0.85, 0.2)])
    elif glyph == 'print':
        rect(-0.85, -0.2, 0.85, 0.5); rect(-0.45, -0.8, 0.45, -0.2); rect(-0.45, 0.3, 0.45, 0.85, fill=WHITE + (255,))
    elif glyph == 'refresh':
        draw.arc((cx - 0.7 * r, cy - 0.7 * r, cx + 0.7 * r, cy + 0.7 * r), 40, 320, fill=colour, width=lw)
        line([p(0.55, -0.75), p(0.6, -0.3), p(0.15, -0.3)])
    elif glyph in ('rotleft', 'rotright'):  # a page and the turn arrow round it, the arrow's way as named
        rect(-0.3, -0.3, 0.3, 0.3, fill=colour)
        if glyph == 'rotright':
            draw.arc((cx - 0.8 * r, cy - 0.8 * r, cx + 0.8 * r, cy + 0.8 * r), 40, 320, fill=colour, width=lw)
            line([p(0.6, -0.95), p(0.65, -0.45), p(0.15, -0.45)])
        else:
            draw.arc((cx - 0.8 * r, cy - 0.8 * r, cx + 0.8 * r, cy + 0.8 * r), 220, 140, fill=colour, width=lw)
            line([p(-0.6, -0.95), p(-0.65, -0.45), p(-0.15, -0.45)])
    elif glyph == 'delete':
        rect(-0.55, -0.45, 0.55, 0.85); line([p(-0.8, -0.6), p(0.8, -0.6)]); line([p(-0.2, -0.8), p(0.2, -0.8)])
    elif glyph == 'write':
        line([p(-0.7, 0.7), p(0.6, -0.6)], int(lw * 1.8)); line([p(-0.85, 0.85), p(-0.6, 0.8)])
    elif glyph == 'pencil':  # a filled pencil leaning right, its tip at the lower left
        ux, uy = math.cos(-math.pi / 4), math.sin(-math.pi / 4)  # along the pencil
        vx, vy = -uy, ux  # across it
        half = 0.2

        def q(a, b):
            return p(a * ux + b * vx, a * uy + b * vy)
        draw.polygon([q(-0.45, -half), q(0.95, -half), q(0.95, half), q(-0.45, half)], fill=colour)
        draw.polygon([q(-0.55, -half), q(-0.55, half), q(-1.0, 0)], fill=colour)
    elif glyph == 'calendar':
        rect(-0.8, -0.6, 0.8, 0.8); line([p(-0.8, -0.2), p(0.8, -0.2)])
        line([p(-0.4, -0.85), p(-0.4, -0.45)]); line([p(0.4, -0.85), p(0.4, -0.45)])
    elif glyph == 'clock':
        ellipse(-0.85, -0.85, 0.85, 0.85); line([p(0, -0.55), p(0, 0), p(0.4, 0.25)])
    elif glyph == 'smile':
        ellipse(-0.85, -0.85, 0.85, 0.85)
        ellipse(-0.45, -0.4, -0.2, -0.15, fill=colour); ellipse(0.2, -0.4, 0.45, -0.15, fill=colour)
        draw.arc((cx - 0.5 * r, cy - 0.3 * r, cx + 0.5 * r, cy + 0.5 * r), 20, 160, fill=colour, width=lw)
    elif glyph == 'capture':  # a window inside the corners of a viewfinder
        for sx in (-1, 1):
            for sy in (-1, 1):
                line([p(sx * 0.95, sy * 0.45), p(sx * 0.95, sy * 0.9), p(sx * 0.5, sy * 0.9)])
        rect(-0.5, -0.4, 0.5, 0.4)
        rect(-0.5, -0.4, 0.5, -0.15, fill=colour)
    elif glyph == 'capturedrag':  # a dashed selection and the pointer that drags it
        for a, b, c, d in ((-0.9, -0.8, -0.5, -0.8), (-0.2, -0.8, 0.2, -0.8), (0.5, -0.8, 0.75, -0.8),
                           (-0.9, -0.8, -0.9, -0.4), (-0.9, -0.1, -0.9, 0.3), (-0.9, 0.6, -0.9, 0.75),
                           (-0.9, 0.75, -0.6, 0.75), (0.75, -0.8, 0.75, -0.55)):
            line([p(a, b), p(c, d)])
        draw.polygon([p(-0.15, -0.25), p(-0.15, 0.95), p(0.15, 0.65), p(0.4, 1.0), p(0.6, 0.88), p(0.35, 0.55),
                      p(0.75, 0.5)], fill=colour)
    elif glyph == 'picture':
        rect(-0.85, -0.65, 0.85, 0.65)
        draw.polygon([p(-0.7, 0.5), p(-0.2, -0.1), p(0.15, 0.25), p(0.35, 0.05), p(0.7, 0.5)], fill=colour)
        ellipse(0.25, -0.5, 0.55, -0.2, fill=colour)
    elif glyph == 'camera':
        rect(-0.85, -0.5, 0.35, 0.5); draw.polygon([p(0.35, 0), p(0.85, -0.45), p(0.85, 0.45)], fill=colour)
    elif glyph == 'home':
        line([p(-0.85, 0), p(0, -0.8), p(0.85, 0)]); rect(-0.55, 0, 0.55, 0.8)
    elif glyph == 'link':
        draw.rounded_rectangle((cx - 0.9 * r, cy - 0.3 * r, cx + 0.1 * r, cy + 0.3 * r), radius=0.3 * r,
                               outline=colour, width=lw)
        draw.rounded_rectangle((cx - 0.1 * r, cy - 0.3 * r, cx + 0.9 * r, cy + 0.3 * r), radius=0.3 * r,
                               outline=colour, width=lw)
    elif glyph == 'logout':
        rect(-0.8, -0.8, 0.2, 0.8); line([p(-0.2, 0), p(0.85, 0)]); line([p(0.5, -0.35), p(0.85, 0), p(0.5, 0.35)])
    elif glyph == 'more':
        for x in (-0.6, 0, 0.6):
            ellipse(x - 0.15, -0.15, x + 0.15, 0.15, fill=colour)
    elif glyph in ('zoomin', 'zoomout'):
        ellipse(-0.75, -0.75, 0.35, 0.35); line([p(0.2, 0.2), p(0.8, 0.8)], int(lw * 1.4))
        line([p(-0.45, -0.2), p(0.05, -0.2)])
        if glyph == 'zoomin':
            line([p(-0.2, -0.45), p(-0.2, 0.05)])
    elif glyph in ('bold', 'italic', 'underline', 'font', 'colour'):
        letter = {'bold': 'B', 'italic': 'I', 'underline': 'U', 'font': 'T', 'colour': 'A'}[glyph]
        f = font(int(s * 0.8), oblique=glyph == 'italic')
        draw.text((cx, cy - (0.15 * r if glyph in ('underline', 'colour') else 0)), letter, fill=colour, font=f,
                  anchor='mm')
        if glyph in ('underline', 'colour'):
            line([p(-0.6, 0.85), p(0.6, 0.85)], int(lw * (1.5 if glyph == 'colour' else 1)))
    elif glyph == 'sort':
        line([p(-0.5, -0.2), p(0, -0.7), p(0.5, -0.2)]); line([p(-0.5, 0.2), p(0, 0.7), p(0.5, 0.2)])
    elif glyph == 'app':
        draw.rounded_rectangle((x0 + w * 0.05, y0 + h * 0.05, x1 - w * 0.05, y1 - h * 0.05), radius=s * 0.2,
                               fill=ACCENT + (255,))
        draw.rounded_rectangle((cx - 0.6 * r, cy - 0.5 * r, cx + 0.6 * r, cy + 0.3 * r), radius=0.25 * r,
                               fill=WHITE + (255,))
        draw.polygon([p(-0.25, 0.3), p(-0.4, 0.7), p(0.1, 0.3)], fill=WHITE + (255,))
    elif glyph == 'remote':  # a screen with a pointer on it
        rect(-0.9, -0.8, 0.9, 0.45)
        line([p(0, 0.45), p(0, 0.75)]); line([p(-0.45, 0.8), p(0.45, 0.8)])
        draw.polygon([p(-0.25, -0.55), p(-0.25, 0.25), p(-0.05, 0.05), p(0.1, 0.3), p(0.25, 0.22), p(0.1, -0.02),
                      p(0.35, -0.05)], fill=colour)
    elif glyph == 'gather':  # four tiles: everything of the room at one look
        for a, b in ((-0.85, -0.85), (0.1, -0.85), (-0.85, 0.1), (0.1, 0.1)):
            rect(a, b, a + 0.75, b + 0.75, fill=colour)
    elif glyph == 'tobottom':  # down to the newest line
        line([p(0, -0.85), p(0, 0.4)]); line([p(-0.5, -0.1), p(0, 0.4), p(0.5, -0.1)])
        line([p(-0.8, 0.8), p(0.8, 0.8)], int(lw * 1.3))
    elif glyph == 'bookmark':  # the place one last read
        draw.polygon([p(-0.5, -0.9), p(0.5, -0.9), p(0.5, 0.9), p(0, 0.45), p(-0.5, 0.9)], fill=colour)
    elif glyph == 'join':  # an arrow going in at a door
        line([p(0.05, -0.85), p(0.85, -0.85), p(0.85, 0.85), p(0.05, 0.85)])
        line([p(-0.9, 0), p(0.4, 0)]); line([p(0.05, -0.35), p(0.4, 0), p(0.05, 0.35)])
    elif glyph == 'pin':  # a drawing pin: its head, collar, flat base and point
        draw.rounded_rectangle((cx - 0.35 * r, cy - 0.95 * r, cx + 0.35 * r, cy - 0.55 * r), radius=0.1 * r,
                               fill=colour)
        rect(-0.2, -0.6, 0.2, -0.05, fill=colour)
        draw.rounded_rectangle((cx - 0.7 * r, cy - 0.15 * r, cx + 0.7 * r, cy + 0.15 * r), radius=0.1 * r,
                               fill=colour)
        line([p(0, 0.1), p(0, 0.95)])
    elif glyph in ('adduser', 'removeuser', 'useronline'):  # a person with a sign beside
        ellipse(-0.65, -0.85, 0.05, -0.15, fill=colour)
        draw.pieslice((cx - 1.0 * r, cy, cx + 0.4 * r, cy + 1.6 * r), 180, 360, fill=colour)
        if glyph == 'useronline':
            ellipse(0.4, -0.75, 0.95, -0.2, fill=colour)
        else:
            line([p(0.35, -0.35), p(0.95, -0.35)], int(lw * 1.2))
            if glyph == 'adduser':
                line([p(0.65, -0.65), p(0.65, -0.05)], int(lw * 1.2))
    elif glyph == 'users':  # two people
        ellipse(0.0, -0.85, 0.6, -0.25, fill=colour)
        draw.pieslice((cx - 0.3 * r, cy - 0.15 * r, cx + 0.95 * r, cy + 1.2 * r), 180, 360, fill=colour)
        ellipse(-0.75, -0.55, -0.15, 0.05, fill=colour)
        draw.pieslice((cx - 1.05 * r, cy + 0.15 * r, cx + 0.15 * r, cy + 1.5 * r), 180, 360, fill=colour)
    elif glyph == 'preview':  # an eye
        steps = [k / 8.0 for k in range(-8, 9)]
        line([p(0.95 * t, -0.6 * (1 - t * t)) for t in steps])
        line([p(0.95 * t, 0.6 * (1 - t * t)) for t in steps])
        ellipse(-0.28, -0.28, 0.28, 0.28, fill=colour)
    elif glyph == 'cancel':  # a crossed circle
        ellipse(-0.85, -0.85, 0.85, 0.85)
        line([p(-0.35, -0.35), p(0.35, 0.35)]); line([p(-0.35, 0.35), p(0.35, -0.35)])
    elif glyph == 'fold':  # two chevrons up: fold away
        line([p(-0.6, -0.1), p(0, -0.65), p(0.6, -0.1)]); line([p(-0.6, 0.55), p(0, 0), p(0.6, 0.55)])
    else:  # 'dot'
        ellipse(-0.4, -0.4, 0.4, 0.4, fill=colour)


# ---- frame painters -----------------------------------------------------------------------
STATES4 = ('normal', 'hover', 'disabled', 'pressed')


def frame_states(entry):
    """The states of a four-frame strip in their order: states4's own, or the order
    its reader expects (frames=normal,pressed,disabled,hover)."""
    order = entry.get('frames')
    return tuple(order.split(',')) if order else STATES4


def draw_word(draw, label, W, H, colour):
    """A word alone, centred and as large as the frame lets it be; False without a font."""
    size = int(H * 0.62)
    face = label_font(size) if label else None
    while face is not None and size > 4 and draw.textlength(label, font=face) > W * 0.9:
        size -= SUPERSAMPLE
        face = label_font(size)
    if face is None:
        return False
    draw.text((W / 2, H / 2), label, fill=colour + (255,), font=face, anchor='mm')
    return True


def paint_glyph_frame(entry, state, width, height):
    image = canvas(width, height)
    draw = ImageDraw.Draw(image)
    fg = parse_colour(entry.get('fg'), GREY_TEXT)
    colour, back = state_colours(state, fg)
    W, H = width * SUPERSAMPLE, height * SUPERSAMPLE
    if back:
        draw.rounded_rectangle((0, 0, W - 1, H - 1), radius=min(W, H) * 0.2, fill=back)
    margin = min(W, H) * float(entry.get('margin', '0.22'))
    label = entry.get('label', '').replace('_', ' ')
    if entry.get('glyph') == 'text' and draw_word(draw, label, W, H, colour):
        return finish(image, width, height)
    face = label_font(int(H * 0.62)) if label else None
    if face is None and entry.get('place') == 'left':
        # An icon at the left end of a button whose caption is drawn by the client
        # and starts with blanks that leave the icon its room.
        side = H - 2 * margin
        draw_glyph(draw, entry.get('glyph', 'dot'), (margin * 0.6, margin, margin * 0.6 + side, H - margin),
                   colour + (255,))
        return finish(image, width, height)
    if face is None:
        box = (margin, margin, W - margin, H - margin)
        if entry.get('halo'):
            draw_haloed_glyph(image, entry.get('glyph', 'dot'), box, colour, parse_colour(entry.get('halo'), WHITE))
        else:
            draw_glyph(draw, entry.get('glyph', 'dot'), box, colour + (255,))
        return finish(image, width, height)
    # A glyph and its text side by side, centred together: a button whose picture says
    # what it does, with no caption of its own.
    text_width = draw.textlength(label, font=face)
    inset = H * 0.04
    glyph_size = H - 2 * inset
    gap = H * 0.05
    x = (W - glyph_size - gap - text_width) / 2
    draw_glyph(draw, entry.get('glyph', 'dot'), (x, inset, x + glyph_size, H - inset), colour + (255,))
    draw.text((x + glyph_size + gap, H / 2), label, fill=colour + (255,), font=face, anchor='lm')
    return finish(image, width, height)


def draw_haloed_glyph(image, glyph, box, colour, halo):
    """The glyph inside a one-pixel rim of the halo colour, for a picture that stands on
    light and on dark title bars alike: the glyph reads on the light ones, the rim on
    the dark ones."""
    layer = Image.new('RGBA', image.size, (0, 0, 0, 0))
    draw_glyph(ImageDraw.Draw(layer), glyph, box, colour + (255,))
    rim = layer.getchannel('A').filter(ImageFilter.MaxFilter(2 * SUPERSAMPLE + 1))
    image.alpha_composite(Image.merge('RGBA', [Image.new('L', image.size, c) for c in halo] + [rim]))
    image.alpha_composite(layer)


def paint_circle_frame(entry, state, width, height):
    image = canvas(width, height)
    draw = ImageDraw.Draw(image)
    W, H = width * SUPERSAMPLE, height * SUPERSAMPLE
    ring = {'normal': GREY_LINE, 'hover': ACCENT, 'disabled': (225, 225, 225), 'pressed': ACCENT_DARK}[state]
    fill = {'normal': WHITE, 'hover': ACCENT_LIGHT, 'disabled': GREY_FILL, 'pressed': (220, 230, 240)}[state]
    draw.ellipse((1, 1, W - 2, H - 2), fill=fill + (255,), outline=ring + (255,), width=SUPERSAMPLE)
    colour = GREY_DISABLED if state == 'disabled' else (ACCENT if state != 'normal' else GREY_TEXT)
    m = min(W, H) * 0.3
    draw_glyph(draw, entry.get('glyph', 'dot'), (m, m, W - m, H - m), colour + (255,))
    return finish(image, width, height)


def paint_button_frame(entry, state, width, height):
    image = canvas(width, height)
    draw = ImageDraw.Draw(image)
    W, H = width * SUPERSAMPLE, height * SUPERSAMPLE
    base = parse_colour(entry.get('bg'), ACCENT)
    # The states stay near the normal face's lightness, so a caption that reads on the
    # normal face (contrast 3:1 at least) reads on every state; the disabled face is
    # the normal one without its colour.
    fill = {'normal': base, 'hover': lighten(base, 0.08), 'disabled': greyed(base),
            'pressed': darken(base, 0.08)}[state]
    outline = darken(fill, 0.12) if max(base) > 200 else fill
    draw.rounded_rectangle((0, 0, W - 1, H - 1), radius=3 * SUPERSAMPLE, fill=fill + (255,),
                           outline=outline + (255,), width=SUPERSAMPLE)
    return finish(image, width, height)


def paint_check_frame(entry, checked, state, size):
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    S = size * SUPERSAMPLE
    radio = entry.get('shape') == 'radio'
    border = {'normal': (170, 170, 170), 'hover': ACCENT, 'disabled': (210, 210, 210), 'pressed': ACCENT_DARK}[state]
    fill = {'normal': WHITE, 'hover': ACCENT_LIGHT, 'disabled': GREY_FILL, 'pressed': (220, 230, 240)}[state]
    if checked and state != 'disabled':
        fill = ACCENT if state != 'pressed' else ACCENT_DARK
        border = fill
    box = (SUPERSAMPLE, SUPERSAMPLE, S - 1 - SUPERSAMPLE, S - 1 - SUPERSAMPLE)
    if radio:
        draw.ellipse(box, fill=fill + (255,), outline=border + (255,), width=SUPERSAMPLE)
        if checked:
            c = S / 2
            d = S * 0.18
            draw.ellipse((c - d, c - d, c + d, c + d), fill=(WHITE if state != 'disabled' else GREY_DISABLED) + (255,))
    else:
        draw.rounded_rectangle(box, radius=2 * SUPERSAMPLE, fill=fill + (255,), outline=border + (255,),
                               width=SUPERSAMPLE)
        if checked:
            draw_glyph(draw, 'check', (S * 0.2, S * 0.2, S * 0.8, S * 0.8),
                       (WHITE if state != 'disabled' else GREY_DISABLED) + (255,))
    return finish(image, size, size)


def paint_scrollbar(entry):
    cols, rows = (int(v) for v in entry.layout.split(':')[1].split('x'))
    cell_w, cell_h = entry.width // cols, entry.height // rows
    name = entry.name.lower()
    thumb = (200, 200, 200)
    track = (242, 242, 242, 255)
    arrow = (140, 140, 140)
    if 'black' in name:
        thumb, track, arrow = (90, 90, 90), (0, 0, 0, 40), (150, 150, 150)
    elif 'white' in name:
        thumb, track, arrow = (255, 255, 255), (255, 255, 255, 60), (255, 255, 255)
    elif 'yellow' in name:
        thumb, track, arrow = (230, 200, 90), (255, 248, 220, 255), (180, 150, 60)
    elif 'alpha' in name:
        track = (0, 0, 0, 0)
    sheet = Image.new('RGBA', (entry.width, entry.height), (0, 0, 0, 0))
    for row, state in enumerate(('normal', 'hover', 'pressed')[:rows]):
        t = thumb if state == 'normal' else (darken(thumb, 0.18) if state == 'hover' else ACCENT)
        for col in range(cols):
            cell = canvas(cell_w, cell_h)
            draw = ImageDraw.Draw(cell)
            W, H = cell_w * SUPERSAMPLE, cell_h * SUPERSAMPLE
            if col in (0, 1, 4, 5):
                m = W * 0.28
                glyph = {0: 'up', 1: 'down', 4: 'left', 5: 'right'}[col]
                draw_glyph(draw, glyph, (m, m, W - m, H - m),
                           (arrow if state == 'normal' else darken(arrow, 0.3)) + (255,))
            elif col in (3, 7):
                draw.rectangle((0, 0, W, H), fill=track)
            elif col == 6:
                # the horizontal bar's thumb: a rounded bar along the cell
                m = H * 0.25
                draw.rounded_rectangle((0, m, W, H - m), radius=H * 0.25, fill=t + (255,))
            else:
                # the thumb and its end pieces: a rounded bar across the cell
                m = W * 0.25
                draw.rounded_rectangle((m, 0 if col != 4 else m, W - m, H if col != 6 else H - m),
                                       radius=W * 0.25, fill=t + (255,))
            sheet.alpha_composite(finish(cell, cell_w, cell_h), (col * cell_w, row * cell_h))
    return [sheet]


def paint_tab(entry):
    W, H = entry.width * SUPERSAMPLE, entry.height * SUPERSAMPLE
    image = canvas(entry.width, entry.height)
    draw = ImageDraw.Draw(image)
    selected = 'selected' in entry.name
    over = 'over' in entry.name
    fill = WHITE if selected else (ACCENT_LIGHT if over else GREY_FILL)
    draw.rounded_rectangle((0, 0, W - 1, H + 4 * SUPERSAMPLE), radius=4 * SUPERSAMPLE, fill=fill + (255,),
                           outline=GREY_LINE + (255,), width=SUPERSAMPLE)
    if selected:
        draw.rectangle((2 * SUPERSAMPLE, 0, W - 2 * SUPERSAMPLE, 2 * SUPERSAMPLE), fill=ACCENT + (255,))
    # the close box sits in the right half
    q = W // 4
    box = (W - q * 0.75, H * 0.35, W - q * 0.25, H * 0.35 + q * 0.5)
    draw_glyph(draw, 'close', box, GREY_TEXT + (255,))
    return [finish(image, entry.width, entry.height)]


def paint_single(entry):
    shape = entry.get('shape', 'glyph')
    w, h = entry.width, entry.height
    fg = parse_colour(entry.get('fg'), GREY_TEXT)
    bg = parse_colour(entry.get('bg'), GREY_FILL)
    image = canvas(w, h)
    draw = ImageDraw.Draw(image)
    W, H = w * SUPERSAMPLE, h * SUPERSAMPLE
    if shape == 'fill':
        return Image.new('RGBA', (w, h), bg + (255,))
    if shape == 'vline':  # a one-pixel separator down the middle of a clear picture
        line = Image.new('RGBA', (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(line).line((w // 2, 2, w // 2, h - 3), fill=bg + (255,))
        return line
    if shape == 'bar':
        draw.rounded_rectangle((0, 0, W - 1, H - 1), radius=H / 2, fill=bg + (255,))
    elif shape == 'dot':
        draw.ellipse((SUPERSAMPLE, SUPERSAMPLE, W - SUPERSAMPLE, H - SUPERSAMPLE), fill=fg + (255,),
                     outline=WHITE + (255,), width=SUPERSAMPLE)
    elif shape == 'balloon':
        return paint_balloon(entry)
    elif shape == 'photo':
        draw.ellipse((0, 0, W - 1, H - 1), fill=(225, 230, 236, 255))
        m = min(W, H) * 0.2
        draw_glyph(draw, 'user', (m, m, W - m, H - m), (170, 180, 192, 255))
    elif shape == 'logo':
        r = min(W, H)
        draw.rounded_rectangle((0, 0, r - 1, r - 1), radius=r * 0.22, fill=ACCENT + (255,))
        draw_glyph(draw, 'chat', (r * 0.2, r * 0.22, r * 0.8, r * 0.8), WHITE + (255,))
        if W > r * 1.5:
            # An outlined word reads on a title bar of its own colour as on a light one.
            outline = parse_colour(entry.get('outline'), None)
            draw.text((r * 1.15, H / 2), 'Quorvex', fill=fg + (255,), font=font(int(H * 0.32)), anchor='lm',
                      stroke_width=SUPERSAMPLE if outline else 0,
                      stroke_fill=(outline + (255,)) if outline else None)
    elif shape == 'input':
        draw.rectangle((0, 0, W - 1, H - 1), fill=bg + (255,), outline=fg + (255,), width=SUPERSAMPLE)
        if entry.get('glyph'):
            m = H * 0.3
            draw_glyph(draw, entry.get('glyph'), (W - H + m, m, W - m, H - m), GREY_TEXT + (255,))
    elif shape == 'pill':
        outline = parse_colour(entry.get('fg'), None)
        draw.rounded_rectangle((0, 0, W - 1, H - 1), radius=H / 2, fill=bg + (255,),
                               outline=(outline + (255,)) if outline else None, width=SUPERSAMPLE)
    elif shape == 'tabface':
        return paint_tab_face(entry)
    elif shape == 'updatebg':
        return paint_update_background(entry)
    elif shape == 'float':
        return paint_floating_button(entry)
    elif shape == 'swatch' or shape == 'pattern':
        return None  # drawn per number by paint_series
    elif shape == 'spinner':
        return None
    elif entry.get('glyph') == 'text' and draw_word(draw, entry.get('label', '').replace('_', ' '), W, H, fg):
        pass
    else:
        m = min(W, H) * 0.12
        draw_glyph(draw, entry.get('glyph', 'dot'), (m, m, W - m, H - m), fg + (255,))
    return finish(image, w, h)


def paint_update_background(entry):
    """StartAgent's update window: a dark picture with the product's name, the
    progress bar's track (its bottom at y 75, from x 19, 442 wide) and the close box
    the window answers at x 456-473, y 10-25."""
    w, h = entry.width, entry.height
    bg = parse_colour(entry.get('bg'), (31, 42, 58))
    image = Image.new('RGBA', (w * SUPERSAMPLE, h * SUPERSAMPLE), bg + (255,))
    draw = ImageDraw.Draw(image)
    S = SUPERSAMPLE
    draw.text((19 * S, 38 * S), 'Quorvex', fill=WHITE + (255,), font=font(int(20 * S)), anchor='lm')
    draw.rounded_rectangle((19 * S, 69 * S, 461 * S - 1, 75 * S - 1), radius=3 * S, fill=(60, 74, 94, 255))
    draw_glyph(draw, 'close', (458 * S, 12 * S, 471 * S, 23 * S), (200, 208, 220, 255))
    return finish(image, w, h)


def paint_tab_face(entry):
    """The face of a plain tab strip's tab: clear, so the strip's own white and bottom
    line show, with an underline of fg along its bottom when fg is given (the selected
    tab). The strip cuts the picture into a left cap (first quarter), a middle quarter
    stretched to the caption and the right half, and draws the caption from three
    pixels before the cap's end to a third of the picture's width before the tab's
    end; the line is placed in the picture so that it runs exactly under the caption."""
    w, h = entry.width, entry.height
    image = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    if entry.get('fg'):
        left = w // 4 - 3
        right = w + w // 4 - 3 - w // 3
        ImageDraw.Draw(image).rectangle((left, h - 2, right - 1, h - 1), fill=parse_colour(entry.get('fg'), ACCENT) + (255,))
    return image


def paint_floating_button(entry):
    """A round button that floats over a list: an accent disc with a faint shadow and
    a white glyph, clear around it."""
    w, h = entry.width, entry.height
    S = SUPERSAMPLE
    image = canvas(w, h)
    draw = ImageDraw.Draw(image)
    W, H = w * S, h * S
    fill = parse_colour(entry.get('bg'), ACCENT)
    draw.ellipse((S, 2 * S, W - S, H), fill=(0, 0, 0, 40))
    draw.ellipse((S, S, W - S, H - 2 * S), fill=fill + (255,))
    m = W * 0.2
    draw_glyph(draw, entry.get('glyph', 'pencil'), (m, m - S / 2, W - m, H - m - S / 2), WHITE + (255,))
    return finish(image, w, h)


def paint_balloon(entry):
    """A speech bubble as the transcript slices it: 10-pixel corner pieces, a tail in
    the top 20 x 20 corner of its side, and one flat colour around the body sample at
    (12, 10). The body leaves the 10-pixel tail column on its side and a 2-pixel rim
    on the other sides, where the pieces meet the stretched samples."""
    w, h = entry.width, entry.height
    S = SUPERSAMPLE
    fill = parse_colour(entry.get('bg'), WHITE) + (255,)
    image = canvas(w, h)
    draw = ImageDraw.Draw(image)
    if entry.get('side', 'left') == 'right':
        draw.rounded_rectangle((2 * S, 1 * S, (w - 10) * S - 1, (h - 2) * S - 1), radius=8 * S, fill=fill)
        draw.polygon([((w - 16) * S, 1 * S), (w * S, 1 * S), ((w - 10) * S, 13 * S)], fill=fill)
    else:
        draw.rounded_rectangle((11 * S, 1 * S, (w - 2) * S - 1, (h - 2) * S - 1), radius=8 * S, fill=fill)
        draw.polygon([(1 * S, 1 * S), (17 * S, 1 * S), (11 * S, 13 * S)], fill=fill)
    return finish(image, w, h)


SWATCHES = [(255, 255, 255), (242, 242, 242), (255, 244, 214), (255, 232, 232), (232, 244, 232), (226, 238, 250),
            (240, 232, 250), (250, 240, 228), (220, 236, 236), (236, 236, 220), (204, 224, 244), (58, 118, 179),
            (90, 90, 90), (250, 220, 235), (214, 234, 210)]


def paint_numbered(entry, number):
    w, h = entry.width, entry.height
    colour = SWATCHES[(number - 1) % len(SWATCHES)]
    if entry.get('shape') == 'swatch':
        image = canvas(w, h)
        draw = ImageDraw.Draw(image)
        draw.rounded_rectangle((0, 0, w * SUPERSAMPLE - 1, h * SUPERSAMPLE - 1), radius=3 * SUPERSAMPLE,
                               fill=colour + (255,), outline=GREY_LINE + (255,), width=SUPERSAMPLE)
        return finish(image, w, h)
    # a light tile with one of a few repeating motifs
    image = Image.new('RGBA', (w, h), lighten(colour, 0.5) + (255,))
    draw = ImageDraw.Draw(image)
    ink = darken(lighten(colour, 0.5), 0.08) + (255,)
    motif = number % 5
    step = max(4, w // 4)
    for i in range(0, w + h, step):
        if motif == 0:
            draw.line((i, 0, i - h, h), fill=ink, width=1)
        elif motif == 1:
            draw.line((0, i, w, i), fill=ink, width=1)
        elif motif == 2:
            for j in range(0, h, step):
                draw.ellipse((i + 1, j + 1, i + 3, j + 3), fill=ink)
        elif motif == 3:
            draw.line((i, 0, i, h), fill=ink, width=1)
            draw.line((0, i, w, i), fill=ink, width=1)
        else:
            draw.line((i, 0, i + h, h), fill=ink, width=1)
    return image


def spinner_frames(entry, count):
    frames = []
    fg = parse_colour(entry.get('fg'), ACCENT)
    w, h = entry.width, entry.height
    for k in range(count):
        image = canvas(w, h)
        draw = ImageDraw.Draw(image)
        W, H = w * SUPERSAMPLE, h * SUPERSAMPLE
        cx, cy, r = W / 2, H / 2, min(W, H) * 0.36
        dot = min(W, H) * 0.09
        for i in range(count):
            a = 2 * math.pi * i / count - math.pi / 2
            fade = ((i - k) % count) / count
            colour = lighten(fg, 0.75 * fade) if fg != WHITE else fg
            alpha = 255 if fg != WHITE else int(255 * (1 - 0.7 * fade))
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            draw.ellipse((x - dot, y - dot, x + dot, y + dot), fill=colour + (alpha,))
        frames.append(finish(image, w, h))
    return frames


# ---- writers ------------------------------------------------------------------------
def strip(frames):
    width = sum(f.width for f in frames)
    sheet = Image.new('RGBA', (width, frames[0].height), (0, 0, 0, 0))
    x = 0
    for f in frames:
        sheet.alpha_composite(f, (x, 0))
        x += f.width
    return sheet


def to_gif_frame(frame):
    """A palette frame with index 255 transparent where the frame is mostly clear."""
    rgb = Image.new('RGB', frame.size, (255, 255, 255))
    rgb.paste(frame, mask=frame.split()[3])
    paletted = rgb.quantize(colors=255, method=Image.MEDIANCUT)
    palette = (paletted.getpalette() or [])[:255 * 3]
    palette += [0] * (255 * 3 - len(palette)) + [255, 0, 255]
    paletted.putpalette(palette)
    clear = frame.split()[3].point(lambda a: 255 if a < 128 else 0)
    paletted.paste(255, mask=clear)
    return paletted


def save_gif(frames, path, delay_ms=100):
    paletted = [to_gif_frame(f) for f in frames]
    paletted[0].save(path, save_all=True, append_images=paletted[1:], duration=delay_ms, loop=0,
                     transparency=255, disposal=2, optimize=False)


def output_path(root, name):
    path = os.path.normpath(os.path.join(root, name.replace('\\', '/')))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def render(entry, name, number=None):
    """The images to write for one name: [image] or several GIF frames."""
    layout = entry.layout
    if number is not None:
        return [paint_numbered(entry, number)]
    if layout == 'states4':
        fw = entry.width // 4
        painter = {'button': paint_button_frame, 'circle': paint_circle_frame}.get(entry.get('shape'),
                                                                                  paint_glyph_frame)
        return [strip([painter(entry, s, fw, entry.height) for s in frame_states(entry)])]
    if layout == 'frames8':
        size = entry.width // 8
        return [strip([paint_check_frame(entry, checked, s, size) for checked in (False, True) for s in STATES4])]
    if layout.startswith('grid:'):
        return paint_scrollbar(entry)
    if layout == 'quarters':
        return paint_tab(entry)
    if layout.startswith('anim:'):
        return spinner_frames(entry, int(layout.split(':')[1]))
    return [paint_single(entry)]


def keyed(image, key):
    """The picture made opaque, its clear pixels in the colour key (a window that keys
    that colour out shows through there)."""
    flat = Image.new('RGBA', image.size, key + (255,))
    opaque = image.convert('RGBA')
    mask = opaque.getchannel('A').point(lambda a: 255 if a >= 128 else 0)
    flat.paste(opaque, (0, 0), mask)
    solid = flat.copy()
    solid.putalpha(255)
    return solid


def write_entry(entry, root):
    names = expand_series(entry)
    for index, name in enumerate(names):
        number = None
        if 'range' in entry.attrs:
            number = int(entry.attrs['range'].split('-')[0]) + index
        images = render(entry, name, number)
        if 'key' in entry.attrs:
            images = [keyed(image, parse_colour(entry.get('key'), (250, 0, 250))) for image in images]
        path = output_path(root, name)
        if entry.layout.startswith('anim:'):
            save_gif(images, path)
        elif entry.layout.startswith('ico:'):
            sizes = [(int(s), int(s)) for s in entry.layout.split(':')[1].split(',')]
            # Each size as a bitmap rather than an embedded PNG: the client's icon
            # reader decodes a bitmap itself, where an embedded PNG goes through
            # Qt's general image reader, which loads every image plug-in at start-up.
            images[0].save(path, format='ICO', sizes=sizes, bitmap_format='bmp')
        elif path.lower().endswith('.gif'):
            save_gif(images, path)
        else:
            images[0].save(path, format='PNG', optimize=False)
    return len(names)


# ---- emoticons -------------------------------------------------------------------------
FACE_COLOURS = [(255, 214, 90), (255, 196, 120), (170, 210, 250), (250, 170, 190), (180, 225, 170)]


def paint_face(expression, size, phase=0.0, colour=(255, 214, 90)):
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    S = size * SUPERSAMPLE
    c = S / 2
    r = S * 0.44
    bounce = math.sin(phase * 2 * math.pi) * S * 0.03
    cy = c + bounce
    draw.ellipse((c - r, cy - r, c + r, cy + r), fill=colour + (255,), outline=darken(colour, 0.3) + (255,),
                 width=SUPERSAMPLE * 2)
    ink = (70, 60, 50, 255)
    eye = S * 0.05
    ey = cy - r * 0.25
    blink = expression == 'wink' or (expression == 'blink' and phase > 0.5)
    for side in (-1, 1):
        ex = c + side * r * 0.38
        if blink and side == 1:
            draw.line((ex - eye * 1.5, ey, ex + eye * 1.5, ey), fill=ink, width=SUPERSAMPLE * 2)
        elif expression in ('laugh', 'happy'):
            draw.arc((ex - eye * 1.8, ey - eye, ex + eye * 1.8, ey + eye * 2), 200, 340, fill=ink,
                     width=SUPERSAMPLE * 2)
        else:
            draw.ellipse((ex - eye, ey - eye, ex + eye, ey + eye), fill=ink)
    my = cy + r * 0.3
    mw = r * 0.5
    if expression in ('smile', 'wink', 'blink', 'happy', 'wave'):
        draw.arc((c - mw, my - mw * 0.8, c + mw, my + mw * 0.4), 20, 160, fill=ink, width=SUPERSAMPLE * 2)
    elif expression in ('laugh', 'cheer'):
        draw.chord((c - mw, my - mw * 0.5, c + mw, my + mw * 0.7), 0, 180, fill=(180, 60, 60, 255))
    elif expression in ('sad', 'cry'):
        draw.arc((c - mw, my, c + mw, my + mw), 200, 340, fill=ink, width=SUPERSAMPLE * 2)
        if expression == 'cry':
            t = (phase * S * 0.2)
            draw.ellipse((c - r * 0.45, ey + eye * 2 + t, c - r * 0.3, ey + eye * 4 + t), fill=(90, 150, 230, 255))
    elif expression in ('surprise', 'shock'):
        o = mw * (0.35 + 0.15 * math.sin(phase * 2 * math.pi))
        draw.ellipse((c - o, my - o * 0.6, c + o, my + o), fill=ink)
    elif expression == 'angry':
        draw.line((c - mw * 0.7, my + mw * 0.2, c + mw * 0.7, my + mw * 0.2), fill=ink, width=SUPERSAMPLE * 2)
        for side in (-1, 1):
            ex = c + side * r * 0.38
            draw.line((ex - side * eye * 2, ey - eye * 3, ex + side * eye * 1.5, ey - eye * 1.5), fill=ink,
                      width=SUPERSAMPLE * 2)
    elif expression == 'love':
        for side in (-1, 1):
            ex = c + side * r * 0.38
            draw.polygon([(ex - eye * 1.6, ey - eye * 0.5), (ex, ey + eye * 1.8), (ex + eye * 1.6, ey - eye * 0.5),
                          (ex, ey - eye * 0.4)], fill=(220, 60, 90, 255))
        draw.arc((c - mw, my - mw * 0.8, c + mw, my + mw * 0.4), 20, 160, fill=ink, width=SUPERSAMPLE * 2)
    elif expression in ('sleep', 'tired'):
        draw.line((c - mw * 0.4, my + mw * 0.2, c + mw * 0.4, my + mw * 0.2), fill=ink, width=SUPERSAMPLE * 2)
        if expression == 'sleep':
            z = font(int(S * 0.22))
            draw.text((c + r * 0.55, cy - r * 0.9 - phase * S * 0.08), 'z', fill=(90, 110, 160, 255), font=z)
    elif expression == 'cool':
        draw.rectangle((c - r * 0.7, ey - eye * 1.5, c + r * 0.7, ey + eye * 1.5), fill=(40, 40, 40, 255))
        draw.arc((c - mw, my - mw * 0.8, c + mw, my + mw * 0.4), 20, 160, fill=ink, width=SUPERSAMPLE * 2)
    else:  # 'plain'
        draw.line((c - mw * 0.6, my + mw * 0.1, c + mw * 0.6, my + mw * 0.1), fill=ink, width=SUPERSAMPLE * 2)
    if expression in ('wave', 'cheer'):
        hx = c + r * (0.95 + 0.08 * math.sin(phase * 2 * math.pi))
        draw.ellipse((hx - S * 0.08, cy - S * 0.05, hx + S * 0.08, cy + S * 0.11), fill=colour + (255,),
                     outline=darken(colour, 0.3) + (255,), width=SUPERSAMPLE)
    return finish(image, size, size)


def read_emoticons(path):
    groups = []  # (group, [(name, expression, frames, colour index)])
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            if line.startswith('[') and line.endswith(']'):
                groups.append((line[1:-1], []))
                continue
            parts = line.split()
            name, expression = parts[0], parts[1]
            frames = int(parts[2]) if len(parts) > 2 else 1
            colour = int(parts[3]) if len(parts) > 3 else 0
            groups[-1][1].append((name, expression, frames, colour))
    return groups


def write_emoticons(description, root, size=48):
    os.makedirs(root, exist_ok=True)
    groups = read_emoticons(description)
    lines = ['[GROUP]', 'LIST=' + '/'.join(g for g, _ in groups), '']
    count = 0
    for group, faces in groups:
        lines += ['[%s]' % group, 'LIST=' + '/'.join(n for n, _, _, _ in faces), '']
        for name, expression, frames, colour in faces:
            tint = FACE_COLOURS[colour % len(FACE_COLOURS)]
            if frames > 1:
                images = [paint_face(expression, size, k / frames, tint) for k in range(frames)]
                save_gif(images, os.path.join(root, name + '.gif'), delay_ms=150)
            else:
                paint_face(expression, size, 0.0, tint).save(os.path.join(root, name + '.png'))
            count += 1
    # The client reads the index as UTF-16 with a byte-order mark or as ANSI; UTF-8 with
    # a BOM is read as UTF-8 by our profile reader.
    with open(os.path.join(root, 'emoticon.ini'), 'w', encoding='utf-8-sig', newline='\r\n') as f:
        f.write('\n'.join(lines))
    return count


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Draws the default skin and emoticons.')
    parser.add_argument('--skin-out', required=True)
    parser.add_argument('--emoticon-out')
    parser.add_argument('--description', default=os.path.join(here, 'skin.txt'))
    parser.add_argument('--emoticons', default=os.path.join(here, 'emoticons.txt'))
    args = parser.parse_args()
    os.makedirs(args.skin_out, exist_ok=True)
    images = sum(write_entry(e, args.skin_out) for e in read_description(args.description))
    faces = write_emoticons(args.emoticons, args.emoticon_out) if args.emoticon_out else 0
    print('skingen: %d skin images, %d emoticons' % (images, faces))


if __name__ == '__main__':
    main()
