#pragma once
// The image commands that open a dialog on the selection: the image editor
// in its five modes, the mask editor, and "Convert to Bitmap". Each ends in
// one undo step (or none when the dialog is cancelled or nothing changed).
// The document editor is given the dialogs with its services; without them
// the commands do nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/undo/link_change_undo.h"
#include "images/edit/convert_to_bitmap.h"
#include "images/edit/image_edit_session.h"

namespace zn {

class TDocEditor;
class TZnDocument;

inline constexpr int32_t kActConvertToBitmap = 500269;
inline constexpr int32_t kActCropImage = 500170;
inline constexpr int32_t kActResampleImage = 500174;
inline constexpr int32_t kActAdjustImage = 500171;
inline constexpr int32_t kActEditMask = 500172;
inline constexpr int32_t kActBlurImage = 500333;
inline constexpr int32_t kActReduceImageColors = 500334;

class IImageDialogs {
 public:
  virtual ~IImageDialogs() = default;
  // The "Image Editor" on Image in Mode: the new object on acceptance, null
  // when cancelled or nothing changed.
  virtual TRef<TznImageShape> EditImage(TznImageShape& image, TImageEditMode mode) = 0;
  // The "Mask Editor": a clone of Image with the new mask, or null.
  virtual TRef<TznImageShape> EditMask(TznImageShape& image) = 0;
  // "Convert to Bitmap": the chosen background and resolution, or nothing.
  virtual std::optional<TConvertOptions> ConvertToBitmap(const std::vector<TRef<IInterface>>& objects,
                                                         const TRect2D& bounds, float scaleFactor) = 0;
  // "Select Scanner" with Names, Preselected chosen: the chosen index
  // (-1 when none), nothing when cancelled.
  virtual std::optional<int32_t> SelectScanner(const std::vector<std::string>& names, int32_t preselected) = 0;
  // Runs the paint program Program on File and returns when it ends, the
  // main window put aside meanwhile; false when it could not start.
  virtual bool RunExternalEditor(const std::string& program, const std::string& file) = 0;
};

// The help link and step caption of each editor mode.
const char* ImageEditorHelpName(TImageEditMode mode);
const char* ImageEditCaption(TImageEditMode mode);

// The selected links under the first one's parent that draw, in the
// parent's child order; empty when nothing is selected.
std::vector<TRef<IInterface>> SelectedDrawables(const TZnDocument* doc);

// The steps the commands hand to the undo manager; null when there is
// nothing to do. The conversion deletes the selection and puts the new
// image last on the active page.
TRef<TznUndo_LinkChange> EditSelectedImage(const TZnDocument* doc, IImageDialogs& dialogs, TImageEditMode mode);
TRef<TznUndo_LinkChange> EditSelectedMask(const TZnDocument* doc, IImageDialogs& dialogs);
TRef<TznUndo_LinkChange> ConvertSelectionToBitmap(const TZnDocument* doc, TZnLink* page,
                                                  const TConvertOptions& options, float defaultPixelsPerUnit);

void RegisterImageEditCommands(TDocEditor& editor);

}  // namespace zn
