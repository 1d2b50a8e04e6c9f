/*
 * Supplies the model's path item, which measures its outline once, the item list, which skips
 * nulls and answers bad indexes with null, and a factory for unfilled black outlines.
 */
#include "import/model/mfp_logo.h"

#include <utility>

namespace zn {

TRect2D TmfpGeoPath::GetBounds() {
  if (!boundsComputed_) {
    boundsComputed_ = true;
    bounds_ = path_ ? path_->GetPathBounds() : kEmptyImportRect;
  }
  return bounds_;
}

void TmfpLogo::Add(TRef<TmfpGeneric> item) {
  if (item) items_.push_back(std::move(item));
}

TmfpGeneric* TmfpLogo::GetItem(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

TRef<TmfpGeoPath> MakeHairlinePath(std::unique_ptr<TVectorPath> path) {
  auto item = MakeRef<TmfpGeoPath>();
  item->SetPath(std::move(path));
  // A new item carries the zero matrix, which would collapse the whole outline to one point.
  item->Matrix = TAffineMatrix{};
  item->FillColor = kMfpNone;
  item->PenColor = kMfpBlack;
  item->PenStyle = kMfpPenSolid;
  item->PenWidth = 0;
  return item;
}

}  // namespace zn
