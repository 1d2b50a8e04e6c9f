#pragma once
// The effects buffer: the effect group of one object kept as text (the
// effect group text of preset files), so that its effects and fill can be
// pasted onto other objects. It lives for the whole process. Three paste
// options leave out parts of it: the fill ("Fill Styles"), soft shadows
// ("Soft Shadows") and every effect but soft shadow and shading ("Other
// Effects"); the shading always goes along.
#include <string>
#include <vector>

#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TEffectsBuffer {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  // The raw text, as edited by hand.
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  bool Empty() const;

  // The effect group of Selection as text; the buffer empties when there
  // is none.
  void Copy(const TInterfaceList& selection);
  // The lines the paste options let through.
  std::vector<std::string> PasteLines() const;
  // "Apply Effect+Fill" of those lines on Selection; null when the buffer
  // is empty or nothing would change.
  TRef<TZnUndo> PasteStep(const TInterfaceList& selection) const;

  bool PasteFillStyles = true;
  bool PasteSoftShadows = true;
  bool PasteOtherEffects = true;

 private:
  std::vector<std::string> lines_;
};

// The process's buffer.
TEffectsBuffer& GlobalEffectsBuffer();

class TAppState;

// The effect group of State's selection into the process's buffer.
void CopyEffects(TAppState& state);
// The process's buffer onto State's selection as one undo step; false
// when nothing changed.
bool PasteEffects(TAppState& state);

}  // namespace zn
