#pragma once
// The Qt image dialogs of the image commands, parented to the window of the
// given widget.
#include <QPointer>
#include <functional>
#include <string>
#include <QWidget>

#include "app/image_commands/image_edit_commands.h"

namespace zn {

class IHelpDesk;
class IVectorizeDialog;
class TBtnDrawerSlot;
class TWorkSpace;

class TQtImageDialogs final : public IImageDialogs {
 public:
  // Units: in which "Convert to Bitmap" writes the selection's size. Help
  // (may be null): where the dialogs' help buttons go. Vectorizer (may
  // be null) traces the mask in the mask editor; without it the mask is
  // traced with the default settings. Drawers (may be null): the current
  // button drawer, behind the image editor's pages.
  TQtImageDialogs(QWidget* inside, const TWorkSpace& units, IHelpDesk* help, IVectorizeDialog* vectorizer = nullptr,
                  const TBtnDrawerSlot* drawers = nullptr);
  TQtImageDialogs(const TQtImageDialogs&) = delete;
  TQtImageDialogs& operator=(const TQtImageDialogs&) = delete;

  TRef<TznImageShape> EditImage(TznImageShape& image, TImageEditMode mode) override;
  TRef<TznImageShape> EditMask(TznImageShape& image) override;
  std::optional<TConvertOptions> ConvertToBitmap(const std::vector<TRef<IInterface>>& objects, const TRect2D& bounds,
                                                 float scaleFactor) override;
  std::optional<int32_t> SelectScanner(const std::vector<std::string>& names, int32_t preselected) override;
  // The program runs while the main window is hidden and disabled; the
  // window comes back as it was whatever happens.
  bool RunExternalEditor(const std::string& program, const std::string& file) override;

 private:
  QWidget* Parent() const { return inside_ ? inside_->window() : nullptr; }

  QPointer<QWidget> inside_;
  const TWorkSpace& units_;
  IHelpDesk* help_;
  IVectorizeDialog* vectorizer_;
  const TBtnDrawerSlot* drawers_;
};

}  // namespace zn
