/*
 * Wraps the three dialogs in callbacks that create a dialog for each call and drop it afterwards.
 * The RGB callback is also handed to the other two, so an RGB edit started inside them uses the
 * same remembered colour model.
 */
#include "controls/colour/colour_dialogs.h"

#include <QApplication>
#include <memory>

#include "controls/colour/colour_object_dialog.h"
#include "controls/colour/rgb_colour_dialog.h"
#include "resources/colour/uni_color_server.h"

namespace zn {

TColorDialogs ProgramColourDialogs(std::function<TColourLibraryFiles()> files,
                                   std::function<void(const std::string& current)> keepCurrent, IHelpDesk* help) {
  // Shared, because the lambda holding it is copied several times and the copies must agree on the
  // model last used; HSV comes first.
  auto rgbModel = std::make_shared<int>(chHSV);
  auto editRgb = [rgbModel, help](uint32_t& color) {
    TRgbColourDialog dialog(help, QApplication::activeWindow());
    dialog.SetColorModel(*rgbModel);
    const bool accepted = dialog.Execute(color);
    *rgbModel = dialog.ColorModel();
    // Drops the top byte, 0xFF336699 becoming 0x336699, after a cancel too.
    color &= 0xFFFFFF;
    return accepted;
  };
  auto pickPalette = [files, keepCurrent, editRgb, help](IUniColorServer& server, int32_t& paletteIndex) {
    // The dialog's constructor dereferences both, so a server lacking either is refused here.
    if (!server.GetColorLib() || !server.GetConverter()) return false;
    TColourLibraryDialog dialog(server, files(), editRgb, help, QApplication::activeWindow());
    const bool chosen = dialog.Execute(paletteIndex);
    keepCurrent(dialog.Files().Current);
    return chosen;
  };
  auto editColor = [editRgb, help](IUniColorServer& server, int32_t& paletteIndex, int32_t& colorIndex) {
    if (!server.GetConverter()) return false;
    TColourObjectDialog dialog(*server.GetConverter(), editRgb, help, QApplication::activeWindow());
    return dialog.Execute(server, paletteIndex, colorIndex);
  };
  TColorDialogs dialogs;
  dialogs.EditRgb = editRgb;
  dialogs.PickPalette = pickPalette;
  dialogs.EditColor = editColor;
  return dialogs;
}

}  // namespace zn
