/*
 * Builds the cut dialog and turns what the user does in it into property writes. Command buttons,
 * menu commands and list clicks submit a property number with a value; SetData acts on the form's
 * own numbers and passes the rest to the model. On the way back, GetData, UpdateControls, the Fill
 * methods and UpdateScrollBars bring the model's state into the widgets. While they change widgets
 * whose signals would submit again, filling_ or a signal blocker keeps those signals quiet. The
 * constructor only prepares the controls; Open builds the job after the first show.
 */
#include "output/cut_dialog/cut_dialog_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/core/gray_icon.h"
#include "controls/core/help_buttons.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_scroll_bar.h"
#include "controls/core/static_tool_btn.h"
#include "controls/core/theme_page_control.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "foundation/data/data_values.h"
#include "output/cut_dialog/cut_cutter_panel.h"
#include "output/cut_dialog/cut_job_commands.h"
#include "output/cut_dialog/cut_job_dialogs.h"
#include "output/cut_dialog/cut_view_navigation.h"
#include "output/cutting/plotter_manager.h"
#include "output/cut_dialog/cut_view_widget.h"

namespace zn {

namespace {

// These are tab positions, so they must match the order of the addTab calls in BuildSidePanel.
constexpr int kColorPage = 0;
constexpr int kArrangePage = 1;

// A hint "short|long" shows its short part as the tool tip and its long
// part (the whole hint when it has no "|") in the status line.
void SetHint(QWidget* widget, const QString& hint) {
  const qsizetype bar = hint.indexOf('|');
  widget->setToolTip(bar < 0 ? hint : hint.left(bar));
  widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// An excluded colour's row is grey; the tiling column is blue otherwise.
void ShowExclusion(QTreeWidgetItem& item, bool excluded) {
  for (int c = 0; c < 4; ++c) item.setForeground(c, excluded ? QColor(Qt::gray) : QColor(Qt::black));
  // Set after the loop, because the loop has just painted this column black as well.
  if (!excluded) item.setForeground(2, QColor(0, 128, 255));
}

QIcon Swatch(uint32_t argb) {
  QPixmap pixmap(18, 12);
  // The conversion by fromRgba keeps the alpha byte, which the plain QColor constructor would
  // drop.
  pixmap.fill(QColor::fromRgba(argb));
  return QIcon(pixmap);
}

}  // namespace

// The order of construction matters. The model comes first, then jobCommands_, which
// BuildColorPage hands to the cutter panel, then the bars and pages, and last the calls that read
// the finished controls.
TCutDialogForm::TCutDialogForm(TRef<TCutMaker> maker, TOutputServices output, TWorkSpace* workSpace, IHelpDesk* help,
                               QWidget* parent, const TBtnDrawerSlot* drawers)
    : TModalDlgToolForm(kCutDialogOwnerID, nullptr, LiveDialogHostServices(), parent),
      model_(std::make_unique<TCutDialogModel>(std::move(maker))),
      help_(help) {
  model_->Output = std::move(output);
  model_->WorkSpace = workSpace;
  // Without a help desk the command stays unbound, and UpdateControls then disables its button and
  // menu entry.
  if (help_) model_->Commands.Bind(TCutCommand::HelpTopics, [this] { help_->OpenHelpPage(kCutDialogHelpLink); });
  model_->Commands.Bind(TCutCommand::ResetToJob, [this] { model_->ResetToJob(); });
  model_->Commands.Bind(TCutCommand::RevertEdits, [this] { model_->RevertEdits(); });
  BindZoomCommands(*model_);
  jobCommands_ = std::make_unique<TCutJobCommands>(*model_);
  jobDialogs_ = std::make_unique<TCutJobDialogs>(*model_, this);
  setWindowTitle(kCutDialogTitle);
  setFont(QFont("Trebuchet MS", font().pointSize()));
  resize(1092, 637);
  model_->Host = this;

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  BuildMenu();
  root->setMenuBar(menuBar_);
  root->addWidget(BuildTopBar());
  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildLeftBar());
  middle->addWidget(BuildViewArea(), 1);
  middle->addWidget(BuildSidePanel(drawers));
  middle->addWidget(BuildTileBar());
  root->addLayout(middle, 1);
  root->addWidget(BuildBottomBar());
  // Disabled buttons show the program's grey pictures.
  MakeGrayIcons(this);
  Start();
  // Uses the menu actions, the side panel, the arrange tools and the colour list without null
  // checks, so the Build calls must all have run.
  UpdateControls();
}

// The form is going away, so the model must not call it as host any more. The model itself is
// still alive here, as members are destroyed after this body.
TCutDialogForm::~TCutDialogForm() { model_->Host = nullptr; }

// ---- Building ----

QWidget* TCutDialogForm::BuildTopBar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 2, 4, 2);
  auto add = [&](QToolButton* button) {
    row->addWidget(button);
    return button;
  };
  // Undo and Redo are properties of their own and carry no cutCommand mark, so the IsBound pass in
  // UpdateControls leaves them alone.
  for (auto [caption, id] : {std::pair{"Undo", kCutPropUndo}, std::pair{"Redo", kCutPropRedo}})
    add(CommandButton(caption, nullptr, id, 1));
  add(CommandToolButton("Zoom In", nullptr, TCutCommand::ZoomIn));
  add(CommandToolButton("Zoom Out", "Zoom Out one level.", TCutCommand::ZoomOut));
  add(CommandToolButton("Zoom to Selected", "Zoom to the Selected Items", TCutCommand::ZoomToSelected));
  add(CommandToolButton("Zoom to All", nullptr, TCutCommand::ZoomToAll));
  row->addSpacing(12);
  struct TJobButton {
    const char* caption;
    const char* hint;
    TCutCommand command;
  };
  for (const TJobButton& b : {TJobButton{"Spooler", "Launch Spooler", TCutCommand::LaunchSpooler},
                              TJobButton{"Nest", "Nest all groups in current color", TCutCommand::AutoNest},
                              TJobButton{"Load Cut Job", nullptr, TCutCommand::LoadJob},
                              TJobButton{"Save Cut Job", nullptr, TCutCommand::SaveJob},
                              TJobButton{"Rotate", "Rotate All|Rotate everything 90 Degrees.", TCutCommand::RotateAll}}) {
    // A null hint makes CommandButton show the caption as the hint, as for the two job file
    // buttons.
    add(CommandToolButton(b.caption, b.hint, b.command));
  }
  row->addStretch(1);
  tileView_ = CheckControl("Tile View", kCutPropTileView);
  sideView_ = CheckControl("Side View", kCutPropSideView);
  row->addWidget(tileView_);
  row->addWidget(sideView_);
  return bar;
}

