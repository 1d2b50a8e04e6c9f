#pragma once
// The "Vectorizer" dialog installed as the image commands' trace dialog
// while an object of this class lives, parented to the given widget's
// window.
#include <QPointer>
#include <QWidget>

#include "app/image_commands/vectorize_dialog.h"

namespace zn {

class IHelpDesk;

class TShellVectorizeDialog final : public IVectorizeDialog {
 public:
  // Installs itself; the previous dialog comes back when it goes. Help (may
  // be null) opens the dialog's help pages.
  TShellVectorizeDialog(QWidget* inside, IHelpDesk* help);
  ~TShellVectorizeDialog() override;
  TShellVectorizeDialog(const TShellVectorizeDialog&) = delete;
  TShellVectorizeDialog& operator=(const TShellVectorizeDialog&) = delete;

  std::optional<TVectorizeOutcome> Execute(TznImageShape& image, const TVectorizeRequest& request) override;

 private:
  QPointer<QWidget> inside_;
  IHelpDesk* help_;
  IVectorizeDialog* previous_ = nullptr;
};

}  // namespace zn
