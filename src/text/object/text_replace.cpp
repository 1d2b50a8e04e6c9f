#include "text/object/text_replace.h"

#include "document/undo/preview_undo.h"
#include "text/object/text_box.h"

namespace zn {

TRef<TZnUndo> MakeReplaceTextStep(TznTextBox& box, int32_t first, int32_t last, const std::u16string& with,
                                  int32_t editMode) {
  TZNTextStream* stream = box.GetTextStream();
  // Character 0 is the first paragraph mark, which no edit removes.
  if (!stream || first < 1 || last < first || last > stream->GetLastPlacedIndex()) return nullptr;
  if (stream->GetText(first, last) == with) return nullptr;
  box.BeginPreview();
  TZNTextStream* preview = box.GetPreviewStream();
  // The run types after character Last; deleting the selection brings it
  // back to just before First.
  preview->BeginTyping(last);
  preview->ClearSelection();
  preview->SelectRange(first, last);
  preview->DeleteSelected();
  if (!with.empty()) preview->TypeText(with, 0);
  box.CharsChanged = true;
  TRef<TPreviewData> data = box.CreatePreviewData();
  box.EndPreview();
  if (!data) return nullptr;
  TReleaseList<TPreviewData> items;
  items.Add(data.Detach());
  return MakeRef<TznUndo_PreviewChanges>(kReplaceTextCaption, editMode, std::move(items));
}

}  // namespace zn
