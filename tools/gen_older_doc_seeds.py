#!/usr/bin/env python3
"""Writes the seed files of the older-version file reader's fuzz target into
tests/fuzz/corpus/older_doc/: a document, a page file and an objects file
holding one thing of every kind. The first byte of each seed picks the file
kind (0 document, 1 page, 2 objects), the rest is the file."""
import os
import struct
import sys


def u8(v): return struct.pack('<B', v)
def u16(v): return struct.pack('<H', v & 0xFFFF)
def u32(v): return struct.pack('<I', v)
def single(v): return struct.pack('<f', v)


def head(tag): return u16(tag) + u32(4) + bytes(4)


def font_table(faces):
    out = u16(5) + u16(len(faces))
    for n, face in enumerate(faces, 1):
        name = face.encode('latin-1')
        out += u8(len(name)) + name + bytes(31 - len(name)) + u8(0) + u8(n) + u8(0)
    return out


def page_info(w, h, extended=True):
    return single(w) + single(h) + u8(0) + bytes(160 if extended else 80) + u16(0) + u16(0)


def header(groups=(), group_no=0, color=0x0000FF, outline=0, color_mode=0):
    placement = b''.join(single(v) for v in (0, 0, 0.1, 5, 5, 1, 1, 20, 10)) + bytes(7)
    out = u32(color) + u16(color_mode) + u16(group_no) + bytes(16) + bytes(5) + u8(outline) + placement + bytes(4)
    return out + u16(len(groups)) + b''.join(u16(g) for g in groups)


def points(pts): return u16(len(pts)) + b''.join(single(x) + single(y) + u16(k) + u8(0) for x, y, k in pts)


def chars(text, spaces='', tabs=''):
    """Characters of font 1, sized in 1/2048 units; a paragraph mark carries
    the line factor 1.2. In a text box the characters of Spaces and Tabs
    carry the space and tab flags."""
    return u16(len(text)) + b''.join(
        u16(ord(c)) + u16(1) + u16(0) + u32(0) + bytes(6) +
        b''.join(single(v) for v in (5 / 2048, 10 / 2048, 0, 0, 0, 1.2 if c == '\r' else 0)) +
        bytes(3) + u8(c in spaces) + u8(c in tabs) for c in text)


def text_data(box_width, box_mode, tabs=()):
    tab_values = list(tabs) + [0] * (7 - len(tabs))
    return (single(100) + single(1.5) + single(box_width) + u16(0) + b''.join(single(v) for v in tab_values) +
            u8(box_mode) + bytes(22))


CURVE = [(0, 0, 1), (10, 0, 2), (10, 10, 3), (0, 10, 3), (0, 5, 2)]


def curve_list(count):
    return u16(count) + b''.join(u16(105) + header() + u8(1) + u8(0) + points(CURVE) for _ in range(count))


def things():
    t = b''
    t += u16(100) + header() + b''.join(single(v) for v in (0, -2, 6, -2, 6, 4, 10, 0))
    t += u16(101) + header(outline=1) + single(0.2) + single(0.5)
    t += u16(102) + header() + u8(0)
    t += u16(103) + header()
    t += u16(104) + header((5, 7), 3) + single(0.5) + single(3) + single(0.4)
    t += u16(105) + header((), 3) + u8(1) + u8(0) + points(CURVE)
    t += u16(106) + header() + bytes(2)
    t += u16(107) + header() + bytes(4)
    t += u16(108) + header() + single(0.4) + single(0.1) + u16(5) + u16(0)
    t += u16(109) + header() + text_data(0, 0) + chars('\rHi\rthere')
    t += u16(109) + header() + text_data(50, 1, (0.25, 0.5)) + chars('\ra_b-c', spaces='_', tabs='-')
    t += u16(110) + header() + b''.join(single(v) for v in (1, 2, 3, 4, 5)) + u8(1) + curve_list(1)
    t += u16(111) + header(color_mode=-1) + b''.join(single(v) for v in (1, 2, 3)) + curve_list(1)
    t += u16(112) + header() + b''.join(single(v) for v in (1, 2, 3, 4)) + curve_list(2)
    t += u16(113) + header() + u16(2)
    t += u16(114) + header() + b''.join(single(v) for v in (1, 0, 0, 1)) + curve_list(1)
    t += u16(115) + header() + u8(0) + u8(0) + u8(0) + points(CURVE) + chars('ab')
    t += u16(116) + header() + b''.join(single(v) for v in range(8)) + u8(0) + curve_list(1)
    t += u16(117) + header() + u8(5) + b'a.bmp' + u8(1) + u8(0) + u32(4) + b'BM\0\0'
    t += (u16(118) + header() + b''.join(single(v) for v in (1, 2, 3, 4, 5)) + u8(0) + curve_list(1) + u16(0) +
          header() + u8(0) + u8(0) + u8(0) + points(CURVE) + chars('x'))
    return t + u16(0)


def document():
    doc_header = u16(567) + u8(0) + u8(1) + u8(1) + bytes(1023)
    info = u16(11) + bytes(840) + u16(1) + u8(1) + b'a' + u8(2) + b'bc'
    return (head(7) + font_table(['Arial', 'Times New Roman']) + doc_header + u16(10) + page_info(210, 297) +
            things() + info + u16(10) + page_info(5, 100) + u16(103) + header() + u16(0))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), '..', 'tests', 'fuzz', 'corpus', 'older_doc')
    os.makedirs(folder, exist_ok=True)
    seeds = {
        'document-with-every-kind-of-thing': u8(0) + document(),
        'page-file-with-every-kind-of-thing': u8(1) + head(8) + font_table(['Arial']) + u16(10) + page_info(100, 50) +
        things(),
        'objects-file-with-every-kind-of-thing': u8(2) + head(6) + font_table([]) + things(),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
