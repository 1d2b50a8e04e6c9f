/*
 * Answers the align model's questions from the document editor and carries out its result there.
 * The selection's size comes from the property oracle when it has one and is otherwise measured
 * from the objects' boxes.
 */
#include "app/align/align_tool_host.h"

#include <algorithm>
#include <utility>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "document/undo/preview_undo.h"
#include "foundation/commands/property_orical.h"

namespace zn {

TInterfaceList TEditorAlignToolHost::Selection() { return editor_.State().GetSelectionList(); }

TRect2D TEditorAlignToolHost::PageRect() {
  const TPoint2D size = editor_.State().ActivePageSize;
  return {0, 0, size.X, size.Y};
}

std::optional<float> TEditorAlignToolHost::PublishedSelectionExtent(bool horizontal) {
  const int32_t id = horizontal ? kPropSelectionWidth : kPropSelectionHeight;
  float value = 0;
  // A published value takes precedence over measuring; if it cannot be read as a float, the answer
  // is "nothing" and no measurement follows.
  if (const TData* published = oracle_ ? oracle_->FindPropValue(0, id) : nullptr)
    return published->GetFloat(value) ? std::optional<float>(value) : std::nullopt;
  const TAlignBoxes boxes = BoxesOf(FilterSizeable(Selection()));
  // Needed because the union of no boxes is a default rectangle, which would pass for a real size.
  // A measured 0, such as the width of a vertical line, is still returned.
  if (std::none_of(boxes.begin(), boxes.end(), [](const auto& box) { return box.has_value(); })) return std::nullopt;
  const TRect2D bounds = UnionOfBoxes(boxes);
  return horizontal ? RectWidth(bounds) : RectHeight(bounds);
}

void TEditorAlignToolHost::ExecuteAlign(const std::string& caption, const TInterfaceList& objects,
                                        TAlignMatrices matrices) {
  // The mode is read at the moment of execution, so the undo step records the one the objects were
  // moved in.
  const int32_t mode = editor_.State().Current().GetModeID();
  editor_.ExecuteUndo(MakeRef<TznUndo_AffineList>(caption, mode, objects, std::move(matrices), 0));
}

}  // namespace zn
