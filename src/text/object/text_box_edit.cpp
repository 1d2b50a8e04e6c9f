// The text object's answers to the edit modes: without its own edit flags a
// text would pass no mode's object test, and selecting it together with
// other objects would leave the window without an edit mode. Also where an
// edit starts and ends, and what the pointer hits.
#include <algorithm>
#include <array>

#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"

namespace zn {
namespace {

constexpr uint16_t kTextEditFlags = 0x46;
// Path text bound to a source moves with that source.
constexpr uint16_t kBoundPathTextEditFlags = 0x846;
// Object, node edit, create, paste, text, fill and effect modes.
constexpr std::array<int32_t, 7> kTextEditModes = {1, 3, 4, 5, 20, 41, 42};

// Hit answers: near the text, on a character's cell, on its glyph.
constexpr uint8_t kHitNear = 1;
constexpr uint8_t kHitCell = 2;
constexpr uint8_t kHitGlyph = 3;
// The box around the text grows by this many tolerances; glyphs are hit
// within this many.
constexpr float kBoxToleranceFactor = 4.0f;
constexpr float kGlyphToleranceFactor = 8.0f;

}  // namespace

uint16_t TznTextBox::GetEditFlags() {
  return GetKind(false) == tkPath && PathSource ? kBoundPathTextEditFlags : kTextEditFlags;
}

bool TznTextBox::SupportsEditMode(int32_t mode) {
  return std::find(kTextEditModes.begin(), kTextEditModes.end(), mode) != kTextEditModes.end();
}

uint8_t TznTextBox::HitTest(uint8_t, const TPoint2D& p, float tolerance) {
  if (!TextStream || !TextStream->BoundsValid()) return 0;
  float width = 0, height = 0;
  const TRect2D local = GetFrameSize(false, width, height) ? TRect2D{0, 0, width, height} : TextStream->InkBounds();
  // Tested in the text's own axes, where the box is upright.
  const TPoint2D q = AffineTransformPt(AffineInvert(GetPlacement()), p);
  const float grow = kBoxToleranceFactor * tolerance;
  if (q.X < local.Left - grow || q.X > local.Right + grow || q.Y < local.Top - grow || q.Y > local.Bottom + grow)
    return 0;
  const int32_t last = TextStream->GetLastPlacedIndex();
  for (int32_t i = 1; i <= last; ++i)
    if (TextStream->GetChar(i)->HitTest(q, nullptr, true, false, kGlyphToleranceFactor * tolerance))
      return kHitGlyph;
  for (int32_t i = 1; i <= last; ++i)
    if (TextStream->GetChar(i)->HitTest(q, nullptr, false, true, kGlyphToleranceFactor * tolerance))
      return kHitCell;
  return kHitNear;
}

int32_t TznTextBox::EditModeID() const { return EditContext ? EditContext->GetModeID() : 0; }

void TznTextBox::BeginEdit(IEditMode* mode) {
  if (!TextStream) return;
  EditContext = mode;
  TextStream->ClearSelection();
  const int32_t last = std::max(TextStream->GetLastPlacedIndex(), 0);
  TextStream->SetCaret(last);
  TextStream->SetAnchor(last);
  TextStream->UpdateBoundsIfNeeded();
}

TznEditableShape* TznTextBox::EndEdit() {
  DragState.reset();
  CommitTyping();
  EditContext = nullptr;
  return TznEditableShape::EndEdit();
}

}  // namespace zn
