#pragma once
// The modal "Cutfile Manager" dialog on Qt: top bar, tool bar, docked side
// panel ("Color Separation", "Arrange Cutfile"), the view with its range
// bars and arrange tools, the tile list, the bottom bar and the main menu.
// The job and all rules live in TCutDialogModel; the form answers the
// model's properties under its owner id, its property controls are tool
// controls (so their edits are commands that lessons record and play back),
// its buttons run the model's commands, and it is the model's host.
//
// The job is built once the form is first shown (Open), so a form can be
// made and inspected before its page is turned into a job. Nothing of the
// job flows back to the document when the dialog closes.
#include <functional>
#include <memory>

#include "framework/builder/dlg_tools.h"
#include "output/cut_dialog/cut_dialog_model.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace zn {

class IHelpDesk;
class TBtnDrawerSlot;
class TCutCutterPanel;
class TCutJobCommands;
class TCutJobDialogs;
class TCutViewWidget;
class TWorkSpace;

inline constexpr char kCutDialogTitle[] = "Cutfile Manager";
inline constexpr char kCutDialogHelpLink[] = "CutPreviewDlg";
inline constexpr char kCutColorsHelpPage[] = "cut_colors.html";
inline constexpr char kCutSizePositionHelpPage[] = "cut_size_position.html";
inline constexpr char kCutSelectionHelpPage[] = "cut_selected_size.html";

class TCutDialogForm final : public TModalDlgToolForm, public ICutDialogHost {
 public:
  // Output gives the spool folder, the cut spooler and the message boxes;
  // WorkSpace the user's units (null: millimetres); Help (may be null) is
  // where "Help", "Help Topics" and the groups' help buttons go.
  explicit TCutDialogForm(TRef<TCutMaker> maker, TOutputServices output = {}, TWorkSpace* workSpace = nullptr,
                          IHelpDesk* help = nullptr, QWidget* parent = nullptr,
                          const TBtnDrawerSlot* drawers = nullptr);
  ~TCutDialogForm() override;

  TCutDialogModel& Model() { return *model_; }
  TCutViewWidget* View() const { return view_; }
  QTreeWidget* ColorList() const { return colorList_; }
  QListWidget* TileList() const { return tileList_; }
  QTabWidget* SidePanel() const { return sidePanel_; }
  QMenuBar* MenuBar() const { return menuBar_; }
  // Group boxes where the colour, cutter and selection controls live.
  QGroupBox* CutterBox() const { return cutterBox_; }
  TCutCutterPanel* CutterPanel() const { return cutterPanel_; }
  QLabel* StatusLabel() const { return status_; }

  // Builds the job on first call (the form does so when first shown).
  void Open();
  bool IsOpen() const { return opened_; }

  // The model's properties.
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;

  // ---- ICutDialogHost ----
  int32_t ViewWidth() const override;
  int32_t ViewHeight() const override;
  void FillColorList() override;
  void FillTileList() override;
  void UpdateControls() override;
  void UpdateScrollBars() override;
  void RepaintView() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildTopBar();
  QWidget* BuildLeftBar();
  QWidget* BuildSidePanel(const TBtnDrawerSlot* drawers);
  QWidget* BuildColorPage();
  QWidget* BuildArrangePage();
  QWidget* BuildViewArea();
  QWidget* BuildArrangeTools();
  QWidget* BuildBottomBar();
  QWidget* BuildTileBar();
  void BuildMenu();
  // A tool button that sets property Id to Value: a command of the model.
  QToolButton* CommandButton(const char* caption, const char* hint, int32_t id, int32_t value);
  // A tool button that runs Command: enabled while bound.
  QToolButton* CommandToolButton(const char* caption, const char* hint, TCutCommand command);
  // A menu entry or button for a job command: enabled while bound.
  QAction* CommandAction(QMenu* menu, const char* caption, TCutCommand command, const char* shortcut = nullptr);
  QAction* Action(QMenu* menu, const char* caption, const char* shortcut, std::function<void()> run);
  // The list handlers, run by the commands the lists submit; false for a
  // row or entry the job does not have.
  bool ColorItemChanged(int index, bool included);
  bool ColorClicked(int index);
  // Code: the tile list entry's colour * 65536 + tile.
  bool TileClicked(int code);
  // Runs Command as a command of the form's own.
  void SubmitCommand(TCutCommand command);
  // Shows or closes the side panel, and the docker button that undoes it.
  void ShowDocker(bool shown);
  // Submits the view switch Property turned over.
  void ToggleView(int32_t property);

  std::unique_ptr<TCutDialogModel> model_;
  IHelpDesk* help_;
  // The job's commands and property levels, bound while the form lives.
  std::unique_ptr<TCutJobCommands> jobCommands_;
  std::unique_ptr<TCutJobDialogs> jobDialogs_;
  TCutCutterPanel* cutterPanel_ = nullptr;
  std::vector<std::pair<QAction*, TCutCommand>> commandActions_;
  TCutViewWidget* view_ = nullptr;
  QTreeWidget* colorList_ = nullptr;
  QListWidget* tileList_ = nullptr;
  QTabWidget* sidePanel_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QGroupBox* cutterBox_ = nullptr;
  QWidget* arrangeTools_ = nullptr;
  QCheckBox* tileView_ = nullptr;
  QCheckBox* sideView_ = nullptr;
  QToolButton* closeDocker_ = nullptr;
  QToolButton* showDocker_ = nullptr;
  QScrollBar* horzBar_ = nullptr;
  QScrollBar* vertBar_ = nullptr;
  QLabel* status_ = nullptr;
  bool opened_ = false;
  bool filling_ = false;
};

}  // namespace zn
