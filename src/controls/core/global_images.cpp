/*
 * Keeps icon pictures in four lists, one per size, and hands out integer handles to them.
 * Registering a set puts its pictures into the list of its size and stores their indexes as a
 * record; drawing goes from handle to record, from size to row, and from the requested state to an
 * index in that row. One size code selects the entry of kGlobalImageSizes, the list and the row
 * alike.
 */
#include "controls/core/global_images.h"

#include "controls/core/bitmap_image.h"
#include "controls/core/icon_image.h"
#include "controls/core/icon_resources.h"
#include "foundation/assertion.h"

namespace zn {

int32_t ImageSizeCode(int32_t size) {
  for (size_t i = 0; i < kGlobalImageSizes.size(); ++i)
    if (kGlobalImageSizes[i] == size) return int32_t(i);
  return -1;
}

TGlobalImages::TGlobalImages(const IIconResources* resources)
    : resources_(resources), lists_{TImageList(16, 16), TImageList(24, 24), TImageList(32, 32), TImageList(48, 48)} {}

int32_t TGlobalImages::AddPicture(const TIconPicture& p, int32_t code) {
  TImageList& list = lists_[size_t(code)];
  // A count of 0x10000 means index 0xFFFF is taken, and the next one would not fit in a handle's
  // low 16 bits.
  if (!p.HasGraphic() || list.Count() > kMaxHandleIndex) return -1;
  const int32_t size = kGlobalImageSizes[size_t(code)];
  // An icon for the 48-pixel list must be exactly 48 wide; the smaller lists take icons of other
  // widths too.
  if (p.Kind() == TGraphicKind::Icon) return size < 48 || p.Width() == 48 ? list.AddIcon(p.Image()) : -1;
  if (p.BitsPerPixel() != 32 || size == 48) return list.AddBitmap(p.Image(), p.BitsPerPixel());
  // A 32-bit bitmap goes through an icon file image, which keeps its alpha;
  // one that cannot be an icon counts as absent.
  try {
    const TBitmap32 bitmap = BitmapFromImage(p.Image());
    return list.AddIcon(MakeIconFromBitmap32(&bitmap));
  } catch (const EAssertionFailed&) {
    return -1;
  }
}

int32_t TGlobalImages::RegisterIconSet(const TMultiStateIcon* icon) {
  if (!icon || icon->Size() == 0 || int32_t(iconSets_.size()) > kMaxHandleIndex) return -1;
  TGlobalIconSet set;
  set.Size = icon->Size();
  const int32_t code = ImageSizeCode(set.Size);
  bool added = false;
  if (code >= 0)
    for (TIconState s : {isNormal, isHot, isOn, isOnHot, isGray}) {
      set.Index[size_t(code)][size_t(s)] = AddPicture(icon->Picture(s), code);
      added = added || set.Index[size_t(code)][size_t(s)] >= 0;
    }
  // A size outside the four leaves code at -1 and skips the loop, so it ends here as well.
  if (!added) return -1;
  iconSets_.push_back(set);
  return int32_t(iconSets_.size() - 1) | kIconSetHandleFlag;
}

// The result points into iconSets_, so it holds until the next RegisterIconSet, which may move the
// records.
const TGlobalIconSet* TGlobalImages::FindSet(int32_t handle) const {
  // -1 has the flag bit set too, hence the test of the sign.
  if (handle < 0 || !(handle & kIconSetHandleFlag)) return nullptr;
  const size_t index = size_t(handle & kMaxHandleIndex);
  return index < iconSets_.size() ? &iconSets_[index] : nullptr;
}

namespace {

struct TListChoice {
  int32_t Index = -1;
  bool DisabledLook = false;
};

TListChoice ChooseListImage(const TGlobalIconSet::TRow& row, bool hot, bool disabled, bool on) {
  std::array<bool, kIconStateCount> present{};
  for (size_t i = 0; i < present.size(); ++i) present[i] = row[i] >= 0;
  const TIconChoice choice = ChooseIconState(present, hot, disabled, on);
  return {row[size_t(choice.State)], choice.DisabledLook};
}

}  // namespace

int32_t TGlobalImages::GetGlobalIconIndex(int32_t handle, int32_t size, bool hot, bool disabled, bool on) const {
  const TGlobalIconSet* set = FindSet(handle);
  const int32_t code = ImageSizeCode(size);
  if (!set || code < 0) return -1;
  // At a size the set was not registered at, the row holds -1 throughout, so the answer is -1 and
  // no other size stands in.
  return ChooseListImage(set->Index[size_t(code)], hot, disabled, on).Index;
}

void TGlobalImages::DrawGlobalIcon(QPainter& canvas, int32_t handle, int32_t x, int32_t y, int32_t size, bool hot,
                                   bool disabled, bool on) const {
  const TGlobalIconSet* set = FindSet(handle);
  const int32_t code = ImageSizeCode(size);
  if (!set || code < 0) return;
  const TListChoice choice = ChooseListImage(set->Index[size_t(code)], hot, disabled, on);
  lists_[size_t(code)].Draw(canvas, choice.Index, x, y, !choice.DisabledLook);
}

QImage TGlobalImages::LoadResourceIcon(const std::string& name, int32_t size) const {
  return resources_ ? resources_->LoadIcon(name, size) : QImage();
}

int32_t TGlobalImages::AddResourceIcon(const std::string& name, TImageList& list, int32_t size) const {
  return list.AddIcon(LoadResourceIcon(name, size));
}

int32_t TGlobalImages::RegisterResourceIcon(const std::string& name, int32_t size) {
  const int32_t code = ImageSizeCode(size);
  if (name.empty() || code < 0 || lists_[size_t(code)].Count() > kMaxHandleIndex) return -1;
  const int32_t index = AddResourceIcon(name, lists_[size_t(code)], size);
  // Index 5 at size 32 (code 2) gives 0x20005. The highest code, 3, stays below
  // kIconSetHandleFlag, so FindSet rejects these handles.
  return index < 0 ? -1 : index | code << 16;
}

}  // namespace zn
