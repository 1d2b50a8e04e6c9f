#pragma once
// TznPrintPage: one item of a print job (a page, a master page or the
// current selection) and where it lands on the paper. The print dialog
// rebuilds its list of them whenever the print range changes;
// TznPrinter::LayoutPage fills in SourceRect, PlacedRect and Transform.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "drawing/shapes/draw_shape.h"

namespace zn {

// Kind.
enum : uint8_t {
  kPrintItemMaster = 0,
  kPrintItemPage = 1,
  kPrintItemSelection = 2,
};

// PageIndex of the selection item.
inline constexpr int32_t kSelectionPageIndex = -1;
inline constexpr char kSelectionItemTitle[] = "Current Selection";

class TznPrintPage : public TRefObj {
 public:
  TznPrintPage() = default;

  bool IsSelection() const { return Kind == kPrintItemSelection; }

  int32_t PageIndex = kSelectionPageIndex;
  // Union of the bounds of the objects printed; empty without any.
  TRect2D ContentBounds = kEmptyShapeRect;
  // (0, 0, page width, page height); for the selection its bounds.
  TRect2D PageRect{};
  // UTF-8 form of the display name.
  std::string Title;
  // Paper millimetres.
  TRect2D PlacedRect{};
  // Document millimetres.
  TRect2D SourceRect{};
  // Document millimetres to paper millimetres.
  TAffineMatrix Transform;
  uint8_t Kind = kPrintItemPage;
  // Owned by the item; nothing sets it yet.
  TRef<IInterface> Extra;

 protected:
  ~TznPrintPage() override = default;
};

}  // namespace zn
