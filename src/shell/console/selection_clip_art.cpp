/*
 * Converts selected objects into clip-art paths, fits them to the format's range and writes the
 * file. SelectionClipArt runs the three steps in order, passing one TClipArtPaths list along;
 * fitting replaces the list's elements in place.
 */
#include "shell/console/selection_clip_art.h"

#include <algorithm>

#include "document/fill_ref_names.h"
#include "document/shapes/geo_source.h"
#include "foundation/data/shared_obj.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/fill/fill_style.h"
#include "import/model/vector_path.h"

namespace zn {
namespace {

// The colour kind of the format's plain RGB values.
constexpr uint32_t kClipArtRgbKind = 0x10000000;

// Drops the top byte and sets the kind instead: 0xFF336699 becomes 0x10336699.
std::optional<uint32_t> ClipArtColor(IznLinkObj* link, int32_t ref) {
  uint32_t argb = 0;
  if (!LinkFillRefToColor(link, ref, argb)) return std::nullopt;
  return kClipArtRgbKind | (argb & 0xFFFFFF);
}

// The object's own style; null when it has none.
const TFillStyle* StyleOf(IznLinkObj* link, TRef<ISharedObj>& holder) {
  const TRef<IFilledObj> filled = Supports<IFilledObj>(link);
  holder = filled ? filled->GetSharedStyle(false) : nullptr;
  return holder ? dynamic_cast<const TFillStyle*>(holder->GetParam()) : nullptr;
}

}  // namespace

TClipArtPaths ClipArtPathsOf(const std::vector<TRef<IznLinkObj>>& links) {
  TClipArtPaths paths;
  for (const TRef<IznLinkObj>& link : links) {
    const TRef<IGeoSource> source = Supports<IGeoSource>(link.get());
    if (!source) continue;
    TRef<ISharedObj> holder;
    const TFillStyle* style = StyleOf(link.get(), holder);
    for (const TGeoCurvePtr& curve : source->GetCurves()) {
      auto path = MakeRef<TGDIPathStream>();
      path->Path = std::make_unique<TVectorPath>();
      curve->MakePath(*path->Path, nullptr, kClipArtFlatness);
      // A curve that yields no path elements adds nothing to the result.
      if (path->Path->Empty()) continue;
      path->FillMode = path->Path->FillMode() == TPathFillMode::Winding ? 0 : 1;
      const int32_t fill = style ? style->GetFillRef() : static_cast<int32_t>(curve->Color);
      path->FillColor = ClipArtColor(link.get(), fill).value_or(kClipArtNoColor);
      // An outline without a plain colour leaves pen colour and width at their initial values.
      if (style && style->HasOutline())
        if (const std::optional<uint32_t> pen = ClipArtColor(link.get(), style->GetLineColor())) {
          path->PenColor = *pen;
          path->PenWidth = style->GetLineWidth();
        }
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

void FitClipArtPaths(TClipArtPaths& paths, float side) {
  TRect2D bounds = kEmptyImportRect;
  for (const TRef<TGDIPathStream>& path : paths) bounds = RectUnion(bounds, path->GetBounds());
  const float width = bounds.Right - bounds.Left, height = bounds.Bottom - bounds.Top;
  // Written as a negated comparison so that a NaN maximum returns too; this also keeps the
  // division below from a zero.
  if (paths.empty() || !(std::max(width, height) > 0)) return;
  const float scale = side / std::max(width, height);
  // The offset comes first and is already scaled. Bounds from 50 to 450 across and 100 high, with
  // side 200, give scale 0.5 and offset -25: 50 maps to 0, 450 to 200, and the height becomes 50.
  const TAffineMatrix fit{-bounds.Left * scale, -bounds.Top * scale, scale, 0, 0, scale};
  for (TRef<TGDIPathStream>& path : paths) {
    auto moved = MakeRef<TGDIPathStream>();
    moved->FillMode = path->FillMode;
    moved->FillColor = path->FillColor;
    moved->PenColor = path->PenColor;
    moved->PenWidth = path->PenWidth * scale;
    moved->Path = std::make_unique<TVectorPath>(path->Path->Transformed(fit));
    path = std::move(moved);
  }
}

std::optional<std::string> SelectionClipArt(const std::vector<TRef<IznLinkObj>>& links) {
  TClipArtPaths paths = ClipArtPathsOf(links);
  // No paths means no file; otherwise the writer's own result, which may be none, is passed on.
  if (paths.empty()) return std::nullopt;
  FitClipArtPaths(paths);
  return WriteClipArt(paths);
}

}  // namespace zn