QWidget* TCutDialogForm::BuildLeftBar() {
  auto* bar = new QWidget;
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(2, 2, 2, 2);
  struct TTool {
    const char* caption;
    const char* hint;
    int32_t mode;
  };
  for (const TTool& t : {TTool{"Picker", "Picker tool|Use the picker tool to select objects in the cutfile.", ctPicker},
                         TTool{"Pan", "Pan tool|Use the pan tool to reposition the current view.", ctPan},
                         TTool{"Zoom", "Zoom tool|Zoom to a marquee selection", ctZoom}}) {
    // The three tools write to one property and differ in the value, so choosing one replaces the
    // mode set by another.
    QToolButton* button = ButtonControl(t.caption, kCutPropToolMode, t.mode);
    SetHint(button, t.hint);
    button->setAutoRaise(true);
    column->addWidget(button);
  }
  column->addSpacing(8);
  // The enum value doubles as the value of the selection command property: Duplicate sends 1 and
  // Delete sends 2. The Edit menu reaches the same commands by the other route, through
  // SubmitCommand.
  for (auto [caption, command] : {std::pair{"Duplicate", TCutCommand::Duplicate}, std::pair{"Delete", TCutCommand::Delete}})
    column->addWidget(CommandButton(caption, nullptr, kCutPropSelectionCommand, static_cast<int32_t>(command)));
  column->addStretch(1);
  return bar;
}

QWidget* TCutDialogForm::BuildSidePanel(const TBtnDrawerSlot* drawers) {
  sidePanel_ = new TThemePageControl(drawers);
  sidePanel_->setObjectName("SidePanel");
  sidePanel_->setMinimumWidth(290);
  sidePanel_->addTab(BuildColorPage(), "Color Separation");
  sidePanel_->addTab(BuildArrangePage(), "Arrange Cutfile");
  // Choosing a page chooses the mode: arrange on "Arrange Cutfile".
  connect(sidePanel_, &QTabWidget::currentChanged, [this](int page) {
    // The flag holds back the page change UpdateControls makes. The comparison drops a change to
    // the page that already matches the model's mode. The tabs were added before this connection,
    // so the signals of filling the panel are not heard.
    if (!filling_ && (page == kArrangePage) != model_->TileViewBox)
      SubmitOwnData(std::make_unique<TDataBool>(kCutPropTileView, page == kArrangePage));
  });
  return sidePanel_;
}

