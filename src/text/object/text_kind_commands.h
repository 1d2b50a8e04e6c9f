#pragma once
// The document commands that change the kind of a text object: the convert
// command, which makes artistic, arc, vertical or box text of a text, and
// "Fit Text to Path", which binds a text to the outline of another object.
// Each builds the new text and the one undo step that puts it in the old
// one's place; the caller hands the step to the document's undo manager.
#include <cstdint>
#include <string>
#include <vector>

#include "document/undo/link_change_undo.h"
#include "text/object/text_box.h"

namespace zn {

inline constexpr char kConvertTextCaption[] = "Convert Text";
inline constexpr char kFitTextToPathCaption[] = "Fit Text to Path";
inline constexpr char kFitTextToPathMessage[] =
    "To fit text to a path, you must have a single text object and a path shape selected";

// Text as a text of Kind: 1 arc, 2 vertical, 4 box, any other (3 included)
// artistic; path text comes only from fitting to a path. Null when Text is
// of that kind already or has no stream.
TRef<TznTextBox> ConvertTextKind(const TznTextBox& text, int32_t kind);

// The convert command on one text: the step that puts the converted text
// in its place, or null when nothing changes or the text has no parent.
TRef<TznUndo_LinkChange> MakeConvertTextUndo(TznTextBox& text, int32_t kind);

// "Fit Text to Path" on the selection: exactly a text with a stream and an
// object that offers curves, in either order. The path object gets a link
// number when it has none. Null with Message set to the command's message
// when the selection does not fit.
TRef<TznUndo_LinkChange> MakeFitTextToPathUndo(const std::vector<TZnLink*>& selection, std::string& message);

}  // namespace zn
