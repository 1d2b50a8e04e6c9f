#pragma once
// TStaticStringFormatter: a property formatter that shows a fixed caption
// whatever the value, optionally after an icon; it titles the pick-list
// properties of the clip-art and shape-art libraries.
#include <QImage>
#include <cstdint>
#include <string>

#include "resources/prop_formatter.h"

namespace zn {

class TStaticStringFormatter : public TGenericFormatter {
 public:
  // IconIndex -1 or 0: no icon. Icon is that icon of the program's image
  // list, which the caller looks up.
  TStaticStringFormatter(std::string text, int32_t iconIndex, QImage icon = QImage());

  std::string Text;
  int32_t IconIndex;

 protected:
  // White, then the caption in black: at indent 0 without an icon, else at
  // indent 18 after the icon at (Left, Top + 1).
  void Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state, const TProperty* prop) override;
  std::string FormatText(const TData* /*item*/, const TProperty* /*prop*/) const override { return Text; }

 private:
  QImage icon_;
};

}  // namespace zn
