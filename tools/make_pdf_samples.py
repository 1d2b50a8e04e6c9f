#!/usr/bin/env python3
"""Writes the small sample PDF files that seed the PDF fuzz targets.

    tools/make_pdf_samples.py tests/fuzz/corpus

Each sample becomes <corpus>/pdf_file/seed_<what>.pdf; page content
streams go to <corpus>/pdf_content/ and filter inputs (a kind byte and the
encoded data) to <corpus>/pdf_filters/. Everything is generated here: no
file is downloaded.
"""
import os
import sys
import zlib


def build(objects, trailer_extra=b""):
    """A PDF of numbered object bodies with a correct cross-reference table."""
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for num in sorted(objects):
        offsets[num] = len(out)
        out += b"%d 0 obj\n" % num + objects[num] + b"\nendobj\n"
    highest = max(objects)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (highest + 1)
    for num in range(1, highest + 1):
        out += b"%010d 00000 n \n" % offsets[num] if num in offsets else b"0000000000 00000 f \n"
    out += b"trailer\n<< /Size %d /Root 1 0 R %s >>\nstartxref\n%d\n%%%%EOF\n" % (highest + 1, trailer_extra, xref)
    return bytes(out)


def stream(data, extra=b""):
    return b"<< /Length %d %s >>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def page_file(content, extra_objects=None, resources=b"", content_extra=b"", box=b"0 0 595 842"):
    objects = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [" + box + b"] /Contents 4 0 R /Resources << "
           + resources + b" >> >>",
        4: stream(content, content_extra),
    }
    objects.update(extra_objects or {})
    return build(objects)


PATHS = (b"q 1 0 0 rg 0 0 1 RG 2 w 10 10 m 100 10 l 100 100 l h B Q\n"
         b"0 0 0 1 k 50 50 20 30 re f* 0.5 g 0 0 m 10 20 30 40 50 60 c 70 80 90 100 v 1 1 2 2 y S\n"
         b"q 2 0 0 2 5 5 cm 0 0 10 10 re W n 0 0 5 5 re f Q\n")
TEXT = b"BT /F1 12 Tf 14 TL 72 700 Td (Hello) Tj [(W) -20 (orld)] TJ T* (line) ' 1 2 (x) \" ET\n"
IMAGE = b"q 20 0 0 20 10 10 cm /Im Do Q q 0 0 5 5 re W n 20 0 0 20 10 10 cm /Im Do Q\n"


def samples():
    rgb = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
    image = {5: stream(zlib.compress(rgb), b"/Type /XObject /Subtype /Image /Width 2 /Height 2 "
                       b"/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /SMask 6 0 R"),
             6: stream(b"\x00\x80\xc0\xff", b"/Type /XObject /Subtype /Image /Width 2 /Height 2 "
                       b"/ColorSpace /DeviceGray /BitsPerComponent 8"),
             7: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}
    yield "paths", page_file(PATHS)
    yield "flate", page_file(zlib.compress(PATHS), content_extra=b"/Filter /FlateDecode")
    yield "hex", page_file(PATHS.hex().encode() + b">", content_extra=b"/Filter /ASCIIHexDecode")
    yield "text_image", page_file(TEXT + IMAGE, image, b"/Font << /F1 7 0 R >> /XObject << /Im 5 0 R >>")
    two_pages = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R 5 0 R 2 0 R] /Count 2 >>",
        3: b"<< /Type /Page /MediaBox [10 20 110 120] /Contents [4 0 R 6 0 R] >>",
        4: stream(b"0 0 m 50 50 l S"),
        5: b"<< /Type /Page /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        6: stream(b"10 10 20 20 re f"),
    }
    yield "two_pages", build(two_pages)


def filter_inputs():
    text = b"PDF stream filters " * 8
    yield "hex", bytes([1]) + text.hex().encode() + b">"
    yield "ascii85", bytes([2]) + b"87cURD]i,\"Ebo80z!!!!~>"
    yield "lzw", bytes([3]) + bytes([0x80, 0x0B, 0x60, 0x50, 0x22, 0x0C, 0x0C, 0x85, 0x01])
    yield "flate", bytes([4]) + zlib.compress(text)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else "tests/fuzz/corpus"
    for what, data in samples():
        write(os.path.join(corpus, "pdf_file"), "seed_%s.pdf" % what, data)
    for what, data in (("paths", PATHS), ("text", TEXT), ("image", IMAGE)):
        write(os.path.join(corpus, "pdf_content"), "seed_%s" % what, data)
    for what, data in filter_inputs():
        write(os.path.join(corpus, "pdf_filters"), "seed_%s" % what, data)


if __name__ == "__main__":
    main()
