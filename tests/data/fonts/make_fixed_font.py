#!/usr/bin/python3
"""Writes QvFixedTest.ttf: a font whose metrics are whole pixels at the sizes the
drawing tests use, so that text extents, line breaks and ellipses are the same on
every machine.

Units per em 1000; ascent 1000 and descent 250, so the cell height (what a positive
LOGFONT height asks for) is 1.25 em. Every Latin character is 0.5 em wide, every
Hangul syllable and jamo 1 em. Glyphs are plain boxes. Run with Debian's
python3-fonttools:  /usr/bin/python3 make_fixed_font.py
"""
import os
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0)); pen.lineTo((x0, y1)); pen.lineTo((x1, y1)); pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def empty():
    return TTGlyphPen(None).glyph()


NAME = "QvFixedTest"
glyph_order = [".notdef", "space", "narrow", "wide"]
glyphs = {".notdef": box(50, 0, 450, 700), "space": empty(), "narrow": box(100, 0, 400, 700),
          "wide": box(100, -100, 900, 800)}
metrics = {".notdef": (500, 50), "space": (500, 0), "narrow": (500, 100), "wide": (1000, 100)}

cmap = {0x20: "space", 0xA0: "space", 0x3000: "space"}
for cp in list(range(0x21, 0x7F)) + list(range(0xA1, 0x180)) + [0x2026, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D]:
    cmap[cp] = "narrow"
for cp in list(range(0xAC00, 0xD7A4)) + list(range(0x3131, 0x318F)) + list(range(0x1100, 0x1200)) + list(range(0x3001, 0x3040)):
    cmap[cp] = "wide"

fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(glyph_order)
fb.setupCharacterMap(cmap)
fb.setupGlyf(glyphs)
fb.setupHorizontalMetrics(metrics)
fb.setupHorizontalHeader(ascent=1000, descent=-250, lineGap=0)
fb.setupNameTable({"familyName": NAME, "styleName": "Regular"})
fb.setupOS2(version=4, sTypoAscender=1000, sTypoDescender=-250, sTypoLineGap=0, usWinAscent=1000, usWinDescent=250,
            fsSelection=0x40 | 0x80, achVendID="QVTS", xAvgCharWidth=500,
            ulUnicodeRange1=0x1 | 0x2, ulUnicodeRange2=1 << (56 - 32), ulCodePageRange1=1 | (1 << 19))
fb.setupPost(isFixedPitch=0)
fb.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), NAME + ".ttf"))
