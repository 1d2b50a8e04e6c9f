#pragma once
// TFrmCopyGrad ("Gradient Maker"): makes a gradient from the colours of a
// picture. The user loads or pastes a picture, draws a line across it,
// and the dialog samples the colours along the line and reduces them to a
// gradient of at most "Max Node Points:" nodes. The gradient editor keeps
// one instance while it is open, so picture, view and line survive
// between uses.
#include <QDialog>
#include <string>

#include "controls/gradient/grad_maker_model.h"

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace zn {

// The tool modes of the view.
enum TGradMakerTool : int32_t { gtLine = 0, gtZoom = 1, gtPan = 2 };

class IHelpDesk;
class TGradMakerView;

class TFrmCopyGrad final : public QDialog {
 public:
  // Help (may be null): where the help button goes.
  explicit TFrmCopyGrad(IHelpDesk* help, QWidget* parent = nullptr);
  ~TFrmCopyGrad() override;

  // The made gradient, or null.
  TRef<TGradRange> Result() const { return result_; }
  TGradMakerModel& Model() { return model_; }
  TGradMakerView& View() const { return *view_; }
  QSlider& NodeLimit() const { return *limit_; }
  QPushButton& AcceptButton() const { return *accept_; }

  // "Load": a picture file; false (nothing changed) when it cannot be read.
  bool LoadPicture(const std::string& fileName);
  // "Paste": the clipboard's picture; "No Image on Clipboard!" without one.
  void PastePicture();
  void SetTool(TGradMakerTool tool);
  // Makes the gradient again with the node limit and redraws the strip.
  void MakeGradient();
  // After the line changed: samples again and redraws.
  void LineChanged();

 private:
  void ChooseFile();

  TGradMakerModel model_;
  TRef<TGradRange> result_;
  TGradMakerView* view_ = nullptr;
  QWidget* strip_ = nullptr;
  QSlider* limit_ = nullptr;
  QLabel* limitLabel_ = nullptr;
  QPushButton* accept_ = nullptr;
  QToolButton* toolButtons_[4] = {};
};

}  // namespace zn
