#pragma once
// The Qt image dialogs installed as the image commands' dialogs while an
// object of this class lives; the dialogs are parented to the window of the
// given widget.
#include <QPointer>
#include <QWidget>

#include "app/image_commands/image_edit_commands.h"

namespace zn {

class TQtImageDialogs final : public IImageDialogs {
 public:
  // Installs itself; the previous dialogs come back when it goes.
  explicit TQtImageDialogs(QWidget* inside);
  ~TQtImageDialogs() override;
  TQtImageDialogs(const TQtImageDialogs&) = delete;
  TQtImageDialogs& operator=(const TQtImageDialogs&) = delete;

  TRef<TznImageShape> EditImage(TznImageShape& image, TImageEditMode mode) override;
  TRef<TznImageShape> EditMask(TznImageShape& image) override;
  std::optional<TConvertOptions> ConvertToBitmap(const std::vector<TRef<IInterface>>& objects, const TRect2D& bounds,
                                                 float scaleFactor) override;

 private:
  QWidget* Parent() const { return inside_ ? inside_->window() : nullptr; }

  QPointer<QWidget> inside_;
  IImageDialogs* previous_ = nullptr;
};

}  // namespace zn
