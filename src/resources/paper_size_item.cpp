/*
 * Holds a paper size in millimetres and converts it to the units of a work space only when it is
 * shown. Width, height and the generated name go through the same ShownUnits, so they agree with
 * each other. Comparing uses the stored millimetres and is not affected by the units.
 */
#include "resources/paper_size_item.h"

#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"

namespace zn {

TStoredPaperSize::TStoredPaperSize(std::string name, float width, float height, int32_t kind)
    : Kind(kind), Width(width), Height(height), Name(std::move(name)) {}

bool TStoredPaperSize::Equals(const TStorageItem& other) const {
  const auto* size = dynamic_cast<const TStoredPaperSize*>(&other);
  if (!size) return false;
  // 210 x 297 equals 297 x 210. Name and kind are not compared, so two differently named sizes of
  // the same dimensions count as equal.
  return (AlmostEqual(Width, size->Width) && AlmostEqual(Height, size->Height)) ||
         (AlmostEqual(Width, size->Height) && AlmostEqual(Height, size->Width));
}

TRef<TStorageItem> TStoredPaperSize::MakeCopy() const {
  auto copy = MakeRef<TStoredPaperSize>(Name, Width, Height, Kind);
  // The constructor does not take Units, so it is set here; the copy borrows the same work space,
  // which must outlive it as well.
  copy->Units = Units;
  CopyStateTo(*copy);
  return copy;
}

std::string TStoredPaperSize::GetName() const {
  if (!Name.empty()) return Name;
  return ShownUnits().FormatSize(GetWidth(), GetHeight(), kFormatDecimalOnly);
}

float TStoredPaperSize::GetWidth() const { return static_cast<float>(ShownUnits().FromMM(Width)); }

float TStoredPaperSize::GetHeight() const { return static_cast<float>(ShownUnits().FromMM(Height)); }

const TWorkSpace& TStoredPaperSize::ShownUnits() const { return Units ? *Units : MillimetreWorkSpace(); }

TStoredPaperSize* TPaperSizePal::GetItem(int32_t index) const {
  return index >= 0 && index < Items.Count() ? Items[index] : nullptr;
}

}  // namespace zn
