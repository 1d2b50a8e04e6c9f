#!/usr/bin/env python3
"""Writes the small sample metafiles that seed the EMF and WMF fuzz targets
(tests/fuzz/corpus/emf_file and wmf_file): each file exercises a group of
records the decoder reads, and a few are damaged on purpose.

Run from the repository root: python3 tools/gen_metafile_samples.py
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def rec(kind, *fields, tail=b""):
    body = struct.pack("<%dI" % len(fields), *(f & 0xFFFFFFFF for f in fields)) + tail
    body += b"\0" * (-len(body) % 4)
    return struct.pack("<II", kind, 8 + len(body)) + body


def poly16(kind, points):
    tail = b"".join(struct.pack("<hh", x, y) for x, y in points)
    return rec(kind, 0, 0, 0, 0, len(points), tail=tail)


def emf(records, bounds=(0, 0, 100, 100), dpi=96, handles=4, mm=254):
    body = b"".join(records) + rec(14, 0, 16, 20)
    header = struct.pack("<II4i4iIIIIHHIII2i2i3I", 1, 100, *bounds, 0, 0, 0, 0, 0x464D4520, 0x10000,
                         100 + len(body), len(records) + 2, handles, 0, 0, 0, 0, dpi * 10, dpi * 10, mm, mm, 0, 0, 0)
    return header + body


def dib24(width, height):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 0, 0, 0, 0)
    stride = (width * 3 + 3) // 4 * 4
    bits = b"".join(b"".join(bytes((x * 40, y * 60, 200)) for x in range(width)) + b"\0" * (stride - width * 3)
                    for y in range(height))
    return info, bits


def emf_samples():
    pen = rec(38, 1, 1, 3, 0, 0x0000FF)
    brush = rec(39, 2, 0, 0x00FF00, 0)
    shapes = [pen, rec(37, 1), brush, rec(37, 2), poly16(86, [(0, 0), (50, 0), (25, 40)]),
              rec(43, 10, 10, 60, 40), rec(42, 0, 0, 80, 60), rec(44, 0, 0, 80, 60, 10, 10),
              rec(45, 0, 0, 80, 80, 80, 40, 40, 0), rec(46, 0, 0, 80, 80, 80, 40, 40, 0),
              rec(47, 0, 0, 80, 80, 80, 40, 40, 0), rec(57, 2), rec(45, 0, 0, 80, 80, 80, 40, 40, 0)]
    lines = [rec(27, 0, 0), poly16(87, [(0, 0), (30, 10), (60, 0)]), rec(54, 90, 90),
             poly16(88, [(10, 10), (20, 20), (30, 10)]), poly16(85, [(0, 0), (10, 40), (50, 40), (60, 0)]),
             rec(7, 0, 0, 0, 0, 2, 5, 2, 3, 0, 0, 10, 0, 0, 10, 10, 10, 20, 20),
             rec(8, 0, 0, 0, 0, 2, 7, 3, 4, 0, 0, 10, 0, 0, 10, 20, 20, 30, 20, 30, 30, 20, 30)]
    mapping = [rec(17, 8), rec(9, 1000, 1000), rec(11, 100, -100), rec(12, 0, 100), rec(10, 5, 5),
               rec(33), rec(37, 0x80000001), poly16(86, [(0, 0), (500, 0), (500, 500)]), rec(34, -1),
               rec(17, 2), poly16(87, [(0, 0), (254, 254)])]
    paths = [rec(59), rec(27, 0, 0), rec(54, 50, 0), poly16(89, [(50, 50), (0, 50)]), rec(61), rec(60),
             rec(63, 0, 0, 0, 0), rec(67, 5), rec(62, 0, 0, 0, 0), rec(64, 0, 0, 0, 0), rec(59), rec(68)]
    info, bits = dib24(4, 3)
    bitmap = [rec(81, 0, 0, 0, 0, 10, 10, 0, 0, 4, 3, 80, len(info), 80 + len(info), len(bits), 0, 0xCC0020, 40, 30,
                  tail=info + bits)]
    damaged = emf(shapes)[:-30]
    bad_count = emf([rec(4, 0, 0, 0, 0, 1000, 1, 2)])
    # Pens as current writers make them: extended geometric pens (solid,
    # dashed, hollow and pattern brushes) and plain pens with cap and join bits.
    styled_pens = [rec(95, 1, 0, 0, 0, 0, 0x12200, 30, 0, 0x0000C8, 0, 0), rec(37, 1),
                   poly16(87, [(10, 20), (60, 20), (60, 70)]),
                   rec(95, 2, 0, 0, 0, 0, 0x10001, 10, 2, 0x00FF00, 3, 0), rec(37, 2), rec(54, 90, 90),
                   rec(95, 3, 0, 0, 0, 0, 0x10000, 10, 1, 0, 0, 0), rec(37, 3), rec(54, 10, 90),
                   rec(95, 1, 0, 0, 0, 0, 0x10000, 10, 5, 0, 0, 0), rec(37, 1), rec(54, 50, 50),
                   rec(38, 2, 0x1200, 4, 0, 0xFF0000), rec(37, 2), poly16(86, [(0, 0), (50, 0), (25, 40)])]
    # 32-bit pixels whose red mask takes every bit.
    wide = struct.pack("<IiiHHIIiiII", 40, 3, 3, 1, 32, 3, 0, 0, 0, 0, 0) + struct.pack("<3I", 0xFFFFFFFF, 0, 0)
    wide_bits = struct.pack("<9I", *([0xFFFFFFFF] * 3 + [0x80000000] * 6))
    wide_masks = [rec(81, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 80, len(wide), 80 + len(wide), len(wide_bits), 0, 0xCC0020,
                      30, 30, tail=wide + wide_bits)]
    return {"shapes.emf": emf(shapes), "lines.emf": emf(lines), "mapping.emf": emf(mapping),
            "paths.emf": emf(paths), "bitmap.emf": emf(bitmap), "truncated.emf": damaged,
            "bad_count.emf": bad_count, "no_millimetres.emf": emf(lines, mm=0),
            "styled_pens.emf": emf(styled_pens), "wide_masks.emf": emf(wide_masks)}


def wrec(function, *words, tail=b""):
    body = struct.pack("<%dH" % len(words), *(w & 0xFFFF for w in words)) + tail
    body += b"\0" * (len(body) % 2)
    return struct.pack("<IH", 3 + len(body) // 2, function) + body


def wmf(records, placeable=(0, 0, 1000, 500, 1000), objects=4):
    body = b"".join(records) + wrec(0)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(body) // 2, objects, 0, 0)
    if placeable is None:
        return header + body
    l, t, r, b, inch = placeable
    words = struct.unpack("<10H", struct.pack("<IH4hHI", 0x9AC6CDD7, 0, l, t, r, b, inch, 0))
    checksum = 0
    for w in words:
        checksum ^= w
    return struct.pack("<IH4hHIH", 0x9AC6CDD7, 0, l, t, r, b, inch, 0, checksum) + header + body


def colour(value):
    return struct.unpack("<hh", struct.pack("<I", value))


def wmf_samples():
    pen = wrec(0x02FA, 0, 5, 0, *colour(0x0000FF))
    brush = wrec(0x02FC, 0, *colour(0x00FF00), 0)
    shapes = [pen, wrec(0x012D, 0), brush, wrec(0x012D, 1), wrec(0x041B, 400, 600, 100, 100),
              wrec(0x0418, 500, 900, 0, 500), wrec(0x061C, 50, 50, 480, 980, 20, 20),
              wrec(0x0817, 0, 500, 250, 1000, 500, 1000, 0, 500), wrec(0x081A, 0, 500, 250, 1000, 500, 1000, 0, 500),
              wrec(0x0830, 0, 500, 250, 1000, 500, 1000, 0, 500), wrec(0x01F0, 0), pen, wrec(0x012D, 0)]
    lines = [wrec(0x0103, 8), wrec(0x020B, 0, 0), wrec(0x020C, 100, 200), wrec(0x0214, 0, 0), wrec(0x0213, 50, 100),
             wrec(0x0325, 3, 0, 0, 100, 50, 200, 0), wrec(0x0324, 3, 0, 0, 100, 50, 200, 0),
             wrec(0x0538, 2, 3, 3, 0, 0, 10, 0, 10, 10, 20, 20, 30, 20, 30, 30), wrec(0x001E), wrec(0x0127, -1)]
    info, bits = dib24(4, 3)
    bitmap = [wrec(0x0F43, 0x20, 0xCC, 0, 3, 4, 0, 0, 30, 40, 10, 10, tail=info + bits)]
    capped_pen = [wrec(0x02FA, 0x1200, 20, 0, *colour(0x0000FF)), wrec(0x012D, 0),
                  wrec(0x0325, 3, 100, 100, 900, 100, 900, 400)]
    return {"shapes.wmf": wmf(shapes), "lines.wmf": wmf(lines, placeable=None), "bitmap.wmf": wmf(bitmap),
            "truncated.wmf": wmf(shapes)[:-9], "bad_count.wmf": wmf([wrec(0x0325, 1000, 0, 0)]),
            "capped_pen.wmf": wmf(capped_pen)}


def write(folder, samples):
    path = os.path.join(ROOT, "tests", "fuzz", "corpus", folder)
    os.makedirs(path, exist_ok=True)
    for name, data in samples.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("emf_file", emf_samples())
    write("wmf_file", wmf_samples())