QWidget* TCutDialogForm::BuildColorPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* options = new QGroupBox("Options");
  auto* form = new QFormLayout(options);
  for (auto [caption, id] : {std::pair{"Apply to All", kCutPropApplyToAll}, std::pair{"Auto Speed-Weed", kCutPropAutoWeed},
                             std::pair{"Tile to Media", kCutPropTileToMedia}})
    form->addRow(CheckControl(caption, id));
  struct TNumber {
    const char* caption;
    int32_t id;
    double maximum;
    int decimals;
  };
  for (const TNumber& n : {TNumber{"Copies", kCutPropCopies, 999, 0}, TNumber{"Tile Width", kCutPropTileWidth, 1e5, 1},
                           TNumber{"Tile Height", kCutPropTileHeight, 1e5, 1},
                           TNumber{"Tile Bleed x", kCutPropBleedX, 1000, 1},
                           TNumber{"Tile Bleed y", kCutPropBleedY, 1000, 1}}) {
    form->addRow(n.caption, NumberControl(n.id, 0, n.maximum, n.decimals));
  }
  column->addWidget(options);

  auto* colors = new QGroupBox("Colors");
  auto* colorColumn = new QVBoxLayout(colors);
  colorList_ = new QTreeWidget;
  colorList_->setObjectName("ColorList");
  colorList_->setColumnCount(4);
  colorList_->setHeaderLabels({"Qty", "Color", "Tiling", "Media"});
  colorList_->setRootIsDecorated(false);
  // Several rows may be selected at once; ColorClicked copies that selection into the groups.
  colorList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  colorList_->header()->setStretchLastSection(true);
  // A row's box and a click on a row are commands of the form's own.
  connect(colorList_, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* item, int column) {
    // Qt raises itemChanged for texts, icons and colours too. Column 0 holds the check box, and
    // filling_ filters out the form's own writes to it.
    if (filling_ || column != 0) return;
    // The box has already flipped when the signal arrives, so its state is the one the user wants.
    // The row number serves as the group index because FillColorList adds one row for each group.
    const int32_t property = item->checkState(0) == Qt::Checked ? kCutPropIncludeColor : kCutPropExcludeColor;
    SubmitOwnData(std::make_unique<TDataInt>(property, colorList_->indexOfTopLevelItem(item)));
  });
  connect(colorList_, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) {
    // A click on the check box arrives here as well, so including or excluding a colour also makes
    // it the current one.
    SubmitOwnData(std::make_unique<TDataInt>(kCutPropColorRow, colorList_->indexOfTopLevelItem(item)));
  });
  colorColumn->addWidget(colorList_);
  auto* colorButtons = new QHBoxLayout;
  for (auto [caption, command] : {std::pair{"Del", TCutCommand::DeleteColor}, std::pair{"Merge", TCutCommand::MergeColors}}) {
    auto* button = new QPushButton(caption);
    // UpdateControls finds the button by this property and enables it while the command is bound.
    // A command button without it would miss that pass.
    button->setProperty("cutCommand", static_cast<int>(command));
    // The init capture makes a plain copy, because a structured binding cannot be captured by name
    // before C++20.
    connect(button, &QPushButton::clicked, [this, command = command] { SubmitCommand(command); });
    colorButtons->addWidget(button);
  }
  QToolButton* colorsHelp = HelpPopupButton(colors);
  ConnectHelpPopup(*colorsHelp, help_, kCutColorsHelpPage);
  colorButtons->addStretch(1);
  colorButtons->addWidget(colorsHelp);
  colorColumn->addLayout(colorButtons);
  column->addWidget(colors, 1);

  cutterBox_ = new QGroupBox("Vinyl Cutter (Plotter)");
  auto* cutterColumn = new QVBoxLayout(cutterBox_);
  // The panel applies its starting cutter in its constructor, so jobCommands_ and the model must
  // be ready here. Without a cut maker it is given an empty spool folder.
  cutterPanel_ = new TCutCutterPanel(
      *jobCommands_, LoadCutterList(model_->CutMaker() ? model_->CutMaker()->SpoolFolder() : std::string()));
  // Replaces the panel's direct choice: the pick becomes a property write, and SetData then calls
  // ChooseCutter or ChooseMediaSize. Those do not call OnChoice, so the round trip ends there.
  cutterPanel_->OnChoice = [this](int32_t property, int index) {
    SubmitOwnData(std::make_unique<TDataInt>(property, index));
  };
  cutterColumn->addWidget(cutterPanel_);
  auto* resetTiles = new QPushButton("Reset Tiles");
  resetTiles->setProperty("cutCommand", static_cast<int>(TCutCommand::ResetTiles));
  connect(resetTiles, &QPushButton::clicked, [this] { SubmitCommand(TCutCommand::ResetTiles); });
  cutterColumn->addWidget(resetTiles);
  column->addWidget(cutterBox_);
  return page;
}

QWidget* TCutDialogForm::BuildArrangePage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* sizePos = new QGroupBox("Size/Position");
  auto* form = new QFormLayout(sizePos);
  form->addRow(CheckControl("Rotate 90 Deg", kCutPropTileRotate));
  // Positions may be negative, so the range runs both ways, unlike the sizes on the colour page,
  // which start at 0.
  for (auto [caption, id] : {std::pair{"Position x", kCutPropPositionX}, std::pair{"Position y", kCutPropPositionY}})
    form->addRow(caption, NumberControl(id, -1e5, 1e5, 1));
  for (auto [caption, id] : {std::pair{"Trim Left", kCutPropTrimLeft}, std::pair{"Trim Base", kCutPropTrimBase},
                             std::pair{"Trim Right", kCutPropTrimRight}, std::pair{"Trim Top", kCutPropTrimTop}})
    form->addRow(CheckControl(caption, id));
  auto* reset = new QPushButton("Reset");
  reset->setProperty("cutCommand", static_cast<int>(TCutCommand::ResetLayout));
  connect(reset, &QPushButton::clicked, [this] { SubmitCommand(TCutCommand::ResetLayout); });
  QToolButton* sizeHelp = HelpPopupButton(sizePos);
  ConnectHelpPopup(*sizeHelp, help_, kCutSizePositionHelpPage);
  auto* resetRow = new QHBoxLayout;
  resetRow->addWidget(reset);
  resetRow->addStretch(1);
  resetRow->addWidget(sizeHelp);
  form->addRow(resetRow);
  column->addWidget(sizePos);

  auto* selected = new QGroupBox("Selected Size/Position");
  auto* selForm = new QFormLayout(selected);
  for (auto [caption, id] : {std::pair{"Width", kCutPropSelWidth}, std::pair{"Height", kCutPropSelHeight},
                             std::pair{"Left", kCutPropSelLeft}, std::pair{"Top", kCutPropSelTop},
                             std::pair{"Scale", kCutPropSelScale}}) {
    // Scale is shown with three decimals and the lengths with one, since a small step in a factor
    // moves the result much further.
    selForm->addRow(caption, NumberControl(id, -1e5, 1e5, id == kCutPropSelScale ? 3 : 1));
  }
  auto* selButtons = new QHBoxLayout;
  for (auto [caption, command] : {std::pair{"Rotate", TCutCommand::Rotate90},
                                  std::pair{"\u21BA 5\u00B0", TCutCommand::RotateLeft5},
                                  std::pair{"\u21BB 5\u00B0", TCutCommand::RotateRight5},
                                  std::pair{"Fit to Media", TCutCommand::FitToMedia}}) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    // Both rotation buttons show the same tip; the arrow in the caption tells the direction.
    if (command == TCutCommand::RotateLeft5 || command == TCutCommand::RotateRight5)
      SetHint(button, QString::fromUtf8("Rotate 5\u00B0"));
    button->setProperty("cutCommand", static_cast<int>(command));
    connect(button, &QPushButton::clicked, [this, command = command] { SubmitCommand(command); });
    selButtons->addWidget(button);
  }
  QToolButton* selectionHelp = HelpPopupButton(selected);
  ConnectHelpPopup(*selectionHelp, help_, kCutSelectionHelpPage);
  selButtons->addWidget(selectionHelp);
  selForm->addRow(selButtons);
  column->addWidget(selected);

  auto* crop = new QGroupBox("Crop Options");
  auto* cropForm = new QFormLayout(crop);
  cropForm->addRow("Weed Offset", NumberControl(kCutPropWeedOffset, 0, 1000, 1));
  column->addWidget(crop);
  column->addStretch(1);
  return page;
}

