#include "images/trace/trace_run.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "foundation/parallel_jobs.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_style.h"
#include "images/bitmap_composer.h"
#include "images/trace/frag_graph.h"
#include "images/trace/outline_polygon.h"
#include "images/trace/polygon_curves.h"
#include "images/zn_image_shape.h"

namespace zn {

namespace {

// Regions of at most this many lattice units (quarter pixels squared,
// about 7.6 square pixels) merge into their most similar neighbour.
constexpr int32_t kSmallRegionArea = 121;
// Pictures with fewer colours than this are traced pixel by pixel.
constexpr int32_t kRawTraceColorLimit = 30;
// How far (in pixels) merged conics of whole-pixel outlines may stray from
// the arcs they replace, unless the accuracy allows more.
constexpr float kPixelOutlineTolerance = 0.5f;
// Lattice points keep 16 bits per coordinate, in quarter pixels.
constexpr int32_t kMaxTraceSide = 16383;

}  // namespace

void TRealSegFrag::AppendChain(const TRealSegFrag* source, bool reverse) {
  if (!source) return;
  if (reverse) {
    for (auto it = source->Segments.rbegin(); it != source->Segments.rend(); ++it)
      Segments.push_back((*it)->ReversedCopy());
  } else {
    for (const TQRSegmentPtr& s : source->Segments) Segments.push_back(s->Clone());
  }
  Area = 0;
}

float TRealSegFrag::GetArea() {
  if (Area == 0)
    for (const TQRSegmentPtr& s : Segments) Area += s->GetArea();
  return Area;
}

TTraceRun::TTraceRun(TVectorizer& vectorizer, const TTraceSettings& settings)
    : vectorizer_(vectorizer), settings_(settings) {}

void TTraceRun::Run() {
  if (settings_.AutoAdjust) vectorizer_.AutoAdjust([this] { CheckStop(); });
  ScanRows();
  AssembleContours();
  GenerateCurves();
}

void TTraceRun::ScanRows() {
  TVectorizer& v = vectorizer_;
  const int32_t n = v.Palette ? v.Palette->Count() : 0;
  // Trace colours shown alike are traced as one in the fine trace. The
  // outside entry takes no part: a colour that happens to look like it
  // must not vanish with it.
  v.ColorRemap.assign(256, 0);
  for (int32_t a = n - 1; a >= 1; --a) {
    int32_t same = a;
    for (int32_t i = 1; i < a && same == a; ++i)
      if (DisplayColor(i) == DisplayColor(a)) same = i;
    v.ColorRemap[std::size_t(a)] = uint8_t(same);
  }
  const bool raw = settings_.RawTrace.value_or(v.FullColorCount < kRawTraceColorLimit);
  pixelOutlines_ = raw;
  const int32_t h = v.IndexMap.Height();
  if (v.IndexMap.Width() > kMaxTraceSide || h > kMaxTraceSide)
    throw std::length_error("The picture is too large to trace: at most 16383 pixels a side");
  if (raw) {
    v.BeginRawTrace();
    for (int32_t y = 0; y < h; ++y) {
      CheckStop();
      v.TraceRawRow();
    }
  } else {
    v.BeginSubpixelTrace(v.IndexMap.Width(), h);
    for (int32_t y = 0; y < h; ++y) {
      CheckStop();
      v.TraceSubpixelRow();
    }
  }
  v.EndTrace();
}

void TTraceRun::AssembleContours() {
  TFragList& list = *vectorizer_.FragList;
  const TClusterPal& palette = *vectorizer_.Palette;
  const uint32_t background = settings_.BackgroundMask;
  list.BuildGraph();
  list.Graph().RecolorSmallRegions(kSmallRegionArea, [&palette](int32_t color, uint32_t mask) {
    return color < palette.Count() ? palette.FindNearestInMask(color, mask) : 0;
  });
  list.Finish();
  list.DeleteContoursOfColors(background);
  list.Simplify();
  list.BuildGraph();
  list.DeleteContoursOfColors(background);
  list.Renumber();
  list.Graph().BuildContourTree();
}

std::unique_ptr<TRealFragment> TTraceRun::ToRealFragment(const TFragment* f) {
  if (!f || f->GetLength() == 0) return nullptr;
  std::vector<TPoint2D> pts;
  auto add = [&pts](int32_t x, int32_t y) { pts.push_back({(float(x) + 0.5f) / 4, (float(y) + 0.5f) / 4}); };
  TLatticePt p = f->FirstPoint();
  add(p.X, p.Y);
  for (int32_t i = 1; i < f->PointCount(); ++i) {
    const TLatticePt q = f->GetPoint(i);
    const int32_t dx = q.X > p.X ? 1 : (q.X < p.X ? -1 : 0), dy = q.Y > p.Y ? 1 : (q.Y < p.Y ? -1 : 0);
    while (p.X != q.X || p.Y != q.Y) {
      p.X += dx;
      p.Y += dy;
      add(p.X, p.Y);
    }
  }
  return std::make_unique<TRealFragment>(f->Colors, f->IsClosed(), std::move(pts));
}

namespace {

TRealContourSmoother SmootherFor(const TTraceSettings& settings) {
  TRealContourSmoother smoother;
  smoother.RawSmooth = settings.RawSmooth;
  smoother.SplineLevel = settings.SplineLevel;
  smoother.BezierLevel = settings.BezierLevel;
  smoother.QSAccuracy = settings.QSAccuracy;
  smoother.QSFlatness = settings.QSFlatness;
  smoother.EdgeStrength = settings.EdgeStrength;
  smoother.LineTolerance = settings.LineTolerance;
  smoother.MaxCornerSep = float(settings.MaxCornerSep);
  smoother.MaxCornerDev = settings.MaxCornerDev;
  smoother.MaxCornerAngle = settings.MaxCornerAngleDeg * float(M_PI) / 180;
  return smoother;
}

// The boundary's chain of conics; null for a boundary too small to keep.
std::unique_ptr<TRealSegFrag> ChainOfFragment(TRealContourSmoother& smoother, const TFragment* f) {
  std::unique_ptr<TRealFragment> real = TTraceRun::ToRealFragment(f);
  if (!real) return nullptr;
  TBzrArray beziers;
  // A numerical failure on one boundary costs only its smoothing.
  try {
    beziers = real->Closed ? smoother.SmoothClosed(*real) : smoother.SmoothFragment(*real);
  } catch (const std::exception&) {
    beziers.clear();
  }
  if (beziers.empty()) beziers = smoother.SmoothPolyline(*real);
  TQRSegmentList segments;
  try {
    segments = TRealContourSmoother::ToSegments(smoother.ToConics(beziers));
  } catch (const std::exception&) {
    segments.clear();
  }
  if (segments.empty() || segments.front()->IsTiny) return nullptr;
  auto chain = std::make_unique<TRealSegFrag>();
  chain->Segments = std::move(segments);
  chain->Colors = f->Colors;
  chain->Closed = real->Closed;
  return chain;
}

// The whole-pixel corners of a raw trace's boundary (its lattice is four
// times the pixel grid) in unit steps; a closed path's first corner is not
// repeated.
std::vector<TPoint> PixelCorners(const TFragment& f, bool closed) {
  std::vector<TPoint> corners;
  corners.reserve(std::size_t(f.GetLength() / 4 + 1));
  TLatticePt p{f.FirstPoint().X / 4, f.FirstPoint().Y / 4};
  corners.push_back(p);
  for (int32_t i = 1; i < f.PointCount(); ++i) {
    const TLatticePt q{f.GetPoint(i).X / 4, f.GetPoint(i).Y / 4};
    const int32_t dx = q.X > p.X ? 1 : (q.X < p.X ? -1 : 0), dy = q.Y > p.Y ? 1 : (q.Y < p.Y ? -1 : 0);
    while (p != q) {
      p.X += dx;
      p.Y += dy;
      corners.push_back(p);
    }
  }
  if (closed) corners.pop_back();
  return corners;
}

// A loop that leaves and comes back to a point where other borders end: it
// keeps that point exactly, as they do.
bool IsAnchoredLoop(const TFragment& f) {
  const TFragJunction* j = f.StartJunction;
  if (!j || !f.IsClosed()) return false;
  for (const TFragment* g : {j->West, j->East, j->North, j->South})
    if (g && g != &f) return true;
  return false;
}

// A raw trace's boundary as conics through its outline polygon.
std::unique_ptr<TRealSegFrag> ChainOfPixelOutline(const TFragment* f, const TPolygonCurveStyle& style) {
  if (!f || f->GetLength() == 0) return nullptr;
  const bool closed = f->IsClosed() && !IsAnchoredLoop(*f);
  const std::vector<TPoint2D> polygon = OutlinePolygon(PixelCorners(*f, closed), closed);
  if (polygon.empty()) return nullptr;
  TQRSegmentList segments = TRealContourSmoother::ToSegments(PolygonCurves(polygon, closed, style));
  if (segments.empty()) return nullptr;
  auto chain = std::make_unique<TRealSegFrag>();
  chain->Segments = std::move(segments);
  chain->Colors = f->Colors;
  chain->Closed = closed;
  return chain;
}

}  // namespace

void TTraceRun::GenerateCurves() {
  TFragList& list = *vectorizer_.FragList;
  list.Renumber();
  const int32_t count = list.FinishedCount();
  for (int32_t i = 0; i < count; ++i) list.GetFinished(i)->Index = i;
  fragmentChains_.clear();
  fragmentChains_.resize(std::size_t(count));
  // Every boundary is smoothed on its own, so they share the helper
  // threads: each takes the next boundary not yet taken, with one smoother
  // (and its working arrays) per job.
  std::atomic<int32_t> next{0};
  // Whole-pixel outlines merge their arcs only where no pixel centre changes
  // sides, which holds them to the picture closer than the accuracy does:
  // merged conics may stray from the arcs up to half a pixel.
  const TPolygonCurveStyle outlineStyle{settings_.MaxCornerAngleDeg * float(M_PI) / 180, settings_.MaxCornerDev,
                                        std::max(kPixelOutlineTolerance, settings_.QSAccuracy)};
  RunParallel(std::min<std::size_t>(ParallelThreadCount(), std::size_t(count)), [&](std::size_t) {
    TRealContourSmoother smoother = SmootherFor(settings_);
    for (int32_t i = next++; i < count; i = next++) {
      CheckStop();
      fragmentChains_[std::size_t(i)] = pixelOutlines_ ? ChainOfPixelOutline(list.GetFinished(i), outlineStyle)
                                                       : ChainOfFragment(smoother, list.GetFinished(i));
    }
  });

  groups_.clear();
  contourChains_.clear();
  TFragGraph& graph = list.Graph();
  for (int32_t g = 0; g < graph.GroupCount(); ++g) {
    const TFragGroup& group = *graph.GetGroup(g);
    TRealSegGroup out;
    contourChains_.push_back(ContourChain(*group.Outer));
    out.Outer = contourChains_.back().get();
    for (const TFragContour* hole : group.Holes) {
      contourChains_.push_back(ContourChain(*hole));
      out.Holes.push_back(contourChains_.back().get());
    }
    groups_.push_back(std::move(out));
  }
}

std::unique_ptr<TRealSegFrag> TTraceRun::ContourChain(const TFragContour& c) const {
  auto chain = std::make_unique<TRealSegFrag>();
  chain->Colors = uint16_t(c.Color);
  chain->Closed = true;
  for (const TFragment* f : c.Fragments) {
    if (f->Index < 0 || f->Index >= int32_t(fragmentChains_.size()))
      throw std::logic_error("traced outline refers to an unknown boundary");
    chain->AppendChain(fragmentChains_[std::size_t(f->Index)].get(), f->SideReversed(c.Color));
  }
  return chain;
}

void TTraceRun::CheckStop() const {
  if (Stop && Stop->load(std::memory_order_relaxed)) throw ETraceStopped{};
}

TColor32 TTraceRun::DisplayColor(int32_t i) const {
  if (i >= 0 && std::size_t(i) < settings_.DisplayColors.size()) return settings_.DisplayColors[std::size_t(i)];
  return vectorizer_.Palette ? vectorizer_.Palette->GetColor(i) : 0xFF00FF00u;
}

int32_t TTraceRun::MinSize() const { return 20 - int32_t(std::lround(settings_.Detail * 20)); }

TRef<TZnLink> TTraceRun::CurveFromGroup(const TRealSegGroup& g, const TAffineMatrix& placement) const {
  const float outerArea = g.Outer->GetArea();
  const float minArea = float(MinSize() * MinSize());
  if ((settings_.SolidOnly && outerArea <= 0) || minArea > std::abs(outerArea)) return nullptr;
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(0.1f);
  const int32_t fillRef = int32_t((DisplayColor(g.Outer->Colors) & 0xFFFFFFu) | 0x10000000u);
  curve->Color = fillRef;
  curve->AddSegmentList(g.Outer->Segments, true, true);
  if (!settings_.SolidOnly)
    for (TRealSegFrag* hole : g.Holes)
      if (std::abs(hole->GetArea()) >= minArea) curve->AddSegmentList(hole->Segments, true, true);
  curve->EndUpdate();
  curve->Closed = true;
  curve->SetMatrix(placement);
  if (curve->GetContourCount() == 0) return nullptr;
  const std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(nullptr);
  style->SetParam(kFillRefSlot, fillRef);
  style->SetLineMode(false);
  TRef<TznCurveObj> obj = NewCurveObject(std::move(curve), style.get());
  obj->GetFillData().SetPlacement(placement);
  return TRef<TZnLink>(obj.get());
}

TRef<TZnLink> TTraceRun::BuildResult(const TAffineMatrix& placement) const {
  auto group = MakeRef<TZnGroupObj>();
  group->SetFillRef(kClearFillRef, false);
  for (const TRealSegGroup& g : groups_) {
    if (settings_.SolidOnly && g.Outer->GetArea() <= 0) continue;
    if (TRef<TZnLink> curve = CurveFromGroup(g, placement)) group->AddChild(curve.Detach(), -1, false);
  }
  if (group->GetChildCount() == 0) return nullptr;
  return TRef<TZnLink>(group.get());
}

std::unique_ptr<TBitmap32> TraceBitmapOf(TznImageShape& image, TAffineMatrix& frame) {
  const TRef<TBitmapComposeData> data = image.BuildComposeData();
  if (!data || !data->Result || data->Result->Empty()) return nullptr;
  const TBitmap32& composed = *data->Result;
  auto bitmap = std::make_unique<TBitmap32>(composed.Width(), composed.Height());
  // The composed pixels carry premultiplied alpha: transparent parts turn
  // white, like the paper under a printed picture.
  for (int32_t y = 0; y < composed.Height(); ++y)
    for (int32_t x = 0; x < composed.Width(); ++x) {
      const TColor32 c = composed.Pixel(x, y);
      const int32_t paper = 255 - AlphaComponent(c);
      auto mix = [paper](uint8_t v) { return uint8_t(std::min(255, v + paper)); };
      bitmap->SetPixel(x, y, Color32(mix(RedComponent(c)), mix(GreenComponent(c)), mix(BlueComponent(c))));
    }
  AffineMapTriPoints(RectToTriPoints({0, 0, float(composed.Width()), float(composed.Height())}), image.GetImageFrame(),
                     frame);
  return bitmap;
}

TRef<TZnLink> TraceImageShape(TznImageShape& image, const TTraceSettings& settings) {
  TAffineMatrix frame;
  const std::unique_ptr<TBitmap32> bitmap = TraceBitmapOf(image, frame);
  if (!bitmap) return nullptr;
  TVectorizer vectorizer;
  vectorizer.SetBitmap(bitmap.get());
  TTraceRun run(vectorizer, settings);
  run.Run();
  return run.BuildResult(frame);
}

}  // namespace zn
