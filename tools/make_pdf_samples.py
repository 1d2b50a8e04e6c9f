#!/usr/bin/env python3
"""Writes the small sample PDF files that seed the PDF fuzz targets.

    tools/make_pdf_samples.py tests/fuzz/corpus

Each sample becomes <corpus>/pdf_file/seed_<what>.pdf (among them a page
as common writers make it: inherited attributes, forms, shadings); page content
streams go to <corpus>/pdf_content/ and filter inputs (a kind byte and the
encoded data) to <corpus>/pdf_filters/. A file of PDF 1.5 (object and
cross-reference streams) and one of spot colours join them, and rows of a
cross-reference stream go to <corpus>/pdf_xref_stream/.

With fontTools (run /usr/bin/python3 on Debian, package python3-fonttools)
the files with embedded fonts are written too: a page of "Hello" in a CFF,
a Type 1, a TrueType and a composite (CID) TrueType font, made from DejaVu
Sans by tools/pdf_sample_fonts.py; they go to the corpus and to
tests/data/import/pdf_fonts/, and the bare CFF and Type 1 programs to
<corpus>/cff_font/ and <corpus>/type1_font/. Everything is generated here:
no file is downloaded.

Without fontTools, the committed CFF sample (<corpus>/cff_font/seed_sample.cff)
becomes pages of composite and OpenType fonts: the program wrapped in an
OpenType file ("FontFile3" of Subtype "OpenType", with a short "Widths"
list), the program as the CFF of
a composite font whose descendant gives widths by "W" (both entry forms) and
"DW", and damaged variants of both (a "CFF " table running past the file's
end, "W" entries of the wrong kinds). A small CID-keyed CFF program of box
glyphs is built here too, bare (<corpus>/cff_font/) and as the font of a
composite font with a ToUnicode map.
"""
import struct
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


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
    # Encrypted: the file does not open.
    yield "encrypted", build({n: two_pages[n] for n in (1, 3, 4)} | {2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
                             b"/Encrypt << /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>")


def compressed(objects, root=1):
    """PDF 1.5: the objects given as text go into one object stream, the
    streams stay in the file; a cross-reference stream (PNG Up predictor)
    lists them all."""
    packed = {n: body for n, body in objects.items() if b"stream" not in body}
    plain = {n: body for n, body in objects.items() if n not in packed}
    stm = max(objects) + 1
    xref_num = stm + 1
    header, body = b"", b""
    for index, num in enumerate(sorted(packed)):
        header += b"%d %d " % (num, len(body))
        body += packed[num] + b" "
    out = bytearray(b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n")
    rows = {}
    for index, num in enumerate(sorted(packed)):
        rows[num] = (2, stm, index)
    for num in sorted(plain):
        rows[num] = (1, len(out), 0)
        out += b"%d 0 obj\n" % num + plain[num] + b"\nendobj\n"
    data = zlib.compress(header + body)
    rows[stm] = (1, len(out), 0)
    out += b"%d 0 obj\n" % stm + stream(data, b"/Type /ObjStm /N %d /First %d /Filter /FlateDecode"
                                        % (len(packed), len(header))) + b"\nendobj\n"
    rows[xref_num] = (1, len(out), 0)
    table, prior = b"", bytes(5)
    for num in range(xref_num + 1):
        kind, a, b = rows.get(num, (0, 0, 0))
        row = bytes([kind]) + a.to_bytes(3, "big") + bytes([b])
        table += b"\x02" + bytes((x - y) & 0xFF for x, y in zip(row, prior))
        prior = row
    out += b"%d 0 obj\n" % xref_num + stream(zlib.compress(table), b"/Type /XRef /Size %d /W [1 3 1] /Root %d 0 R "
                                              b"/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 5 >>"
                                              % (xref_num + 1, root)) + b"\nendobj\n"
    out += b"startxref\n%d\n%%%%EOF\n" % rows[xref_num][1]
    return bytes(out)


SPOT = b"/CS0 cs 1 scn 10 10 50 50 re f /CS0 CS 2 w 0 0 m 90 90 l S\n"


def modern_samples():
    objects = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
           b"/Resources << /ColorSpace << /CS0 5 0 R >> >> >>",
        4: stream(zlib.compress(PATHS + SPOT), b"/Filter /FlateDecode"),
        5: b"[/Separation /Sign#20Red /DeviceCMYK 6 0 R]",
        6: stream(b"{dup 0 mul exch dup 1 mul exch dup 1 mul exch 0 mul }", b"/FunctionType 4 /Domain [0 1] "
                  b"/Range [0 1 0 1 0 1 0 1]"),
    }
    yield "xref_stream", compressed(objects)
    yield "spot", page_file(SPOT, {5: objects[5], 6: objects[6]}, b"/ColorSpace << /CS0 5 0 R >>")


HELLO = b"BT /F1 36 Tf 10 100 Td (Hello) Tj 0 -50 Td (A\xe4) Tj ET\n"
HELLO_CID = "Hello A"


def cid_text(order):
    """The content showing HELLO_CID by glyph indexes, and its ToUnicode map."""
    names = {"H": "H", "e": "e", "l": "l", "o": "o", " ": "space", "A": "A"}
    gids = [order.index(names[c]) for c in HELLO_CID]
    content = b"BT /F1 36 Tf 10 100 Td <" + "".join("%04X" % g for g in gids).encode() + b"> Tj ET\n"
    pairs = sorted(set(zip(gids, HELLO_CID)))
    cmap = (b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
            b"1 begincodespacerange <0000> <FFFF> endcodespacerange\n%d beginbfchar\n" % len(pairs)
            + b"".join(b"<%04X> <%04X>\n" % (g, ord(c)) for g, c in pairs)
            + b"endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop end end\n")
    return content, cmap


def font_samples():
    """(name, pdf) of the embedded-font pages, and the bare programs."""
    import pdf_sample_fonts as fonts
    cff = fonts.cff_program()
    type1, length1 = fonts.type1_program()
    ttf, order = fonts.truetype_program()
    descriptor = b"<< /Type /FontDescriptor /FontName /ZnSample /Flags 32 /Ascent 760 /Descent -240 " \
                 b"/CapHeight 729 /ItalicAngle 0 /StemV 80 /FontBBox [-1021 -463 1793 1232] /FontFile%s 6 0 R >>"
    simple = b"<< /Type /Font /Subtype /%s /BaseFont /ABCDEF+ZnSample /FontDescriptor 5 0 R " \
             b"/Encoding /WinAnsiEncoding >>"
    resources = b"/Font << /F1 7 0 R >>"
    pages = {
        "cff": {5: descriptor % b"3", 6: stream(zlib.compress(cff), b"/Subtype /Type1C /Filter /FlateDecode"),
                7: simple % b"Type1"},
        "type1": {5: descriptor % b"", 6: stream(type1, b"/Length1 %d /Length2 %d /Length3 0"
                                                 % (length1, len(type1) - length1)), 7: simple % b"Type1"},
        "truetype": {5: descriptor % b"2", 6: stream(zlib.compress(ttf), b"/Filter /FlateDecode"),
                     7: simple % b"TrueType"},
    }
    for what, objects in pages.items():
        yield "font_" + what, page_file(HELLO, objects, resources)
    cid = dict(pages["truetype"])
    cid[7] = (b"<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+ZnSample /Encoding /Identity-H "
              b"/DescendantFonts [8 0 R] /ToUnicode 9 0 R >>")
    cid[8] = (b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+ZnSample /FontDescriptor 5 0 R "
              b"/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /CIDToGIDMap /Identity >>")
    content, cmap = cid_text(order)
    cid[9] = stream(cmap)
    yield "font_cid", page_file(content, cid, resources)
    yield "program.cff", cff
    yield "program.t1", (length1 + 1).to_bytes(2, "big") + type1


def sfnt(tables, version=b"OTTO"):
    """An OpenType file of (tag, bytes) tables; Lengths may be overstated."""
    out = version + struct.pack(">HHHH", len(tables), 0, 0, 0)
    offset = 12 + 16 * len(tables)
    data = b""
    for tag, body, length in tables:
        out += tag + struct.pack(">III", 0, offset + len(data), length)
        data += body
    return out + data


def cff_index(items):
    """A CFF INDEX with two-byte offsets."""
    if not items:
        return b"\x00\x00"
    out, offset = struct.pack(">HBH", len(items), 2, 1), 1
    for item in items:
        offset += len(item)
        out += struct.pack(">H", offset)
    return out + b"".join(items)


def dict_int(v):
    return b"\x1d" + struct.pack(">i", v)


def cid_keyed_cff(cids):
    """A CID-keyed CFF program (Adobe-Identity-0) of box glyphs, one per CID
    of Cids after .notdef; the glyph of the n-th CID is (n + 1) * 100 units
    wide, its own advance 900. One font DICT, FDSelect format 3."""
    def num(v):
        return bytes([v + 139]) if -107 <= v <= 107 else b"\x1c" + struct.pack(">h", v)
    glyphs = [b"\x0e"] + [num(900) + num(0) + num(0) + b"\x15" + num((n + 1) * 100) + num(0) + num(0)
                          + num(100) + num(-(n + 1) * 100) + num(0) + b"\x05\x0e" for n in range(len(cids))]
    private = dict_int(0) + b"\x14" + dict_int(0) + b"\x15"
    top = lambda charset, charstrings, fd_array, fd_select: (
        dict_int(391) + dict_int(392) + dict_int(0) + b"\x0c\x1e" + dict_int(charset) + b"\x0f"
        + dict_int(charstrings) + b"\x11" + dict_int(fd_array) + b"\x0c\x24" + dict_int(fd_select) + b"\x0c\x25")
    head = b"\x01\x00\x04\x01" + cff_index([b"ZnBoxes"])
    strings = cff_index([b"Adobe", b"Identity"]) + cff_index([])
    charset_at = len(head) + len(cff_index([top(0, 0, 0, 0)])) + len(strings)
    charset = b"\x00" + b"".join(struct.pack(">H", c) for c in cids)
    charstrings_at = charset_at + len(charset)
    charstrings = cff_index(glyphs)
    private_at = charstrings_at + len(charstrings)
    fd_array_at = private_at + len(private)
    fd_array = cff_index([dict_int(len(private)) + dict_int(private_at) + b"\x12"])
    fd_select_at = fd_array_at + len(fd_array)
    fd_select = b"\x03" + struct.pack(">HHBH", 1, 0, 0, len(glyphs))
    return (head + cff_index([top(charset_at, charstrings_at, fd_array_at, fd_select_at)]) + strings + charset
            + charstrings + private + fd_array + fd_select)


def cid_keyed_samples():
    """A page in a composite font of a CID-keyed CFF program with a ToUnicode
    map and "W"; and the bare program."""
    cff = cid_keyed_cff([10, 11, 12, 300])
    cmap = (b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
            b"3 beginbfchar <000A> <0041> <000B> <0041> <000C> <0042> endbfchar\nendcmap end end\n")
    objects = {5: b"<< /Type /FontDescriptor /FontName /ZnBoxes /Flags 4 /FontFile3 6 0 R >>",
               6: stream(cff, b"/Subtype /CIDFontType0C"),
               7: b"<< /Type /Font /Subtype /Type0 /BaseFont /ZnBoxes /Encoding /Identity-H "
                  b"/DescendantFonts [8 0 R] /ToUnicode 9 0 R >>",
               8: b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /ZnBoxes /FontDescriptor 5 0 R "
                  b"/DW 800 /W [10 [250 350] 12 300 500] >>",
               9: stream(cmap)}
    content = b"BT /F1 36 Tf 10 100 Td <000A000B000C012C012D000A> Tj ET\n"
    yield "font_cid_keyed_cff", page_file(content, objects, b"/Font << /F1 7 0 R >>")
    yield "program.cid.cff", cff


def cff_font_samples(cff):
    """Pages in the sample CFF program as OpenType and composite fonts.
    Its glyphs: .notdef, space, H, e, l, o, A, adieresis."""
    head = bytes(54)
    opentype = sfnt([(b"head", head, len(head)), (b"CFF ", cff, len(cff))])
    cut = sfnt([(b"head", head, len(head)), (b"CFF ", cff, len(cff) + 64)])
    descriptor = b"<< /Type /FontDescriptor /FontName /ZnSample /Flags 32 /Ascent 760 /Descent -240 " \
                 b"/FontFile3 6 0 R >>"
    resources = b"/Font << /F1 7 0 R >>"
    simple = b"<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+ZnSample /FontDescriptor 5 0 R " \
             b"/Encoding /WinAnsiEncoding /FirstChar 72 /Widths [752 /x] >>"
    for what, program in (("opentype", opentype), ("opentype_cut", cut)):
        objects = {5: descriptor, 6: stream(zlib.compress(program), b"/Subtype /OpenType /Filter /FlateDecode"),
                   7: simple}
        yield "font_" + what, page_file(HELLO, objects, resources)
    content = b"BT /F1 36 Tf 10 100 Td <00020003000400040005000100060007> Tj ET\n"
    widths = {"cid_cff": b"/DW 556 /W [2 [752 615] 4 5 278 6 [684 9 0 R]]",
              "cid_cff_bad_w": b"/DW /Wide /W [2 [752 /x] -1 3 (s) 4 70000 278 6]"}
    for what, entries in widths.items():
        objects = {5: descriptor, 6: stream(cff, b"/Subtype /Type1C"),
                   7: b"<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+ZnSample /Encoding /Identity-H "
                      b"/DescendantFonts [8 0 R] >>",
                   8: b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /ABCDEF+ZnSample /FontDescriptor 5 0 R "
                      b"/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> " + entries + b" >>",
                   9: b"612"}
        yield "font_" + what, page_file(content, objects, resources)


def xref_rows():
    yield "rows", bytes([1, 2, 1]) + bytes([1, 0, 15, 0, 2, 0, 5, 3, 0, 0, 0, 255, 1, 1, 0, 0])


def filter_inputs():
    text = b"PDF stream filters " * 8
    yield "hex", bytes([1]) + text.hex().encode() + b">"
    yield "ascii85", bytes([2]) + b"87cURD]i,\"Ebo80z!!!!~>"
    yield "lzw", bytes([3]) + bytes([0x80, 0x0B, 0x60, 0x50, 0x22, 0x0C, 0x0C, 0x85, 0x01])
    yield "flate", bytes([4]) + zlib.compress(text)


def real_world_samples():
    """Pages as common writers make them: attributes inherited from the page
    tree, Ghostscript's tenth-of-a-point scale, images without /Type, forms
    (also one that shows itself), shading patterns and shadings."""
    rgb = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])
    shading = (b"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << /FunctionType 3 "
               b"/Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [<< /FunctionType 2 /C0 [1 0 0] "
               b"/C1 [0 1 0] /N 1 >> << /FunctionType 2 /C0 [0 1 0] /C1 [0 0 1] /N 1 >>] >> >>")
    content = (b"0.1 0 0 0.1 0 0 cm q 10 w 100 100 m 500 100 l 500 300 l h S Q "
               b"q 2 0 0 2 0 0 cm /Fm Do Q /Fm Do /Loop Do /CS0 cs 0 1 0 scn 0 0 50 50 re f "
               b"/Pattern cs /P0 scn 60 60 30 30 re f q 10 10 30 30 re W n /Sh0 sh Q")
    objects = {
        1: b"<< /Type /Catalog /Pages 9 0 R >>",
        9: b"<< /Type /Pages /Kids [2 0 R] /Rotate 90 /MediaBox [0 0 200 100] >>",
        2: b"<< /Type /Pages /Parent 9 0 R /Kids [3 0 R] /CropBox [10 0 190 100] /Resources 6 0 R >>",
        3: b"<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>",
        4: stream(content),
        5: stream(rgb, b"/Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8"),
        6: b"<< /XObject << /Fm 7 0 R /Loop 8 0 R >> /ColorSpace << /CS0 [/ICCBased 10 0 R] >> "
           b"/Pattern << /P0 << /PatternType 2 /Shading 11 0 R >> >> /Shading << /Sh0 11 0 R >> >>",
        7: stream(b"1 0 0 rg 2 w 0 0 20 20 re B q 10 0 0 10 20 0 cm /Im Do Q Q Q",
                  b"/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Matrix [1 0 0 1 10 10] "
                  b"/Resources << /XObject << /Im 5 0 R >> >>"),
        8: stream(b"0 0 5 5 re f /Loop Do", b"/Subtype /Form /BBox [0 0 9 9] /Resources << /XObject << /Loop 8 0 R >> >>"),
        10: stream(b"profile", b"/N 3"),
        11: shading,
    }
    yield "real_world", build(objects)

    # Gradients: a radial shading of concentric circles in a spot colour whose
    # tint a calculator turns into CMYK, a calculator shading, and a pattern
    # placed by its own matrix inside a form.
    gradients = {
        1: b"<< /Type /Catalog /Pages 2 0 R >>",
        2: b"<< /Type /Pages /Kids [3 0 R] >>",
        3: b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << "
           b"/Shading << /Sh0 5 0 R /Sh1 7 0 R >> /XObject << /Fm 9 0 R >> >> >>",
        4: stream(b"q 0 0 100 100 re W n /Sh0 sh Q q 0 0 50 50 re W n 0.5 0 0 1 0 0 cm /Sh1 sh Q /Fm Do"),
        5: b"<< /ShadingType 3 /ColorSpace [/Separation /Rubine /DeviceCMYK 6 0 R] /Coords [50 50 25 50 50 50] "
           b"/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> /Extend [true true] >>",
        6: stream(b"{0 exch dup 0.5 gt {0.2} {0} ifelse 0}", b"/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]"),
        7: b"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function 8 0 R >>",
        8: stream(b"{ dup 1 exch sub 0 exch 3 1 roll }", b"/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]"),
        9: stream(b"/Pattern cs /P0 scn 0 0 200 50 re f",
                  b"/Subtype /Form /BBox [0 0 200 100] /Matrix [0.5 0 0 1 0 0] "
                  b"/Resources << /Pattern << /P0 << /PatternType 2 /Shading 7 0 R /Matrix [0 1 -1 0 100 0] >> >> >>"),
    }
    yield "gradients", build(gradients)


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
    for what, data in modern_samples():
        write(os.path.join(corpus, "pdf_file"), "seed_%s.pdf" % what, data)
    for what, data in real_world_samples():
        write(os.path.join(corpus, "pdf_file"), "seed_%s.pdf" % what, data)
    for what, data in xref_rows():
        write(os.path.join(corpus, "pdf_xref_stream"), "seed_%s" % what, data)
    with open(os.path.join(corpus, "cff_font", "seed_sample.cff"), "rb") as f:
        for what, data in cff_font_samples(f.read()):
            write(os.path.join(corpus, "pdf_file"), "seed_%s.pdf" % what, data)
    for what, data in cid_keyed_samples():
        if what == "program.cid.cff":
            write(os.path.join(corpus, "cff_font"), "seed_cid_keyed.cff", data)
        else:
            write(os.path.join(corpus, "pdf_file"), "seed_%s.pdf" % what, data)
    try:
        samples_of_fonts = list(font_samples())
    except ImportError:
        print("fontTools not found: the embedded-font samples are left as they are")
        return
    fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "import", "pdf_fonts")
    for what, data in samples_of_fonts:
        if what == "program.cff":
            write(os.path.join(corpus, "cff_font"), "seed_sample.cff", data)
        elif what == "program.t1":
            write(os.path.join(corpus, "type1_font"), "seed_sample.t1", data)
        else:
            write(os.path.join(corpus, "pdf_file"), "seed_%s.pdf" % what, data)
            write(fixtures, "%s.pdf" % what, data)


if __name__ == "__main__":
    main()