QWidget* TCutDialogForm::BuildViewArea() {
  auto* area = new QWidget;
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  view_ = new TCutViewWidget(*model_);
  // The label status_ is created later, in BuildBottomBar. The lambda reads the member when it is
  // called, so the view must not report a status before the constructor has built that bar.
  view_->OnStatus = [this](const QString& text) { status_->setText(text); };
  // Clicks beside the slider and arrow clicks move the view at once, a
  // dragged slider where it is let go of.
  horzBar_ = ScrollBarControl(Qt::Horizontal, kCutPropScrollX);
  vertBar_ = ScrollBarControl(Qt::Vertical, kCutPropScrollY);
  QToolButton* corner = CommandToolButton("A", "Zoom to All", TCutCommand::ZoomToAll);
  // The tool row spans both columns, so it also covers the width of the vertical scroll bar.
  grid->addWidget(BuildArrangeTools(), 0, 0, 1, 2);
  grid->addWidget(view_, 1, 0);
  grid->addWidget(vertBar_, 1, 1);
  grid->addWidget(horzBar_, 2, 0);
  grid->addWidget(corner, 2, 1);
  // The stretch goes to the view's row and column alone, so resizing the dialog enlarges the view
  // while the bars keep their size.
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);
  return area;
}

QWidget* TCutDialogForm::BuildArrangeTools() {
  arrangeTools_ = new QWidget;
  auto* row = new QHBoxLayout(arrangeTools_);
  row->setContentsMargins(2, 2, 2, 2);
  struct TTool {
    const char* caption;
    const char* hint;
    TCutCommand command;
  };
  for (const TTool& t : {TTool{"Align Mark", "Use the mouse to create an alignment mark", TCutCommand::AlignMarkTool},
                         TTool{"Group", nullptr, TCutCommand::Group}, TTool{"Ungroup", nullptr, TCutCommand::Ungroup},
                         TTool{"Split", nullptr, TCutCommand::BreakContours},
                         TTool{"Combine", nullptr, TCutCommand::CombineContours}}) {
    // These commands have values from 1 to 8 and go out through the selection command property;
    // Group, for one, sends 5.
    row->addWidget(CommandButton(t.caption, t.hint, kCutPropSelectionCommand, static_cast<int32_t>(t.command)));
  }
  // SpeedBoxButton is 9, beyond the values the selection command property carries, so it is sent
  // as a general command instead.
  row->addWidget(
      CommandToolButton("Speed-Box", "Add a speed-weed box to selected items", TCutCommand::SpeedBoxButton));
  row->addWidget(CheckControl("Tile Box", kCutPropTileBox));
  row->addStretch(1);
  // Stays hidden until UpdateControls finds the model in tile view.
  arrangeTools_->setVisible(false);
  return arrangeTools_;
}

QWidget* TCutDialogForm::BuildBottomBar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 2, 4, 4);
  auto* help = new QPushButton("Help");
  help->setProperty("cutCommand", static_cast<int>(TCutCommand::HelpTopics));
  help->setProperty(kHelpLinkProperty, kCutDialogHelpLink);
  connect(help, &QPushButton::clicked, [this] { SubmitCommand(TCutCommand::HelpTopics); });
  row->addWidget(help);
  status_ = new QLabel("Status...");
  row->addWidget(status_, 1);
  for (auto [caption, command] : {std::pair{"Cut All", TCutCommand::CutAll}, std::pair{"Cut Tile", TCutCommand::CutTile}}) {
    auto* button = new QPushButton(caption);
    button->setProperty("cutCommand", static_cast<int>(command));
    connect(button, &QPushButton::clicked, [this, command = command] { SubmitCommand(command); });
    row->addWidget(button);
  }
  auto* cancel = new QPushButton("Cancel");
  // Closes the dialog directly, without a property write.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(cancel);
  return bar;
}

