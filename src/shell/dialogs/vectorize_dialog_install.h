#pragma once
// The "Vectorizer" dialog of the image commands, parented to the given
// widget's window.
#include <QPointer>
#include <QWidget>

#include "app/image_commands/vectorize_dialog.h"

namespace zn {

class IHelpDesk;
class IImageDialogs;

class TShellVectorizeDialog final : public IVectorizeDialog {
 public:
  // Help (may be null) opens the dialog's help pages; Images (may be null:
  // then the source cannot be edited) crop, resample and adjust the source.
  TShellVectorizeDialog(QWidget* inside, IHelpDesk* help, IImageDialogs* images = nullptr);
  TShellVectorizeDialog(const TShellVectorizeDialog&) = delete;
  TShellVectorizeDialog& operator=(const TShellVectorizeDialog&) = delete;

  std::optional<TVectorizeOutcome> Execute(TznImageShape& image, const TVectorizeRequest& request) override;

 private:
  QPointer<QWidget> inside_;
  IHelpDesk* help_;
  IImageDialogs* images_;
};

}  // namespace zn
