/*
 * Carries effects from one object to others as lines of text. Copying replaces the stored lines
 * with the text of the first selected object's effect group. Pasting filters those lines by the
 * three options and turns the rest into one undo step, while the stored lines stay complete, so
 * changing an option affects the next paste without a new copy.
 */
#include "app/effect_commands/effects_buffer.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/effect_commands/effect_commands.h"
#include "document/zn_document.h"
#include "app/selection/selection_helpers.h"
#include "effects/objects/effect_apply.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_group_text.h"

namespace zn {
namespace {

bool Holds(const std::string& line, const char* part) { return line.find(part) != std::string::npos; }

}  // namespace

bool TEffectsBuffer::Empty() const {
  // A buffer with no lines and one with only empty lines both count as empty.
  return std::all_of(lines_.begin(), lines_.end(), [](const std::string& line) { return line.empty(); });
}

void TEffectsBuffer::Copy(const TInterfaceList& selection) {
  lines_.clear();
  TZnLink* first = selection.empty() ? nullptr : AsLink(selection.front());
  if (TznEffectGroup* group = EffectGroupOf(first)) lines_ = SaveEffectGroupToText(*group);
}

std::vector<std::string> TEffectsBuffer::PasteLines() const {
  std::vector<std::string> lines;
  for (const std::string& line : lines_) {
    const bool fill = Holds(line, "~FillPosInfo=") || Holds(line, "~ExFillData");
    const bool softShadow = Holds(line, "~FxData=<$06");
    // Soft shadow and shading are taken out of the general effect match, so a shading line falls
    // under none of the effect options. A line that matches several classes is dropped as soon as
    // one of them is switched off.
    const bool other = Holds(line, "~FxData=<$") && !softShadow && !Holds(line, "~FxData=<$08");
    if ((fill && !PasteFillStyles) || (softShadow && !PasteSoftShadows) || (other && !PasteOtherEffects)) continue;
    lines.push_back(line);
  }
  return lines;
}

TRef<TZnUndo> TEffectsBuffer::PasteStep(const TInterfaceList& selection) const {
  // This tests the whole buffer; the options may still filter out every line, and ApplyEffectText
  // then gets an empty list.
  if (Empty()) return nullptr;
  return ApplyEffectText(PasteLines(), selection);
}

TEffectsBuffer& GlobalEffectsBuffer() {
  static TEffectsBuffer buffer;
  return buffer;
}

void CopyEffects(TAppState& state) { GlobalEffectsBuffer().Copy(SelectionOf(state.GetActiveDocument())); }

bool PasteEffects(TAppState& state) {
  TZnDocument* doc = state.GetActiveDocument();
  TRef<TZnUndo> step = GlobalEffectsBuffer().PasteStep(SelectionOf(doc));
  if (!step || !doc->UndoMan) return false;
  doc->UndoMan->AddUndo(step.Detach(), true);
  return true;
}

}  // namespace zn