QWidget* TCutDialogForm::BuildTileBar() {
  auto* bar = new QWidget;
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(new QLabel("Options"));
  // Both buttons write the docker property, 0 to close and 1 to show. ShowDocker keeps one of them
  // visible, and the panel starts out shown.
  closeDocker_ = CommandButton("\u00BB", "Close Docker", kCutPropDocker, 0);
  showDocker_ = CommandButton("\u00AB", "Show Docker", kCutPropDocker, 1);
  showDocker_->setVisible(false);
  column->addWidget(closeDocker_);
  column->addWidget(showDocker_);
  tileList_ = new QListWidget;
  tileList_->setObjectName("TileList");
  tileList_->setFixedWidth(64);
  connect(tileList_, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
    // The item's stored code is sent instead of its row, because excluded colours have no rows
    // here and a colour can have several.
    SubmitOwnData(std::make_unique<TDataInt>(kCutPropTileRow, item->data(Qt::UserRole).toInt()));
  });
  column->addWidget(tileList_, 1);
  return bar;
}

QAction* TCutDialogForm::Action(QMenu* menu, const char* caption, const char* shortcut, std::function<void()> run) {
  QAction* action = menu->addAction(caption);
  if (shortcut) action->setShortcut(QKeySequence(shortcut));
  // Passing this as context makes Qt drop the connection when the form goes. The lambda takes no
  // argument, so the checked flag of triggered is ignored.
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  return action;
}

QAction* TCutDialogForm::CommandAction(QMenu* menu, const char* caption, TCutCommand command, const char* shortcut) {
  QAction* action = Action(menu, caption, shortcut, [this, command] { SubmitCommand(command); });
  // Remembered so that UpdateControls can disable the entry while its command is unbound. Entries
  // made with Action alone are not in this list and stay enabled.
  commandActions_.emplace_back(action, command);
  return action;
}

void TCutDialogForm::ToggleView(int32_t property) {
  const std::unique_ptr<TData> shown = model_->GetData(property);
  // Sends the opposite of what the model answers: 0 becomes true, 1 becomes false, and an answer
  // that is not a number counts as 0. When the model answers nothing, nothing is sent.
  if (shown) SubmitOwnData(std::make_unique<TDataBool>(property, NumberOf(shown.get()).value_or(0) == 0));
}

void TCutDialogForm::BuildMenu() {
  menuBar_ = new QMenuBar(this);
  QMenu* file = menuBar_->addMenu("File");
  CommandAction(file, "Load Cutfile", TCutCommand::LoadJob, "Ctrl+O");
  CommandAction(file, "Save Cutfile", TCutCommand::SaveJob, "Ctrl+S");
  CommandAction(file, "Build Vinyl Usage Report", TCutCommand::UsageReport);
  CommandAction(file, "Launch Cut Spooler", TCutCommand::LaunchSpooler);
  Action(file, "Close", nullptr, [this] { reject(); });

  QMenu* edit = menuBar_->addMenu("Edit");
  CommandAction(edit, "Rotate", TCutCommand::Rotate90, "R");
  CommandAction(edit, "Delete", TCutCommand::Delete, "Del");
  CommandAction(edit, "Delete Weed-Boxes", TCutCommand::DeleteWeedBoxes, "Ctrl+W");
  CommandAction(edit, "Duplicate", TCutCommand::Duplicate, "D");
  CommandAction(edit, "Add Weed-Box", TCutCommand::AddWeedBox, "W");
  CommandAction(edit, "Add Speed-Box", TCutCommand::AddSpeedBox, "M");
  CommandAction(edit, "Add Align Marks", TCutCommand::AddAlignMarks, "Ctrl+A");

  QMenu* arrange = menuBar_->addMenu("Arrange");
  CommandAction(arrange, "Break Contours", TCutCommand::BreakContours, "Ctrl+B");
  CommandAction(arrange, "Combine Contours", TCutCommand::CombineContours, "Ctrl+J");
  CommandAction(arrange, "Group", TCutCommand::Group, "G");
  CommandAction(arrange, "Ungroup", TCutCommand::Ungroup, "U");

  QMenu* operations = menuBar_->addMenu("Operations");
  // Writes the same property and value as the Undo button of the top bar, so both take one path.
  Action(operations, "Undo", "Ctrl+Z", [this] { SubmitOwnData(std::make_unique<TDataInt>(kCutPropUndo, 1)); });
  Action(operations, "Redo", "Ctrl+Y", [this] { SubmitOwnData(std::make_unique<TDataInt>(kCutPropRedo, 1)); });
  CommandAction(operations, "Auto Nest", TCutCommand::AutoNest, "Ctrl+N");
  CommandAction(operations, "Auto Group", TCutCommand::AutoGroup, "Ctrl+G");
  CommandAction(operations, "Reset Origin", TCutCommand::ResetOrigin, "Ctrl+R");
  CommandAction(operations, "Flatten Weed Boxes", TCutCommand::FlattenWeedBoxes, "Ctrl+F");

  QMenu* colors = menuBar_->addMenu("Colors");
  CommandAction(colors, "Reset to Job", TCutCommand::ResetToJob);
  CommandAction(colors, "Revert", TCutCommand::RevertEdits);
  CommandAction(colors, "Delete Current Color", TCutCommand::DeleteColor);
  CommandAction(colors, "Merge Selected Colors", TCutCommand::MergeColors);
  CommandAction(colors, "Change Display Color", TCutCommand::ChangeDisplayColor);

  QMenu* view = menuBar_->addMenu("&View");
  CommandAction(view, "Zoom to All", TCutCommand::ZoomToAll, "A");
  CommandAction(view, "Zoom to Selected", TCutCommand::ZoomToSelected);
  CommandAction(view, "Zoom In", TCutCommand::ZoomIn, "I");
  CommandAction(view, "Zoom Out", TCutCommand::ZoomOut, "O");
  // The tool is chosen by writing its mode, just as the button in the left bar does.
  Action(view, "Zoom", "Z", [this] { SubmitOwnData(std::make_unique<TDataInt>(kCutPropToolMode, ctZoom)); });
  Action(view, "Pan Mode", "P", [this] { SubmitOwnData(std::make_unique<TDataInt>(kCutPropToolMode, ctPan)); });
  Action(view, "Solid/Wireframe", nullptr, [this] { ToggleView(kCutPropSolidView); });
  Action(view, "Colors/All Black", nullptr, [this] { ToggleView(kCutPropAllBlack); });
  Action(view, "Fast Draw", nullptr, [this] { ToggleView(kCutPropDraftView); });
  Action(view, "Dimensions", nullptr, [this] { ToggleView(kCutPropShowDimensions); });

  QMenu* help = menuBar_->addMenu("&Help");
  CommandAction(help, "Help Topics", TCutCommand::HelpTopics);
}

