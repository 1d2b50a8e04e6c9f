#pragma once
// Small fixtures of the text tests: glyph outlines made of rectangles, and
// characters with a style, a measured glyph and a glyph box.
#include <QPainterPath>

#include <memory>

#include "text/glyph_metrics.h"
#include "text/gmf_path.h"
#include "text/text_char.h"

namespace zn::test {

// A layer whose path is the rectangle (Left, Top)-(Right, Bottom).
inline TRef<TGMFPath> RectLayer(float left, float top, float right, float bottom, int32_t kind = kOutlineLayer) {
  auto layer = MakeRef<TGMFPath>();
  auto path = std::make_unique<QPainterPath>();
  path->addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
  layer->SetPath(std::move(path));
  layer->Kind = kind;
  return layer;
}

inline TRef<TGMFPathList> ListOf(std::initializer_list<TRef<TGMFPath>> layers) {
  auto list = MakeRef<TGMFPathList>();
  for (const auto& layer : layers) list->Add(layer);
  return list;
}

struct TCharShape {
  char16_t Code = u'A';
  float Size = 10;
  float Ascent = 0.7f;
  float Descent = 0.2f;
  float Advance = 0.6f;
  float Kerning = 0;
  // Ink bounds in em, y up: left, bottom, right, top.
  TRect2D Ink{0.1f, 0.0f, 0.5f, 0.7f};
  bool WithOutline = true;
};

// A measured character with its own style (size only) and a glyph box whose
// outline is its ink rectangle (in em, y down).
inline TRef<TTextChar> MakeChar(const TCharShape& shape = {}) {
  auto c = MakeRef<TTextChar>();
  c->Code = shape.Code;
  auto style = MakeRef<TTextStyle>();
  style->SetFloatVar(kStyleSize, shape.Size);
  c->SetTextStyle(style);
  auto measured = MakeRef<TMeasuredGlyph>();
  measured->Ascent = shape.Ascent;
  measured->Descent = shape.Descent;
  measured->Advance = shape.Advance;
  measured->Kerning = shape.Kerning;
  c->SetMeasured(measured);
  auto box = MakeRef<TGlyphBox>();
  box->Ascent = shape.Ascent;
  box->Descent = shape.Descent;
  box->Advance = shape.Advance;
  box->Bounds = shape.Ink;
  if (shape.WithOutline)
    box->SetOutline(ListOf({RectLayer(shape.Ink.Left, -shape.Ink.Bottom, shape.Ink.Right, -shape.Ink.Top)}));
  c->SetGlyphBox(box);
  return c;
}

// A proxy that places a character at (X, Y) with the given advance.
inline TRef<TProxyChar> PlaceAt(float x, float y, float advance = 6, float angle = 0) {
  auto p = MakeRef<TProxyChar>();
  p->X = x;
  p->Y = y;
  p->Advance = advance;
  p->Angle = angle;
  p->LineAscent = 7;
  p->LineDescent = 2;
  return p;
}

}  // namespace zn::test
