#!/usr/bin/env python3
"""Writes the seed files of the clip-art reader's fuzz target into
tests/fuzz/corpus/clip_art_file/: a filled square beside an outlined curve,
and a body holding fewer paths than its header announces."""
import os
import struct
import sys
import zlib

FACTOR = 327.675


def record(points, types, fill, pen, width, fill_mode=0):
    words = [min(65535, max(0, round(v * FACTOR))) for p in points for v in p]
    xs, ys = words[0::2], words[1::2]

    def deltas(values, modulo):
        return [values[0]] + [(b - a) % modulo for a, b in zip(values, values[1:])]
    out = struct.pack('<IBIIfi', 0x2B549F7A, fill_mode, fill, pen, width, len(points))
    out += bytes(deltas(types, 256))
    out += struct.pack('<%dH' % len(xs), *deltas(xs, 65536))
    out += struct.pack('<%dH' % len(ys), *deltas(ys, 65536))
    return out + struct.pack('<i', 0)


def clip_file(records, count):
    return struct.pack('<IIIi4f', 0x3A42942C, 0, 0, count, 0, 0, 60, 40) + zlib.compress(b''.join(records))


def main(folder):
    os.makedirs(folder, exist_ok=True)
    square = record([(0, 0), (20, 0), (20, 20), (0, 20)], [0, 1, 1, 0x81], 0x10FF8000, 0x80000000, 0)
    curve = record([(30, 10), (35, 30), (45, 30), (50, 10)], [0, 3, 3, 3], 0x80000000, 0x100000FF, 0.5, 1)
    with open(os.path.join(folder, 'square_and_curve.zclip'), 'wb') as f:
        f.write(clip_file([square, curve], 2))
    with open(os.path.join(folder, 'fewer_than_announced.zclip'), 'wb') as f:
        f.write(clip_file([square, curve, square], 5))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'tests/fuzz/corpus/clip_art_file')