// ---- Opening ----

bool TCutDialogForm::event(QEvent* event) {
  // Qt sends the status tip of the widget under the mouse up through its parents, and it is caught
  // here. An empty tip, sent when the mouse leaves, is swallowed so that the last text stays
  // readable.
  if (event->type() == QEvent::StatusTip) {
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    if (!tip.isEmpty()) status_->setText(tip);
    return true;
  }
  return QDialog::event(event);
}

// A zero timer runs once the event loop is free again, after the pending show and layout work.
// With this as context, the call is dropped if the form is destroyed first.
void TCutDialogForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The job is built once the form is on screen and the view has its size.
  if (!opened_) QTimer::singleShot(0, this, [this] { Open(); });
}

void TCutDialogForm::Open() {
  // The form may be shown twice before the first timer fires, which queues two calls; the second
  // ends here.
  if (opened_) return;
  opened_ = true;
  model_->BuildJob();
  // The model can answer for more properties once the job exists, so the controls are brought up
  // to date again.
  UpdateControls();
}

// ---- Host ----

int32_t TCutDialogForm::ViewWidth() const { return view_->width(); }
int32_t TCutDialogForm::ViewHeight() const { return view_->height(); }

void TCutDialogForm::FillColorList() {
  // Setting texts, icons and check states raises itemChanged, which would otherwise be taken for
  // clicks on the boxes.
  filling_ = true;
  colorList_->clear();
  TGeoGroupManager* manager = model_->Manager();
  if (manager) {
    // Excluded colours get a row too. That keeps row and group index equal, which the click
    // handlers and ColorItemChanged rely on.
    for (int32_t i = 0; i < manager->GroupCount(); ++i) {
      const TGeoCutGroup& group = *manager->GetGroup(i);
      TVinylColorInfo info;
      // A group beyond the end of the manager's colour list is looked up as the contour cut fill,
      // so the index cannot run past the vector.
      const int32_t fill = i < static_cast<int32_t>(manager->Colors.size()) ? manager->Colors[i] : kContourCutFill;
      model_->CutMaker()->GetColorInfo(fill, info);
      auto* item = new QTreeWidgetItem(colorList_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, group.Excluded ? Qt::Unchecked : Qt::Checked);
      item->setText(0, QString::number(group.Copies));
      item->setText(1, QString::fromStdU16String(CutfileNameText(info.Name)));
      item->setIcon(1, Swatch(model_->GetDisplayColor(i, true)));
      // The tile count is shown for a colour that is tiled to the media; the others get a blank.
      item->setText(2, group.TileToMedia ? QString::number(group.OutputTileCount()) : QString(" "));
      // Both sizes have one decimal, so 610 by 1000 reads "610.0 x 1000.0".
      item->setText(3, QString("%1 x %2").arg(group.TileWidth, 0, 'f', 1).arg(group.TileHeight, 0, 'f', 1));
      ShowExclusion(*item, group.Excluded != 0);
      // The current colour is selected whatever its Selected flag says, so the list shows where
      // the user is even after a rebuild.
      item->setSelected(group.Selected || i == model_->ColorIndex());
    }
  }
  filling_ = false;
}

