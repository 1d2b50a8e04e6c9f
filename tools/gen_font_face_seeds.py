#!/usr/bin/python3
"""Writes the seed fonts of the font face fuzz target: small whole fonts that
open, so fuzzing starts inside the font reader rather than at its door.

    /usr/bin/python3 tools/gen_font_face_seeds.py tests/fuzz/corpus/font_face

seed_truetype_kerned: a TrueType subset of DejaVu Sans (quadratic outlines,
  a Unicode map) with a kern table of two pairs;
seed_cff_outlines: the same glyphs as an OpenType font of cubic outlines,
  with an OS/2 table of a sans-serif family class;
seed_symbol_map: a TrueType font whose only map is the symbol map, its
  characters in the private area at 0xF000.

Made by tools/pdf_sample_fonts.py (fontTools, Debian: python3-fonttools);
the fonts are called "ZnSample" as the DejaVu licence asks of changed fonts.
"""
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.ttLib import TTFont, newTable  # noqa: E402
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0  # noqa: E402

import pdf_sample_fonts  # noqa: E402


def _saved(font):
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def _add_kern(font, pairs):
    subtable = KernTable_format_0()
    subtable.version, subtable.coverage, subtable.format = 0, 1, 0
    subtable.kernTable = pairs
    kern = newTable("kern")
    kern.version = 0
    kern.kernTables = [subtable]
    font["kern"] = kern


def truetype_kerned():
    data, _ = pdf_sample_fonts.truetype_program()
    font = TTFont(io.BytesIO(data), recalcTimestamp=False)
    # Hinting programs and layout tables are for the engine alone: left out.
    for tag in ("fpgm", "prep", "cvt ", "gasp", "GDEF", "GPOS", "GSUB", "MATH", "FFTM"):
        if tag in font:
            del font[tag]
    _add_kern(font, {("A", "o"): -80, ("H", "e"): 12})
    return _saved(font)


def cff_outlines():
    fb = pdf_sample_fonts.cff_font_builder()
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": pdf_sample_fonts.NAME, "styleName": "Regular"})
    fb.setupOS2(sFamilyClass=8 << 8, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    return _saved(fb.font)


def symbol_map():
    font = TTFont(io.BytesIO(truetype_kerned()), recalcTimestamp=False)
    del font["kern"]
    cmap = font["cmap"]
    unicode_map = font.getBestCmap()
    cmap.tables = [t for t in cmap.tables if t.platformID == 3][:1]
    table = cmap.tables[0]
    table.platEncID = 0
    table.cmap = {0xF000 + code: name for code, name in unicode_map.items() if code < 0x100}
    font["OS/2"].panose.bFamilyType = 5
    return _saved(font)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in (("seed_truetype_kerned", truetype_kerned), ("seed_cff_outlines", cff_outlines),
                       ("seed_symbol_map", symbol_map)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
