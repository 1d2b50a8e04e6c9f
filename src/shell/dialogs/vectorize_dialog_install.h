#pragma once
// The "Vectorizer" dialog installed as the image commands' trace dialog
// while an object of this class lives, parented to the given widget's
// window.
#include <QPointer>
#include <QWidget>

#include "app/image_commands/vectorize_dialog.h"

namespace zn {

class TShellVectorizeDialog final : public IVectorizeDialog {
 public:
  // Installs itself; the previous dialog comes back when it goes.
  explicit TShellVectorizeDialog(QWidget* inside);
  ~TShellVectorizeDialog() override;
  TShellVectorizeDialog(const TShellVectorizeDialog&) = delete;
  TShellVectorizeDialog& operator=(const TShellVectorizeDialog&) = delete;

  std::optional<TVectorizeOutcome> Execute(TznImageShape& image, const TVectorizeRequest& request) override;

 private:
  QPointer<QWidget> inside_;
  IVectorizeDialog* previous_ = nullptr;
};

}  // namespace zn