void TCutDialogForm::FillTileList() {
  filling_ = true;
  tileList_->clear();
  TGeoGroupManager* manager = model_->Manager();
  const int32_t current = model_->ColorIndex();
  const int32_t tileIndex = model_->Viewer() ? model_->Viewer()->TileIndex : 0;
  auto add = [&](int32_t color, int32_t tile, const QString& text) {
    auto* item = new QListWidgetItem(text, tileList_);
    // Packs colour and tile into one number: colour 2 with tile 3 gives 131075. TileClicked takes
    // it apart again with / and %, which needs the tile number to stay below 65536.
    item->setData(Qt::UserRole, color * 65536 + tile);
    const QColor fill = QColor::fromRgba(model_->GetDisplayColor(color, true));
    item->setBackground(fill);
    // One bright channel is enough for black text, so pure blue gets black while a mid grey of 128
    // gets white.
    item->setForeground(fill.red() > 192 || fill.green() > 192 || fill.blue() > 192 ? Qt::black : Qt::white);
    item->setSizeHint(QSize(56, 48));
    item->setTextAlignment(Qt::AlignCenter);
    if (color == current && tile == tileIndex) item->setSelected(true);
  };
  if (manager) {
    for (int32_t i = 0; i < manager->GroupCount(); ++i) {
      const TGeoCutGroup& group = *manager->GetGroup(i);
      if (group.Excluded) continue;
      const int32_t count = group.OutputTileCount();
      // A colour without tiles still gets a row, stored with tile 0, so it can be picked from this
      // list.
      if (count == 0) add(i, 0, QString("%1: 0/0").arg(i));
      // The label counts from 1, so the first of three tiles reads "1/3", while the stored code
      // holds the tile's own Index, which need not be its position.
      for (int32_t n = 0; n < count; ++n)
        add(i, group.GetOutputTile(n)->Index, QString("%1/%2").arg(n + 1).arg(count));
    }
  }
  filling_ = false;
}

std::unique_ptr<TData> TCutDialogForm::GetData(int32_t id) {
  const TCutGroupViewer* viewer = model_->Viewer();
  switch (id) {
    case kCutPropCommand:
      // A command has no state to read back. The answer is -1, a value SetData refuses to run.
      return std::make_unique<TDataInt>(id, -1);
    case kCutPropColorRow:
      // Without a viewer there is no current colour, and the property answers nothing.
      return viewer ? std::make_unique<TDataInt>(id, viewer->ColorIndex) : nullptr;
    case kCutPropTileRow:
      // Packed as in FillTileList, so the value read here can be written back through SetData.
      return viewer ? std::make_unique<TDataInt>(id, viewer->ColorIndex * 65536 + viewer->TileIndex) : nullptr;
    case kCutPropCutter:
      return std::make_unique<TDataInt>(id, cutterPanel_->Cutters()->currentIndex());
    case kCutPropMediaSize:
      return std::make_unique<TDataInt>(id, cutterPanel_->MediaSizes()->currentIndex());
    case kCutPropDocker:
      // The panel's own hidden state is asked because isVisible would also be false while the
      // dialog around it is hidden.
      return std::make_unique<TDataInt>(id, sidePanel_->isHidden() ? 0 : 1);
    case kCutPropScrollX:
    case kCutPropScrollY: {
      // The position is computed from the model and not read from the bar widgets, so it holds
      // even before UpdateScrollBars has run.
      const TCutScrollBars bars = ComputeScrollBars(*model_);
      const float position = (id == kCutPropScrollX ? bars.Horz : bars.Vert).Position;
      return std::make_unique<TDataInt>(id, static_cast<int32_t>(std::lround(position)));
    }
    default:
      return model_->GetData(id);
  }
}

bool TCutDialogForm::SetData(const TData* value) {
  if (!value) return false;
  const std::optional<double> number = NumberOf(value);
  // Fractions are cut off, so 2.9 becomes 2, and a value that is not a number becomes -1.
  const int32_t index = number ? static_cast<int32_t>(*number) : -1;
  switch (value->ID) {
    case kCutPropCommand:
      // The range is checked before the cast, which shuts out None and Count_. Run still returns
      // false when nothing is bound to the command.
      return index > 0 && index < static_cast<int32_t>(TCutCommand::Count_) &&
             model_->Commands.Run(static_cast<TCutCommand>(index));
    case kCutPropColorRow:
      return ColorClicked(index);
    case kCutPropIncludeColor:
    case kCutPropExcludeColor:
      return ColorItemChanged(index, value->ID == kCutPropIncludeColor);
    case kCutPropTileRow:
      return TileClicked(index);
    case kCutPropCutter:
      cutterPanel_->ChooseCutter(index);
      // The panel checks the index itself and reports nothing back, so the write counts as handled
      // either way.
      return true;
    case kCutPropMediaSize:
      cutterPanel_->ChooseMediaSize(index);
      return true;
    case kCutPropDocker:
      ShowDocker(index != 0);
      return true;
    case kCutPropScrollX:
    case kCutPropScrollY: {
      // ScrollTo sets both axes at once, so the axis that was not written gets the position it has
      // now.
      const TCutScrollBars bars = ComputeScrollBars(*model_);
      const bool horz = value->ID == kCutPropScrollX;
      ScrollTo(*model_, horz ? float(index) : bars.Horz.Position, horz ? bars.Vert.Position : float(index));
      return true;
    }
    case kCutPropShowDimensions:
    case kCutPropSolidView:
    case kCutPropAllBlack:
    case kCutPropDraftView:
    case kCutPropShowBorder:
      // The view draws with the changed switch.
      model_->SetData(*value);
      model_->Redraw();
      return true;
    default:
      return model_->SetData(*value);
  }
}

// Wraps the command in a property write, so buttons and menu entries reach the handler by the same
// path through SetData.
void TCutDialogForm::SubmitCommand(TCutCommand command) {
  SubmitOwnData(std::make_unique<TDataInt>(kCutPropCommand, static_cast<int32_t>(command)));
}

