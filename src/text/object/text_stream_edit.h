#pragma once
// TPreviewData_TextStreamEdit: the undo record of an interactive change of a
// text object's characters, styles or tab stops. It carries the text
// stream's own undo record and, when the same change also moved text
// parameters, their change record; undo steps replay it through the
// object's ApplyPreviewData.
#include <memory>

#include "drawing/shapes/preview_data.h"
#include "foundation/data/param_changes.h"
#include "text/text_stream_undo.h"

namespace zn {

class TPreviewData_TextStreamEdit final : public TPreviewData {
 public:
  // Takes Edit over (no reference added); parameter changes start empty.
  TPreviewData_TextStreamEdit(IInterface* owner, TRef<TTextStreamUndo> edit)
      : TPreviewData(owner), EditRecord(std::move(edit)) {}

  const TRef<TTextStreamUndo> EditRecord;
  // The text parameters' change of the same edit, or null.
  std::unique_ptr<TParamChanges> ParamChanges;

 protected:
  ~TPreviewData_TextStreamEdit() override = default;
};

}  // namespace zn
