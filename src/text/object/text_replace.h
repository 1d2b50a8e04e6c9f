#pragma once
// Replacing a run of characters of a text object as one undoable step: the
// change is made on the object's preview copies and recorded as a text
// stream edit, so the step both applies it and takes it back.
#include <cstdint>
#include <string>

#include "foundation/undo/undo_record.h"

namespace zn {

class TznTextBox;

inline constexpr char kReplaceTextCaption[] = "Replace Text";

// The step that puts With in place of the characters First..Last of Box
// (stream indices, inclusive); the new characters take the style of the
// text before them. Null without a stream, for a range outside the placed
// text, or when nothing would change. Box itself is left as it was until
// the step is executed.
TRef<TZnUndo> MakeReplaceTextStep(TznTextBox& box, int32_t first, int32_t last, const std::u16string& with,
                                  int32_t editMode);

}  // namespace zn
