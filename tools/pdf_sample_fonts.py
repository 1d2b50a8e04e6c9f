"""Font programs for the PDF font samples, made from a few glyphs of DejaVu
Sans (fonts-dejavu-core; Bitstream Vera licence with DejaVu changes in the
public domain). The licence asks modified fonts to carry another name:
these are called "ZnSample". Needs fontTools (Debian: python3-fonttools),
so run the sample writer with /usr/bin/python3.

cff_program(): a CFF ("Type1C") program with 1000 units to the em;
cff_font_builder(): the fontTools builder of that program, for whole fonts.
type1_program(): a Type 1 program (clear part, eexec part) and Length1.
truetype_program(): a TrueType subset and its glyph order.
"""
import io

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.basePen import BasePen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
NAME = "ZnSample"
GLYPHS = [".notdef", "space", "H", "e", "l", "o", "A", "adieresis"]


def _source():
    font = TTFont(SOURCE)
    return font, font.getGlyphSet(), 1000.0 / font["head"].unitsPerEm


def _draw(glyphs, name, pen, scale):
    """The glyph with its components drawn in, scaled to 1000 units."""
    recording = DecomposingRecordingPen(glyphs)
    glyphs[name].draw(recording)
    recording.replay(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))


def cff_program():
    builder = cff_font_builder()
    return builder.font["CFF "].compile(builder.font)


def cff_font_builder():
    """The font builder holding the CFF program, its glyph order and map."""
    font, glyphs, scale = _source()
    charstrings, widths = {}, {}
    for name in GLYPHS:
        width = round(font["hmtx"][name][0] * scale)
        pen = T2CharStringPen(width, None)
        _draw(glyphs, name, pen, scale)
        charstrings[name] = pen.getCharString()
        widths[name] = width
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(GLYPHS)
    fb.setupCharacterMap({0x20: "space", 0x48: "H", 0x65: "e", 0x6C: "l", 0x6F: "o", 0x41: "A", 0xE4: "adieresis"})
    fb.setupCFF(NAME, {"FullName": NAME}, charstrings, {})
    fb.setupHorizontalMetrics({name: (widths[name], 0) for name in GLYPHS})
    return fb


def _encrypt(data, key):
    out = bytearray()
    for byte in data:
        cipher = byte ^ (key >> 8)
        out.append(cipher)
        key = ((cipher + key) * 52845 + 22719) & 0xFFFF
    return bytes(out)


def _number(v):
    v = int(round(v))
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([247 + v // 256, v % 256])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([251 + v // 256, v % 256])
    return bytes([255]) + (v & 0xFFFFFFFF).to_bytes(4, "big")


class _Type1Pen(BasePen):
    """Type 1 charstring commands with relative integer coordinates."""

    def __init__(self, width):
        super().__init__(None)
        self.code = _number(0) + _number(width) + bytes([13])
        self.x = self.y = 0

    def _rel(self, pt):
        x, y = round(pt[0]), round(pt[1])
        d = (x - self.x, y - self.y)
        self.x, self.y = x, y
        return d

    def _moveTo(self, pt):
        dx, dy = self._rel(pt)
        self.code += _number(dx) + _number(dy) + bytes([21])

    def _lineTo(self, pt):
        dx, dy = self._rel(pt)
        self.code += _number(dx) + _number(dy) + bytes([5])

    def _curveToOne(self, p1, p2, p3):
        for p in (p1, p2, p3):
            dx, dy = self._rel(p)
            self.code += _number(dx) + _number(dy)
        self.code += bytes([8])

    def _closePath(self):
        self.code += bytes([9])

    def _endPath(self):
        self.code += bytes([9])


def type1_program():
    font, glyphs, scale = _source()
    clear = (b"%!PS-AdobeFont-1.0: " + NAME.encode() + b"\n/FontName /" + NAME.encode() + b" def\n"
             b"/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/Encoding StandardEncoding def\n"
             b"currentdict end\ncurrentfile eexec\n")
    private = b"dup /Private 8 dict dup begin\n/RD{string currentfile exch readstring pop}executeonly def\n"
    private += b"/Subrs 0 array\nND\n2 index /CharStrings %d dict dup begin\n" % len(GLYPHS)
    for name in GLYPHS:
        pen = _Type1Pen(round(font["hmtx"][name][0] * scale))
        _draw(glyphs, name, pen, scale)
        code = _encrypt(b"\0\0\0\0" + pen.code + bytes([14]), 4330)
        private += b"/%s %d RD " % (name.encode(), len(code)) + code + b" ND\n"
    private += b"end\nend\nmark currentfile closefile\n"
    return clear + _encrypt(b"\0\0\0\0" + private, 55665), len(clear)


def truetype_program():
    font = TTFont(SOURCE, recalcTimestamp=False)  # the same bytes on every run
    options = Options()
    options.name_IDs = [1, 2, 4, 6]
    subsetter = Subsetter(options)
    subsetter.populate(glyphs=GLYPHS)
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 4, 6):
            record.string = NAME
    out = io.BytesIO()
    font.save(out)
    return out.getvalue(), font.getGlyphOrder()
