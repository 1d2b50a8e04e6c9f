/*
 * Builds the undo steps that repeat the selection in a row, a grid or a circle. Each builder
 * gathers its source objects and their common bounds, makes one batch of transformed clones per
 * place, and hands the collected clones to a single insert step. The page gets no copies until the
 * caller executes that step. RunDuplicateDialog asks the user for the numbers and passes the
 * answer to DuplicateStep, which picks the builder.
 */
#include "app/placement/array_commands.h"

#include <numbers>
#include <vector>

#include "app/align/align_utils.h"
#include "app/app_dialogs.h"
#include "app/placement/copy_moves.h"
#include "app/selection/selection_helpers.h"
#include "document/undo/paste_helpers.h"
#include "document/undo/undo_builders.h"
#include "foundation/undo/debug_log.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

constexpr char kEditLogCategory[] = "ED";

// The selected objects that report bounds, as links, with their bounds.
struct TArraySource {
  std::vector<TZnLink*> Links;
  TRect2D Bounds{};
};

// Nothing (no links) unless there is a page and the bounds are valid.
TArraySource ArraySourceOf(const TPlacementScene& scene) {
  TArraySource source;
  if (!scene.Page) return source;
  const TInterfaceList objects = FilterSizeable(scene.Selection);
  source.Bounds = GetUnionBounds(objects);
  // Links are filled only after this test, so the callers need to check nothing but whether Links
  // is empty.
  if (!RectIsValid(source.Bounds)) return source;
  for (const TRef<IInterface>& item : objects)
    if (TZnLink* link = AsLink(item)) source.Links.push_back(link);
  return source;
}

// A copy of every source link moved by Matrix inside its preview, appended
// to Copies; the copies made at one place get fresh link numbers together,
// so that references among them follow.
void AddMovedCopies(const std::vector<TZnLink*>& links, const IMatrix& matrix, std::vector<TZnLink*>& copies) {
  // Marks where this batch begins. With 4 copies already in the list and 2 source links, only
  // entries 4 and 5 are renumbered, so references stay within the batch and earlier batches keep
  // their numbers.
  const size_t first = copies.size();
  for (TZnLink* link : links) {
    TRef<TZnLink> copy = link->Clone();
    TransformFreshCopy(*copy, matrix);
    // Detach lets the copy outlive the local TRef; the list carries that reference on to
    // AppendCopiesStep.
    copies.push_back(copy.Detach());
  }
  RenumberLinkNumbers(std::span<TZnLink* const>(copies).subspan(first));
}

// The insert index is the page's child count, which puts the copies after the present objects.
TRef<TZnUndo> AppendCopiesStep(TZnLink& page, const std::vector<TZnLink*>& copies, const std::string& caption) {
  return MakeInsertLinksUndo(copies, &page, true, caption, page.GetChildCount());
}

}  // namespace

TRef<TZnUndo> StepAndRepeat(const TPlacementScene& scene, int32_t countX, int32_t countY,
                            const std::string& caption, float stepX, float stepY) {
  DebugLog(kEditLogCategory, caption);
  const TArraySource source = ArraySourceOf(scene);
  if (source.Links.empty() || countX <= 0) return nullptr;
  // A positive countY selects the grid; otherwise there is a single row of countX copies, which
  // starts one step away from the selection.
  const bool tile = countY > 0;
  const int32_t rows = tile ? countY : 1;
  scene.Page->ReindexChildren(false);
  std::vector<TZnLink*> copies;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < countX; ++c) {
      // The first cell of a tile is where the selection itself stands.
      if (tile && r == 0 && c == 0) continue;
      // With stepX 20 and countX 3, a tile row stands at 0, 20, 40 and a plain row at 20, 40, 60.
      // In a plain row dy also grows with c, so giving both steps makes a diagonal.
      const float dx = tile ? static_cast<float>(c) * stepX : static_cast<float>(c + 1) * stepX;
      const float dy = tile ? static_cast<float>(r) * stepY : static_cast<float>(c + 1) * stepY;
      AddMovedCopies(source.Links, *TMatrixObj::CreateScaleOffset(1, 1, dx, dy), copies);
    }
  }
  return AppendCopiesStep(*scene.Page, copies, caption);
}

TRef<TZnUndo> CircleArray(const TPlacementScene& scene, int32_t count, const std::string& caption, float radius) {
  DebugLog(kEditLogCategory, caption);
  // Written as a negation so that a radius that is not a number is refused as well.
  if (!(radius >= 1) || count <= 1) return nullptr;
  const TArraySource source = ArraySourceOf(scene);
  if (source.Links.empty()) return nullptr;
  const TRect2D& b = source.Bounds;
  // For bounds from 0 to 40 across with Bottom 30, a radius of 50 puts the centre at (20, 80).
  const TPoint2D centre{(b.Left + b.Right) / 2, b.Bottom + radius};
  const TTriPoints corners = RectToTriPoints(b);
  std::vector<TZnLink*> copies;
  // Starts at 1 because the selection itself holds place 0. A count of 4 makes 3 batches, at a
  // quarter, a half and three quarters of a turn.
  for (int32_t k = 1; k < count; ++k) {
    const float angle = static_cast<float>(k * 2 * std::numbers::pi / count);
    TAffineMatrix m;
    // Three corners and their rotated places fix the affine map, so each source object turns about
    // the common centre and not about its own.
    AffineMapTriPoints(corners, TriPointsRotate(corners, centre, angle), m);
    AddMovedCopies(source.Links, *AffineToIMatrix(m), copies);
  }
  return AppendCopiesStep(*scene.Page, copies, caption);
}


bool IsMetricUnitType(uint8_t unitType) { return unitType <= 2 || unitType == 7 || unitType == 8; }

TRef<TZnUndo> DuplicateStep(const TPlacementScene& scene, const TDuplicateResult& result) {
  switch (result.Kind) {
    case kDuplicateStepRepeat:
      // The 0 for countY forces the plain row, whatever CountY the dialog answered with.
      return StepAndRepeat(scene, result.CountX, 0, "Step and Repeate", result.StepX, result.StepY);
    case kDuplicateTile:
      return StepAndRepeat(scene, result.CountX, result.CountY, "Tile / Duplicate", result.StepX, result.StepY);
    case kDuplicateCircle:
      return CircleArray(scene, result.CountX, "Circle Array", result.Radius);
    default:
      return nullptr;
  }
}

TRef<TZnUndo> RunDuplicateDialog(const TPlacementScene& scene, IDuplicateDialog* dialog, int32_t startKind,
                                 bool metric) {
  const TInterfaceList objects = FilterSizeable(scene.Selection);
  const TRect2D b = GetUnionBounds(objects);
  // Checked before the dialog opens, so the user is not asked for numbers when there is nothing to
  // repeat.
  if (!dialog || objects.empty() || !RectIsValid(b)) return nullptr;
  TDuplicateRequest request;
  request.Metric = metric;
  request.StartKind = startKind;
  // Counts the whole selection, including objects without bounds, whereas Width and Height come
  // from the sizeable ones.
  request.SelectedCount = static_cast<int32_t>(scene.Selection.size());
  request.PageSize = scene.PageSize;
  request.Width = RectWidth(b);
  request.Height = RectHeight(b);
  const std::optional<TDuplicateResult> result = dialog->Execute(request);
  return result ? DuplicateStep(scene, *result) : nullptr;
}

}  // namespace zn
