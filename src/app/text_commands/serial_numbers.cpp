/*
 * Turns one selected text or group into a numbered series of copies. SerialNumberSource decides
 * whether the selection qualifies. SerializeText then clones the source once per non-empty line,
 * writes the line into the clone's first text, places the clones in columns and wraps them in one
 * insert step.
 */
#include "app/text_commands/serial_numbers.h"

#include <algorithm>
#include <cmath>

#include "app/align/align_utils.h"
#include "app/placement/copy_moves.h"
#include "app/placement/placement_scene.h"
#include "document/group/zn_group_obj.h"
#include "document/undo/undo_builders.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/text/utf_text.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

// Link itself when it is text, else its first text below, depth first.
TznTextBox* FirstText(TZnLink& link) {
  if (auto* text = dynamic_cast<TznTextBox*>(&link)) return text;
  for (int32_t i = 0; i < link.GetChildCount(); ++i)
    if (TznTextBox* text = FirstText(*link.GetChildObj(i))) return text;
  return nullptr;
}

// An object without ISizeable yields a default rectangle, which SerialNumberSource then puts
// through its validity test.
TRect2D BoundsOf(TZnLink& link) {
  const TRef<ISizeable> sizeable = Supports<ISizeable>(&link);
  return sizeable ? sizeable->GetBounds(nullptr) : TRect2D{};
}

}  // namespace

TZnLink* SerialNumberSource(const TInterfaceList& selection) {
  if (selection.size() != 1) return nullptr;
  auto* link = dynamic_cast<TZnLink*>(selection.front().get());
  if (!link || !(dynamic_cast<TZnGroupObj*>(link) || dynamic_cast<TznTextBox*>(link))) return nullptr;
  if (!RectIsValid(BoundsOf(*link)) || !FirstText(*link)) return nullptr;
  return link;
}

TRef<TZnUndo> SerializeText(TZnLink& source, const TSerialNumbers& numbers) {
  TZnLink* parent = source.GetParentLink();
  if (!parent) return nullptr;
  std::vector<TZnLink*> copies;
  for (const std::string& line : numbers.Lines) {
    if (line.empty()) continue;
    TRef<TZnLink> copy = source.Clone();
    // Laid out at once: the columns are spaced by the copies' widths.
    if (TznTextBox* text = FirstText(*copy)) {
      text->SetText(Utf8ToUtf16(line));
      text->PackText(false);
    }
    // Detach gives up the smart pointer's reference, so the clone outlives this pass and reaches
    // the undo step as a raw pointer.
    copies.push_back(copy.Detach());
  }
  if (copies.empty()) return nullptr;
  const float h = RectHeight(BoundsOf(source));
  const int32_t columns = std::max(1, static_cast<int32_t>(std::lround(numbers.Columns)));
  // Integer division: 7 copies in 3 columns give 2 here, and the columns then hold 3, 3 and 1.
  const int32_t perColumn = static_cast<int32_t>(copies.size()) / columns;
  float x = 0, widest = 0;
  int32_t row = 0;
  for (TZnLink* copy : copies) {
    // Offsets count from the source's own place, where each clone starts. With height 10 and gap 2
    // the rows move by 12, 24 and 36, so the first copy clears the source.
    const float y = (h + numbers.GapY) * static_cast<float>(row + 1);
    TransformFreshCopy(*copy, *TMatrixObj::CreateScaleOffset(1, 1, x, y));
    widest = std::max(widest, RectWidth(BoundsOf(*copy)));
    // A column takes one copy more than its share before the next begins.
    if (++row > perColumn) {
      // The widest copy is not reset per column, so the step covers the widest one placed so far.
      x += widest + numbers.GapX;
      row = 0;
    }
  }
  TRef<TZnUndo> step = MakeInsertLinksUndo(copies, parent, true, "Serialize Text", parent->GetChildCount());
  if (step) step->UndoID = kObjectModeUndoID;
  return step;
}

}  // namespace zn
