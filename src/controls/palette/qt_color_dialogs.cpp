/*
 * Supplies the two dialog functions the colour actions call, each a modal Qt picker over the
 * active window. Both return false on cancel and write their in-out argument only when something
 * was chosen.
 */
#include "controls/palette/qt_color_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>

#include "foundation/text/utf_text.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

bool EditRgb(uint32_t& color) {
  const QColor chosen = QColorDialog::getColor(QColor::fromRgb(color & 0xFFFFFF), QApplication::activeWindow(),
                                               "RGB Color");
  // Qt reports a cancelled dialog as an invalid colour.
  if (!chosen.isValid()) return false;
  // QColor::rgb sets the alpha byte to FF; the mask brings the value back to plain RRGGBB.
  color = chosen.rgb() & 0xFFFFFF;
  return true;
}

std::string PaletteTitle(const TUniColorPalette& palette) {
  const std::string brand = Utf16ToUtf8(palette.Vendor);
  const std::string name = Utf16ToUtf8(palette.PaletteName);
  return brand.empty() ? name : brand + " " + name;
}

bool PickPalette(IUniColorServer& server, int32_t& paletteIndex) {
  const TRef<TColorLib> library = server.GetColorLib();
  if (!library || library->GetPaletteCount() == 0) return false;
  QStringList titles;
  for (int32_t i = 0; i < library->GetPaletteCount(); ++i) {
    const TUniColorPalette* palette = library->GetPalette(i);
    // A missing palette still gets an empty title, so that positions in the list stay equal to
    // palette indexes.
    titles << QString::fromStdString(palette ? PaletteTitle(*palette) : std::string());
  }
  bool accepted = false;
  // A negative index, meaning no current palette, preselects the first entry.
  const int current = std::max(0, server.GetCurrentPaletteIndex());
  const QString chosen = QInputDialog::getItem(QApplication::activeWindow(), "Color Library", "Color palette:", titles,
                                               current, false, &accepted);
  if (!accepted) return false;
  paletteIndex = static_cast<int32_t>(titles.indexOf(chosen));
  return paletteIndex >= 0;
}

}  // namespace

TColorDialogs QtColorDialogs() { return {.EditRgb = EditRgb, .PickPalette = PickPalette}; }

}  // namespace zn
