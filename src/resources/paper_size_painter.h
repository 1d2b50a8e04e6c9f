#pragma once
// The pick list of paper sizes: one row per size with a paper icon, the name
// and the size in the unit the list file gave it; the document's own sizes
// in green, the catalogue's in black. The list shows the paper-size
// server's palettes as its categories.
#include <cstdint>
#include <string>

#include "drawing/stored_dynamic_painter.h"
#include "resources/category_forwarding.h"

namespace zn {

inline constexpr int32_t kPaperSizePainterID = 130;
inline constexpr int32_t kPaperSizeEditPainterID = 131;
inline constexpr int32_t kEditPaperSizeActionID = 500190;
inline constexpr char kEditSizeCaption[] = "Edit Size";

// Inches as the pick list shows them: up to three decimals, trailing zeros
// dropped. A value with decimals keeps one trailing blank ("8.5 "); a whole
// value is the bare number ("8"). The decimal separator is the locale's.
std::string FormatInch(float value);

class TPaperSizePainter : public TStoredDynamicPainter, public TForwardedCategories {
 public:
  // Rows of 300 x 26 pixels in one column, no big preview; WithEditItem
  // gives the list its "Edit Size" entry. The fourth argument is not used.
  TPaperSizePainter(TRef<IDynamicServer> server, bool withEditItem, int32_t activeRows, int32_t unused,
                    int32_t choiceRows);

  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // "Choice: " or "Active: " and the server index.
  std::string GetItemHint(int32_t index) const override;


 protected:
  // The server's palettes are the list's categories.
  ICategoryServer* ForwardedCategories() const override;
};

}  // namespace zn
