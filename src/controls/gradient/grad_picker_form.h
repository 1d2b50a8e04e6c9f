#pragma once
// TGradPickerFrm ("Gradient Editor"): the modal dialog in which the user
// picks a gradient from the gradient library or edits one: its nodes
// (position, colour, transparency), kind, angle, gamma correction and the
// conical sweep's symmetry, with a live preview of the kind. It changes
// no document object and no server; its one result is the gradient it
// holds when it closes with Accepted.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "controls/gradient/grad_edit_model.h"
#include "controls/colour/rgb_colour_state.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace zn {

class TBtnDrawerSlot;
class TChannelRows;
class TColourPickerButton;
class TCursorTable;
class TGlobalGradientServer;
class IHelpDesk;
class TGradBarBox;
class TFrmCopyGrad;
class TStaticGrid;
class TThemePageControl;
class IUserCmd;

// What the editor needs of the program; every member may be unset.
struct TGradEditorServices {
  // The gradient library (server 130) of the library page.
  TGlobalGradientServer* Gradients = nullptr;
  // The RGB colour dialog on Colour ($RRGGBB); true when accepted.
  std::function<bool(uint32_t& colour)> EditRgb;
  // The current button drawer, behind the pages.
  const TBtnDrawerSlot* Drawers = nullptr;
  const TCursorTable* Cursors = nullptr;
  // Where the help buttons go.
  IHelpDesk* Help = nullptr;
};

// The pages of the editor.
enum TGradEditorPage : int { gpLibrary = 0, gpEdit = 1 };

class TGradPickerFrm final : public QDialog {
 public:
  explicit TGradPickerFrm(TGradEditorServices services, QWidget* parent = nullptr);
  ~TGradPickerFrm() override;

  // Replaces the edited gradient (null is ignored).
  void SetGradient(TRef<TGradRange> gradient);
  TRef<TGradRange> Gradient() const { return model_.GradientRef(); }
  void ShowPage(TGradEditorPage page);

  TGradEditModel& Model() { return model_; }
  // The colour model of the channel rows: 0 RGB, 1 HSV, 2 CMY, 3 LAB.
  void SetColorModel(int model);
  TChannelRows& Rows() const { return *rows_; }
  TStaticGrid& LibraryGrid() const { return *grid_; }
  QListWidget& Categories() const { return *categories_; }
  TGradBarBox& Bar() const { return *bar_; }
  QWidget& Preview() const { return *preview_; }

  // Node and gradient commands of the menu and buttons.
  void EditNodeColour();
  void DeleteNode();
  void ClearAllNodes();
  void ReverseNodes();
  void SetKind(uint8_t kind);
  void RotateBy90();
  void CopyToClipboard();
  void PasteFromClipboard();
  void CreateFromImage();
  // The channel rows changed (typed or slid).
  void ChannelsEdited();

 private:
  void BuildLibraryPage(QWidget* page);
  void BuildEditPage(QWidget* page);
  void BuildMenu();
  void CategoryChosen(int row);
  void GridPicked(IUserCmd* cmd, int32_t context);
  void Redraw();
  void UpdateTypePreview();
  void ShowCurrentNode();
  void ShowCurrentColour();
  void ApplyColourToNode(uint32_t colour);
  void BarResult(const TGradMouseResult& result);
  void GradientReplaced();
  TChannelModel ChannelModel() const;

  TGradEditorServices services_;
  TGradEditModel model_;
  TRgbColourState state_;
  uint32_t currentColour_ = 0xFFFFFFFF;
  int colorModel_ = 0;
  int updating_ = 0;
  TThemePageControl* pages_ = nullptr;
  QListWidget* categories_ = nullptr;
  TStaticGrid* grid_ = nullptr;
  QComboBox* modelCombo_ = nullptr;
  QCheckBox* gamma_ = nullptr;
  TChannelRows* rows_ = nullptr;
  TColourPickerButton* pickerButton_ = nullptr;
  std::array<QToolButton*, 4> kindButtons_{};
  QWidget* preview_ = nullptr;
  QDoubleSpinBox* position_ = nullptr;
  QSpinBox* angle_ = nullptr;
  QCheckBox* symmetrical_ = nullptr;
  TGradBarBox* bar_ = nullptr;
  TFrmCopyGrad* maker_ = nullptr;  // made on first use, freed on close
};

}  // namespace zn
