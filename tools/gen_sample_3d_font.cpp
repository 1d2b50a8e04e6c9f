// Writes a sample 3-D font: the letters, digits and a few signs of an
// installed TrueType family as outlines, each with a face image that runs
// from the face colour's light to its dark tone, and a shading mask that
// casts the glyph's shadow to the lower right:
//
//   gen_sample_3d_font <file.F3D> [family]
//
// Put the result at "3dFonts/Test3dFont.F3D" below the font folder and the
// font server lists it under "Shaded / 3D Fonts".
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/font_face.h"
#include "text/font3d_writer.h"
#include "text/font_obj_ttf.h"

namespace zn {
namespace {

constexpr int32_t kGrid = 300;
constexpr int32_t kShadeGrid = 120;
// The shadow's offset in shading grid pixels.
constexpr double kShadowOffset = 3;
constexpr uint32_t kFaceColour = 0xFF3060C0;
constexpr char kCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?&.,-";

// Em units (x from -0.25, y from -1 over 1.5 em) to outline grid units.
TPoint2D ToGrid(const QPointF& p) {
  return {static_cast<float>((p.x() + 0.25) * kGrid / 1.5), static_cast<float>((p.y() + 1.0) * kGrid / 1.5)};
}

TGlyphPath ToGlyphPath(const QPainterPath& path) {
  TGlyphPath out;
  auto closeFigure = [&] {
    if (!out.Types.empty()) out.Types.back() |= kPathClose;
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) closeFigure();
    out.Types.push_back(e.isMoveTo() ? kPathStart : e.isLineTo() ? kPathLine : kPathBezier);
    out.Points.push_back(ToGrid(e));
  }
  closeFigure();
  return out;
}

uint32_t Shade(uint32_t colour, float light) {
  auto channel = [&](int shift) {
    const float c = static_cast<float>((colour >> shift) & 0xFF) * light;
    return static_cast<uint32_t>(std::clamp(c, 0.0f, 255.0f)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

TFont3DGlyphData MakeGlyph(const TZNFontObjTTF& font, char ch) {
  TFont3DGlyphData g;
  g.CharCode = static_cast<uint8_t>(ch);
  const auto box = font.GetGlyphBox(font.GetGlyphIndex(static_cast<char16_t>(ch), 0), 0);
  if (!box) return g;
  g.Advance = box->Advance;
  if (!box->Outline() || !box->Outline()->GetPath(0)->Path()) return g;
  const QPainterPath& path = *box->Outline()->GetPath(0)->Path();
  const QRectF r = path.boundingRect();
  g.Bounds = {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
              static_cast<float>(r.bottom())};
  g.Outline = ToGlyphPath(path);
  // The face image covers the glyph's grid box, light at the top.
  const TPoint2D lo = ToGrid(r.topLeft()), hi = ToGrid(r.bottomRight());
  g.ImageX = static_cast<int32_t>(std::floor(lo.X));
  g.ImageY = static_cast<int32_t>(std::floor(lo.Y));
  const int32_t w = static_cast<int32_t>(std::ceil(hi.X)) - g.ImageX + 1;
  const int32_t h = static_cast<int32_t>(std::ceil(hi.Y)) - g.ImageY + 1;
  g.FaceImage.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) g.FaceImage.SetPixel(x, y, Shade(kFaceColour, 1.6f - 1.0f * y / h));
  // The shadow: the glyph filled on the shading grid, which spans the
  // whole glyph box, moved right and down.
  QImage shadow(kShadeGrid, kShadeGrid, QImage::Format_Grayscale8);
  shadow.fill(0);
  QPainter painter(&shadow);
  painter.setRenderHint(QPainter::Antialiasing);
  QTransform toShade;
  toShade.translate(kShadowOffset, kShadowOffset);
  toShade.scale(kShadeGrid / 1.5, kShadeGrid / 1.5);
  toShade.translate(0.25, 1.0);
  painter.fillPath(toShade.map(path), Qt::white);
  painter.end();
  g.ShadeMask.SetSize(kShadeGrid, kShadeGrid);
  for (int32_t y = 0; y < kShadeGrid; ++y)
    for (int32_t x = 0; x < kShadeGrid; ++x) g.ShadeMask.SetValue(x, y, shadow.constScanLine(y)[x]);
  return g;
}

}  // namespace
}  // namespace zn

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: gen_sample_3d_font <file.F3D> [family]\n");
    return 2;
  }
  const auto font = zn::TZNFontObjTTF::Create(argc == 3 ? argv[2] : "DejaVu Sans", 0);
  zn::TFont3DHeader header;
  header.Ascent = font->Metrics().Ascent / font->EmSize();
  header.Descent = font->Metrics().Descent / font->EmSize();
  header.BlankAdvance = 0.35f;
  header.OutlineWidth = header.OutlineHeight = zn::kGrid;
  header.ShadeWidth = header.ShadeHeight = zn::kShadeGrid;
  header.ShadeRect = {0, 0, 1, 1};
  header.FaceColour = zn::kFaceColour;
  std::vector<zn::TFont3DGlyphData> glyphs;
  for (const char* c = zn::kCharacters; *c; ++c) glyphs.push_back(zn::MakeGlyph(*font, *c));
  const std::string bytes = zn::BuildFont3DFile(header, glyphs);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "gen_sample_3d_font: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
