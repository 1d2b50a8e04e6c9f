#pragma once
// TPreviewData_CurveEdit: a change of a curve object's nodes carried through
// the preview protocol: the undo step "Curve edit" holds one, the object
// keeps it during the preview and applies it (or reverts it) when the
// preview is updated.
#include <utility>

#include "document/curve_object/curve_change.h"
#include "drawing/shapes/preview_data.h"

namespace zn {

class TPreviewData_CurveEdit final : public TPreviewData {
 public:
  // Takes Change over; it is freed with the item.
  TPreviewData_CurveEdit(IInterface *owner, TCurveChange change) : TPreviewData(owner), Change(std::move(change)) {}

  const TCurveChange Change;

 protected:
  ~TPreviewData_CurveEdit() override = default;
};

}  // namespace zn