QToolButton* TCutDialogForm::CommandToolButton(const char* caption, const char* hint, TCutCommand command) {
  QToolButton* button = CommandButton(caption, hint, kCutPropCommand, static_cast<int32_t>(command));
  // Adds the mark UpdateControls looks for, which a button made by CommandButton alone does not
  // have.
  button->setProperty("cutCommand", static_cast<int>(command));
  return button;
}

QToolButton* TCutDialogForm::CommandButton(const char* caption, const char* hint, int32_t id, int32_t value) {
  QToolButton* button = ButtonControl(caption, id, value);
  // A command has no lasting state to show, so the button must not stay pressed. This follows
  // ButtonControl so that it overrides what was set there.
  button->setCheckable(false);
  SetHint(button, hint ? hint : caption);
  button->setAutoRaise(true);
  return button;
}

void TCutDialogForm::UpdateControls() {
  // The base class goes first, so that the enabling by bound commands below has the last word.
  TModalDlgToolForm::UpdateControls();
  for (const auto& [action, command] : commandActions_)
    if (action) action->setEnabled(model_->Commands.IsBound(command));
  // The search covers nested children, so a button on a page or bar is found without being
  // registered. Buttons without the property keep the state they have.
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    const QVariant command = button->property("cutCommand");
    if (command.isValid()) button->setEnabled(model_->Commands.IsBound(static_cast<TCutCommand>(command.toInt())));
  }
  const bool arrange = model_->TileViewBox;
  arrangeTools_->setVisible(arrange);
  // Changing the page raises currentChanged, which would otherwise submit the mode the model is
  // already in.
  filling_ = true;
  sidePanel_->setCurrentIndex(arrange ? kArrangePage : kColorPage);
  filling_ = false;
  colorList_->viewport()->update();
}

void TCutDialogForm::UpdateScrollBars() {
  const TCutScrollBars bars = ComputeScrollBars(*model_);
  for (auto [bar, range] : {std::pair{horzBar_, bars.Horz}, std::pair{vertBar_, bars.Vert}}) {
    // The bar would otherwise announce the new value as if the user had scrolled and move the view
    // again.
    const QSignalBlocker blocker(bar);
    // With a total of 1000 and a page of 400 the bar runs from 0 to 600; a page larger than the
    // total gives 0 to 0. The range comes before the value because setValue clamps to it.
    bar->setRange(0, std::max(0, range.Total - range.Page));
    bar->setPageStep(std::max(1, range.Page));
    bar->setValue(static_cast<int>(std::lround(range.Position)));
  }
}

void TCutDialogForm::RepaintView() {
  view_->Mouse().ClearFeedback();
  // Qt merges queued updates, so several calls in a row end in one repaint.
  view_->update();
}

// ---- Lists and bars ----

bool TCutDialogForm::ColorItemChanged(int index, bool included) {
  // Both the group and its row must exist before anything is changed; without a manager the group
  // is null.
  TGeoCutGroup* group = model_->Manager() ? model_->Manager()->GetGroup(index) : nullptr;
  QTreeWidgetItem* item = colorList_->topLevelItem(index);
  if (!group || !item) return false;
  group->Excluded = included ? 0 : 1;
  // The row stays: it is the one whose box was clicked (or a played back
  // command's, whose box follows).
  filling_ = true;
  item->setCheckState(0, included ? Qt::Checked : Qt::Unchecked);
  ShowExclusion(*item, !included);
  filling_ = false;
  // The colour's tiles join or leave the list. The call stands after filling_ is cleared, because
  // FillTileList sets and clears that flag itself.
  FillTileList();
  model_->Redraw();
  return true;
}

bool TCutDialogForm::ColorClicked(int index) {
  TGeoGroupManager* manager = model_->Manager();
  TGeoCutGroup* group = manager ? manager->GetGroup(index) : nullptr;
  QTreeWidgetItem* clicked = colorList_->topLevelItem(index);
  if (!group || !clicked) return false;
  // A played back click selects its row as the user's click did.
  if (!clicked->isSelected()) colorList_->setCurrentItem(clicked);
  // Copies the selection of the whole list into the groups, not just the clicked row. It therefore
  // has to follow setCurrentItem, which may change that selection.
  for (int32_t i = 0; i < manager->GroupCount(); ++i)
    manager->GetGroup(i)->Selected = colorList_->topLevelItem(i) && colorList_->topLevelItem(i)->isSelected();
  const TGeoCutTile* first = group->GetOutputTile(0);
  // A colour without output tiles is selected with tile -1.
  model_->SelectColorAndTile(index, first ? first->Index : -1, false);
  return true;
}

bool TCutDialogForm::TileClicked(int code) {
  // A negative code is refused before the division, since -1 / 65536 is 0 in C++ and would pick
  // the first colour.
  TGeoCutGroup* group = model_->Manager() && code >= 0 ? model_->Manager()->GetGroup(code / 65536) : nullptr;
  if (!group) return false;
  model_->SelectColorAndTile(code / 65536, code % 65536, true);
  model_->Viewer()->SetTileIndex(code % 65536);
  UpdateControls();
  // Zooming comes last, when the viewer already has the new colour and tile.
  model_->ZoomToAll(true);
  return true;
}

// The two buttons take turns, so one is there to bring the panel back. No flag is kept: GetData
// reads the state from the panel itself.
void TCutDialogForm::ShowDocker(bool shown) {
  sidePanel_->setVisible(shown);
  closeDocker_->setVisible(shown);
  showDocker_->setVisible(!shown);
}

}  // namespace zn
