/*
 * Lets the user paint, fill and filter the mask of a picture: session_ holds the mask and its
 * settings, view_ displays them, and the dialog supplies the controls. Buttons, menu entries,
 * single keys and the wheel produce TData values that go out through the form's submit path;
 * SetData applies such values to the session or the view, and GetData gives the controls their
 * state. Mouse events in the view skip that path and act on the session directly. The current tool
 * decides what shared properties such as the feather mean, so controls are updated after it
 * changes. Accept builds the result and closes the dialog.
 */
#include "controls/image_editor/mask_editor_form.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "controls/core/static_push_btn.h"
#include "controls/core/static_slider.h"
#include "controls/core/static_tool_btn.h"
#include "controls/image_editor/mask_view.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "drawing/qt_bridge.h"
#include "foundation/data/data_values.h"
#include "foundation/commands/help_desk.h"
#include "images/trace/contour_trace.h"

namespace zn {

namespace {

// The brush timer's interval: about 33 dabs a second while the button is held.
constexpr int kBrushTickMs = 30;
constexpr int kMaskWheelNotchesPerZoom = 5;

// Option pages in the order of the stack: the hint, then one per panel.
enum : int { kHintPage, kRangePage, kFatLinePage, kBrushPage, kGradientPage, kVignettePage };

// Tools with the same settings share a page: the colour range and the flood fill use the range
// page, the magic brush and the eraser the brush page. A tool without a case, including a number
// that names no tool, falls back to the hint. The page numbers must match the order of the
// addWidget calls in BuildOptions.
int OptionPage(TMaskTool tool) {
  switch (tool) {
    case TMaskTool::ColorRange:
    case TMaskTool::FloodFill: return kRangePage;
    case TMaskTool::FatLine: return kFatLinePage;
    case TMaskTool::MagicBrush:
    case TMaskTool::Eraser: return kBrushPage;
    case TMaskTool::LinearGradient: return kGradientPage;
    case TMaskTool::Vignette: return kVignettePage;
    default: return kHintPage;
  }
}

// SetData casts the number sent for this property to TGradientMethod, so the entries have to
// follow the order of that enum, and their number has to agree with kGradientMethodCount.
const QStringList kGradientMethodNames = {QStringLiteral("0 Replace"), QStringLiteral("1 Min"),
                                          QStringLiteral("2 Multiply"), QStringLiteral("3 Subtract"),
                                          QStringLiteral("4 Blend")};
// Same rule as above for TVignetteShape, whose last accepted value is Circle.
const QStringList kVignetteShapeNames = {QStringLiteral("Square"), QStringLiteral("Oval"), QStringLiteral("Circle")};

// The vignette's feather slider shares the feather property; its control
// id is its own.
constexpr int32_t kVignetteFeatherCtrlID = 1;

}  // namespace

TMaskEditFrm::TMaskEditFrm(QWidget* parent, IHelpDesk* help, TRef<TznImageShape> source)
    : TModalDlgToolForm(kMaskEditorOwnerID, nullptr, LiveDialogHostServices(), parent) {
  setWindowTitle(QStringLiteral("Mask Editor"));
  resize(1000, 700);
  // Loading comes before the widgets because the status label further down reads
  // session_.SizeText() just once, while the dialog is being built.
  session_.Load(std::move(source));
  auto* outer = new QVBoxLayout(this);
  auto* menuBar = new QMenuBar(this);
  outer->setMenuBar(menuBar);

  auto* top = new QHBoxLayout;
  outer->addLayout(top);
  // How the view shows the picture and the mask.
  auto* looks = new QHBoxLayout;
  outer->addLayout(looks);
  auto* middle = new QHBoxLayout;
  outer->addLayout(middle, 1);
  auto* column = new QVBoxLayout;
  middle->addLayout(column);
  view_ = new TMaskView(session_, this);
  middle->addWidget(view_, 1);

  const struct {
    const char* Caption;
    TMaskTool Tool;
  } tools[] = {{"Color Range", TMaskTool::ColorRange},       {"Fatline", TMaskTool::FatLine},
               {"Magic Brush", TMaskTool::MagicBrush},
               {"Eraser", TMaskTool::Eraser},                {"Flood Fill", TMaskTool::FloodFill},
               {"Linear Gradient", TMaskTool::LinearGradient}, {"Vignette", TMaskTool::Vignette}};
  // Each button stands for one value of the same property, so the tool buttons show as a group
  // which tool is current.
  for (const auto& tool : tools)
    column->addWidget(ButtonControl(QString::fromUtf8(tool.Caption), kMaskPropTool, int32_t(tool.Tool)));
  // The next drag in the view draws the rectangle to zoom to.
  QToolButton* zoomRect = ButtonControl(QStringLiteral("Zoom"), kMaskPropZoomRect);
  zoomRect->setToolTip(QStringLiteral("Zoom to a rectangle drawn in the view"));
  column->addWidget(zoomRect);
  column->addStretch();

  top->addWidget(CommandButton("Clear", TMaskCommand::Clear));
  top->addWidget(CommandButton("Copy", TMaskCommand::Copy));
  top->addWidget(CommandButton("Paste", TMaskCommand::Paste));
  toggle_ = ButtonControl(QStringLiteral("Add / Remove"), kMaskPropToggleDown);
  top->addWidget(toggle_);
  // Undo swaps with the state before the last change, so pressing it again
  // redoes; "Redo" does the same.
  top->addWidget(CommandButton("Undo", TMaskCommand::UndoSwap));
  top->addWidget(CommandButton("Redo", TMaskCommand::UndoSwap));
  top->addWidget(CommandButton("Zoom In", TMaskCommand::ZoomIn));
  top->addWidget(CommandButton("Zoom Out", TMaskCommand::ZoomOut));
  top->addWidget(CommandButton("Zoom All", TMaskCommand::ZoomAll));
  top->addWidget(CommandButton("Smooth", TMaskCommand::Smooth));
  top->addWidget(CommandButton("Sharpen", TMaskCommand::Sharpen));
  // Blur needs an amount, which is asked for at the click, so it cannot use the fixed-value
  // helper. The button sits under kMaskPropCommand, but the data it yields carries kMaskPropBlur
  // and a string.
  QPushButton* blur = TOwnControls::CommandButton(QStringLiteral("Blur"), kMaskPropCommand, [this] { return AskBlur(); });
  blur->setAutoDefault(false);
  top->addWidget(blur);
  top->addWidget(CommandButton("Trace", TMaskCommand::Trace));
  top->addStretch();
  const struct {
    const char* Caption;
    const char* Hint;
  } viewModes[] = {{"Picture", "View Project in Single Window"},
                   {"Mask", "View Mask in Single Window"},
                   {"Split", "Split View"}};
  // The loop index is the value sent, and SetData casts it to TMaskViewMode; the captions
  // therefore have to stay in the order 0 picture, 1 mask, 2 split.
  for (int32_t mode = 0; mode < 3; ++mode) {
    QToolButton* button = ButtonControl(QString::fromUtf8(viewModes[mode].Caption), kMaskPropViewMode, mode);
    button->setToolTip(QString::fromUtf8(viewModes[mode].Hint));
    looks->addWidget(button);
  }
  // How strongly the picture view shows the mask (0: not at all).
  looks->addSpacing(12);
  looks->addWidget(new QLabel(QStringLiteral("Alpha Level"), this));
  QSlider* level = SliderControl(kMaskPropAlphaLevel, 0, 255, true);
  level->setFixedWidth(160);
  looks->addWidget(level);
  QToolButton* checkered = ButtonControl(QStringLiteral("Checkered"), kMaskPropCheckered);
  checkered->setToolTip(QStringLiteral("Checkered Background"));
  looks->addWidget(checkered);
  // The solid background's colour.
  swatch_ = CommandToolButton({}, kMaskPropBackgroundColor, [this] { return AskBackground(); });
  swatch_->setToolTip(QStringLiteral("Edit Background Color"));
  swatch_->setFixedSize(24, 24);
  looks->addWidget(swatch_);
  looks->addStretch();

  // BuildOptions returns its QStackedWidget as a plain QWidget, which is what makes the
  // static_cast valid. The stack goes in at index 0, so it stands above the tool buttons although
  // they were added earlier.
  options_ = static_cast<QStackedWidget*>(BuildOptions());
  column->insertWidget(0, options_);
  BuildMenus(menuBar, help);

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel(QString::fromStdString(session_.SizeText()), this);
  position_ = new QLabel(this);
  bottom->addWidget(status_);
  bottom->addWidget(position_, 1);
  // Accepting goes through Accept() and not straight to the dialog's own accept, because the
  // result has to be built before the dialog closes.
  AddCloseButtons(*this, *bottom,
                  {.OnAccept = [this] { Accept(); }, .HelpLink = kMaskEditorHelpLink, .Help = help, .Parent = this});
  outer->addLayout(bottom);

  Start();
  view_->SetMouseHandler([this](QMouseEvent& event, const TPoint2D& p) { Mouse(event, p); });
  brushTimer_.setInterval(kBrushTickMs);
  // Repeats the dab at the last known position, so holding the brush still keeps working on the
  // same spot. There is no mouse event here to ask for modifiers, so Shift is read from the
  // application and may change during a stroke.
  connect(&brushTimer_, &QTimer::timeout, this, [this] {
    session_.BrushDab(stroke_, rightButton_, QApplication::keyboardModifiers() & Qt::ShiftModifier,
                      view_->Mapping().InvZoom);
    view_->update();
  });
  UpdateControls();
}

// Adds the pages in the order of the page enum; inserting or moving one without changing the enum
// would make SelectTool show the wrong options. The pages only hold controls, and their values
// live in session_.Settings.
QWidget* TMaskEditFrm::BuildOptions() {
  auto* stack = new QStackedWidget(this);
  auto* hint = new QLabel(QStringLiteral("Select the tool on the left side area to  begin drawing the masked area..."),
                          stack);
  hint->setWordWrap(true);
  stack->addWidget(hint);

  auto* range = new QWidget(stack);
  auto* rangeForm = new QFormLayout(range);
  QPushButton* applyRange = CommandButton("Apply", TMaskCommand::ApplyPreview);
  // The range slider is a square law: fine steps for small ranges.
  rangeForm->addRow(QStringLiteral("Range"), SliderControl(kMaskPropRange, 0, 255, true, true));
  rangeForm->addRow(QStringLiteral("Feather"), SliderControl(kMaskPropFeather, 0, 1, false));
  rangeForm->addRow(applyRange);
  stack->addWidget(range);

  auto* fat = new QWidget(stack);
  auto* fatForm = new QFormLayout(fat);
  QToolButton* flip = ButtonControl(QStringLiteral("Flip"), kMaskPropFlip, 1);
  // Flip is an action and not a state: GetData reports 0 for it, and SetData ignores the number it
  // receives and inverts the line's current side. A checkable button would suggest a lasting
  // setting.
  flip->setCheckable(false);
  QPushButton* applyFat = CommandButton("Apply", TMaskCommand::ApplyFatLine);
  fatForm->addRow(QStringLiteral("Radius"), SliderControl(kMaskPropFatRadius, 0, 100, true));
  fatForm->addRow(QStringLiteral("Smoothing"), SliderControl(kMaskPropFatSmoothing, 0, 1, false));
  fatForm->addRow(flip, applyFat);
  stack->addWidget(fat);

  auto* brush = new QWidget(stack);
  auto* brushForm = new QFormLayout(brush);
  // The slider starts at 0, but SetBrushSize raises anything below kMinBrushSize to that minimum.
  brushForm->addRow(QStringLiteral("Size"), SliderControl(kMaskPropBrushSize, 0, kMaxBrushSize, false));
  brushForm->addRow(QStringLiteral("Hardness"), SliderControl(kMaskPropHardness, 0, 1, false));
  brushForm->addRow(QStringLiteral("Tolerance"), SliderControl(kMaskPropTolerance, 0, 1, false));
  stack->addWidget(brush);

  auto* gradient = new QWidget(stack);
  auto* gradientForm = new QFormLayout(gradient);
  QComboBox* method = ListControl(kMaskPropGradientMethod, kGradientMethodNames);
  QPushButton* resetGradient = CommandButton("Reset", TMaskCommand::ResetGradient);
  QPushButton* applyGradient = CommandButton("Apply", TMaskCommand::ApplyGradient);
  gradientForm->addRow(method);
  gradientForm->addRow(resetGradient, applyGradient);
  stack->addWidget(gradient);

  auto* vignette = new QWidget(stack);
  auto* vignetteForm = new QFormLayout(vignette);
  QComboBox* shape = ListControl(kMaskPropVignetteShape, kVignetteShapeNames);
  // Sends the same property as the range page's slider; GetData and SetData pick VignetteFeather
  // or Feather by the current tool. The separate control id tells the two sliders apart.
  QSlider* vignetteFeather = SliderControl(kMaskPropFeather, 0, 1, false, false, kVignetteFeatherCtrlID);
  QPushButton* resetVignette = CommandButton("Reset", TMaskCommand::ResetVignette);
  QPushButton* applyVignette = CommandButton("Apply", TMaskCommand::ApplyPreview);
  vignetteForm->addRow(shape);
  vignetteForm->addRow(QStringLiteral("Feather"), vignetteFeather);
  vignetteForm->addRow(resetVignette, applyVignette);
  stack->addWidget(vignette);
  return stack;
}

// Adds the menus over the same values the controls use. The lambdas look up toggle_ and swatch_
// when triggered, not when the menu is built. The help pointer is kept in a lambda, so the help
// desk has to outlive the dialog.
void TMaskEditFrm::BuildMenus(QWidget* bar, IHelpDesk* help) {
  auto* menuBar = static_cast<QMenuBar*>(bar);
  auto add = [this](QMenu* menu, const char* caption, QKeySequence keys, auto action) {
    QAction* entry = menu->addAction(QString::fromUtf8(caption));
    entry->setShortcut(keys);
    connect(entry, &QAction::triggered, this, action);
    return entry;
  };
  // Entries send the commands and values their buttons and keys send.
  const auto send = [this](int32_t id, int32_t value) {
    return [this, id, value] { SendValue(std::make_unique<TDataInt>(id, value)); };
  };
  QMenu* mask = menuBar->addMenu(QStringLiteral("&Mask"));
  add(mask, "&Clear Mask", QKeySequence(Qt::CTRL | Qt::Key_D), Send(TMaskCommand::Clear));
  add(mask, "Copy Mask to Clipboard", QKeySequence(Qt::CTRL | Qt::Key_C), Send(TMaskCommand::Copy));
  add(mask, "&Paste Mask from Clipboard", QKeySequence(Qt::CTRL | Qt::Key_V), Send(TMaskCommand::Paste));
  // Clicking the button reuses its own toggling; sending a fixed value from here could set the
  // state but not flip it.
  add(mask, "Toggle Mouse Button", QKeySequence(Qt::Key_T), [this] { toggle_->click(); });
  add(mask, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), Send(TMaskCommand::UndoSwap));
  add(mask, "Smooth Mask", QKeySequence(Qt::CTRL | Qt::Key_M), Send(TMaskCommand::Smooth));
  add(mask, "Sharpen Mask", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), Send(TMaskCommand::Sharpen));
  add(mask, "Blur Mask", QKeySequence(), [this] { SendValue(AskBlur()); });
  add(mask, "Invert Mask", QKeySequence(), Send(TMaskCommand::Invert));
  add(mask, "Flatten Clip Path", QKeySequence(Qt::CTRL | Qt::Key_F), Send(TMaskCommand::FlattenClipPath));
  add(mask, "Vectorize Mask", QKeySequence(Qt::CTRL | Qt::Key_T), Send(TMaskCommand::Trace));
  add(mask, "E&xit", QKeySequence(), [this] { reject(); });
  QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
  add(view, "Zoom In", QKeySequence(Qt::Key_I), Send(TMaskCommand::ZoomIn));
  add(view, "Zoom Out", QKeySequence(Qt::Key_O), Send(TMaskCommand::ZoomOut));
  add(view, "Zoom All", QKeySequence(Qt::Key_A), Send(TMaskCommand::ZoomAll));
  add(view, "Alpha Level", QKeySequence(Qt::Key_F3), send(kMaskPropViewMode, int32_t(TMaskViewMode::Picture)));
  add(view, "Mask", QKeySequence(Qt::Key_F2), send(kMaskPropViewMode, int32_t(TMaskViewMode::Mask)));
  add(view, "Split Screen", QKeySequence(Qt::Key_F1), send(kMaskPropViewMode, int32_t(TMaskViewMode::Split)));
  // The two background entries set a definite state, while the G key flips the current one.
  add(view, "Checkered Background", QKeySequence(Qt::CTRL | Qt::Key_B),
      [this] { SendValue(std::make_unique<TDataBool>(kMaskPropCheckered, true)); });
  add(view, "Solid Background", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B),
      [this] { SendValue(std::make_unique<TDataBool>(kMaskPropCheckered, false)); });
  add(view, "Edit Background Color", QKeySequence(), [this] { swatch_->click(); });
  QMenu* tools = menuBar->addMenu(QStringLiteral("&Tools"));
  add(tools, "Flood Fill", QKeySequence(Qt::Key_F), send(kMaskPropTool, int32_t(TMaskTool::FloodFill)));
  add(tools, "Magic Brush", QKeySequence(Qt::Key_B), send(kMaskPropTool, int32_t(TMaskTool::MagicBrush)));
  add(tools, "Eraser", QKeySequence(Qt::Key_E), send(kMaskPropTool, int32_t(TMaskTool::Eraser)));
  add(tools, "Color Range", QKeySequence(Qt::Key_R), send(kMaskPropTool, int32_t(TMaskTool::ColorRange)));
  add(tools, "Fatline", QKeySequence(Qt::Key_L), send(kMaskPropTool, int32_t(TMaskTool::FatLine)));
  QAction* topics = menuBar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("Help Topics"));
  topics->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  // The menu entry opens the help pages at their start.
  topics->setEnabled(help != nullptr);
  if (help) connect(topics, &QAction::triggered, this, [help] { help->OpenHelpTopic({}); });
}

// TraceMask is a replaceable hook; when it is unset, TraceImageMask does the work. The view is
// repainted only if the session reports success, yet RunCommand counts the command as handled
// either way.
void TMaskEditFrm::Trace() {
  const TMaskEditSession::TMaskTracer trace =
      TraceMask ? TraceMask : [](TznImageShape& result) { return TraceImageMask(result); };
  if (session_.TraceMask(trace)) view_->update();
}

// Returns null when no colour was chosen or the AskBackgroundColor hook is unset. The colour
// travels as a signed 32-bit number: 0xFFFFFFFF is sent as -1, and SetData turns it back.
std::unique_ptr<TData> TMaskEditFrm::AskBackground() {
  const std::optional<TColor32> chosen = AskBackgroundColor ? AskBackgroundColor(view_->BackgroundColor())
                                                            : std::nullopt;
  return chosen ? std::make_unique<TDataInt>(kMaskPropBackgroundColor, static_cast<int32_t>(*chosen)) : nullptr;
}

// The amount stays text all the way: it is widened to UTF-16 for TDataString here, and SetData
// converts it back to UTF-8 for BlurMask. Null stands for no amount, which is also the case with
// the AskBlurAmount hook unset.
std::unique_ptr<TData> TMaskEditFrm::AskBlur() {
  const std::optional<std::string> amount = AskBlurAmount ? AskBlurAmount() : std::nullopt;
  return amount ? std::make_unique<TDataString>(kMaskPropBlur, QString::fromStdString(*amount).toStdU16String())
                : nullptr;
}

// The lambda captures the command by value and builds new data for each click, so nothing is
// shared between clicks.
QPushButton* TMaskEditFrm::CommandButton(const char* caption, TMaskCommand command) {
  QPushButton* button = TOwnControls::CommandButton(QString::fromUtf8(caption), kMaskPropCommand, [command] {
    return std::make_unique<TDataInt>(kMaskPropCommand, static_cast<int32_t>(command));
  });
  // Enter accepts the dialog; it never runs the button that has the focus.
  button->setAutoDefault(false);
  return button;
}

std::function<void()> TMaskEditFrm::Send(TMaskCommand command) {
  return [this, command] { SendValue(std::make_unique<TDataInt>(kMaskPropCommand, static_cast<int32_t>(command))); };
}

// The common way out for menus, keys and the wheel. They submit data as the controls do instead of
// calling SetData themselves, so a change made by key takes the same route as one made by button.
// Ownership of the value passes on with the call.
void TMaskEditFrm::SendValue(std::unique_ptr<TData> value) { SubmitOwnData(std::move(value)); }

// Cases that change the mask or its preview break out to the Refresh at the end. Zoom commands
// touch only the view and Trace repaints for itself, so these return at once. False means that
// nothing was done, and SetData then leaves the controls as they are.
bool TMaskEditFrm::RunCommand(TMaskCommand command) {
  switch (command) {
    case TMaskCommand::Clear: session_.ClearMask(); break;
    case TMaskCommand::Copy: return CopyToClipboard();
    case TMaskCommand::Paste:
      // A clipboard without a usable picture ends here, before any repaint.
      if (!PasteFromClipboard()) return false;
      break;
    case TMaskCommand::UndoSwap: session_.UndoSwap(); break;
    case TMaskCommand::ZoomIn: view_->ZoomBy(true); return true;
    case TMaskCommand::ZoomOut: view_->ZoomBy(false); return true;
    case TMaskCommand::ZoomAll: view_->ZoomAll(); return true;
    case TMaskCommand::Smooth: session_.SmoothMask(); break;
    case TMaskCommand::Sharpen: session_.SharpenMask(); break;
    case TMaskCommand::Invert: session_.InvertMask(); break;
    case TMaskCommand::FlattenClipPath: session_.FlattenClipPath(); break;
    case TMaskCommand::Trace: Trace(); return true;
    case TMaskCommand::ApplyPreview: session_.CommitPreview(); break;
    case TMaskCommand::ApplyFatLine:
      if (!session_.ApplyFatLine()) return false;
      break;
    case TMaskCommand::ResetGradient: session_.ResetGradient(); break;
    case TMaskCommand::ApplyGradient:
      // The preview has to be committed before the reset: ResetGradient on its own is what the
      // Reset button runs, for a gradient that is not to be applied.
      session_.CommitPreview();
      session_.ResetGradient();
      break;
    case TMaskCommand::ResetVignette: session_.RestorePreviewBase(); break;
    default: return false;
  }
  Refresh();
  return true;
}

bool TMaskEditFrm::CopyToClipboard() {
  std::unique_ptr<TBitmap32> grey = session_.CopyMask();
  if (!grey) return false;
  // WrapBitmap's image stands on the pixels of grey, which is freed when this function returns;
  // copy() gives the clipboard pixels of its own.
  QApplication::clipboard()->setImage(WrapBitmap(std::as_const(*grey)).copy());
  return true;
}

bool TMaskEditFrm::PasteFromClipboard() {
  // The conversion gives 32 bits per pixel, which lets the scan lines below be read as TColor32.
  // An empty clipboard yields a null image, and it stays null through the conversion.
  const QImage image = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return false;
  TBitmap32 picture(image.width(), image.height());
  // Copies row by row, since each bitmap finds its rows through its own scan line call and the
  // layouts need not agree.
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(reinterpret_cast<const TColor32*>(image.constScanLine(y)), image.width(), picture.ScanLine(y));
  return session_.PasteMask(picture);
}

// The Zoom button's state is not stored here: GetData asks the view whether it is zooming to a
// rectangle. The view therefore gets a callback that updates the controls, because the mode can
// end without another click on the button.
void TMaskEditFrm::SetZoomRect(bool armed) {
  if (!armed) {
    view_->StopZoomRect();
    return;
  }
  view_->StartZoomRect([this] { UpdateControls(); });
}

// Does nothing until a picture is loaded. A pending zoom rectangle is dropped so that the next
// drag belongs to the new tool. The session changes tool before UpdateControls runs, because
// GetData judges feather, tolerance and flip by Settings.Tool.
void TMaskEditFrm::SelectTool(TMaskTool tool) {
  if (!session_.Loaded()) return;
  view_->StopZoomRect();
  session_.SelectTool(tool);
  options_->setCurrentIndex(OptionPage(tool));
  UpdateControls();
  Refresh();
}

// Null means that the property is not offered in the present state: tolerance with the eraser,
// flip with any tool but the fat line. Such answers change with the tool and the view mode, so a
// change of either needs UpdateControls afterwards.
std::unique_ptr<TData> TMaskEditFrm::GetData(int32_t id) {
  const TMaskSettings& s = session_.Settings;
  // The picture's alpha level and background are not offered while the
  // mask is shown alone.
  const bool showsPicture = s.ViewMode != TMaskViewMode::Mask;
  switch (id) {
    case kMaskPropCommand: return std::make_unique<TDataInt>(id, 0);
    case kMaskPropZoomRect: return std::make_unique<TDataBool>(id, view_->ZoomingToRect());
    case kMaskPropBackgroundColor:
      return showsPicture ? std::make_unique<TDataInt>(id, static_cast<int32_t>(view_->BackgroundColor())) : nullptr;
    case kMaskPropViewMode: return std::make_unique<TDataInt>(id, int32_t(s.ViewMode));
    case kMaskPropFeather:
      return std::make_unique<TDataFloat>(id, s.Tool == TMaskTool::Vignette ? s.VignetteFeather : s.Feather);
    case kMaskPropFatRadius: return std::make_unique<TDataInt>(id, s.FatRadius);
    case kMaskPropFatSmoothing: return std::make_unique<TDataFloat>(id, s.FatSmoothing);
    case kMaskPropBrushSize: return std::make_unique<TDataFloat>(id, s.Brush.Size);
    case kMaskPropHardness: return std::make_unique<TDataFloat>(id, s.Brush.Hardness);
    // The eraser takes every shade.
    case kMaskPropTolerance:
      return s.Tool == TMaskTool::Eraser ? nullptr : std::make_unique<TDataFloat>(id, s.Brush.Tolerance);
    case kMaskPropAlphaLevel: return showsPicture ? std::make_unique<TDataInt>(id, s.AlphaLevel) : nullptr;
    case kMaskPropCheckered: return showsPicture ? std::make_unique<TDataBool>(id, s.Checkered) : nullptr;
    case kMaskPropRange: return std::make_unique<TDataInt>(id, s.Range);
    case kMaskPropTool: return std::make_unique<TDataInt>(id, int32_t(s.Tool));
    case kMaskPropFlip: return s.Tool == TMaskTool::FatLine ? std::make_unique<TDataInt>(id, 0) : nullptr;
    case kMaskPropGradientMethod: return std::make_unique<TDataInt>(id, int32_t(s.GradientMethod));
    case kMaskPropVignetteShape: return std::make_unique<TDataInt>(id, int32_t(s.VignetteShape));
    case kMaskPropToggleDown: return std::make_unique<TDataBool>(id, s.ToggleDown);
    default: return nullptr;
  }
}

// Applies one submitted value. False means it was refused: no number in it, an unknown id, an enum
// value out of range or a command that did nothing. Slider values are clamped instead of refused.
// After most accepted values the shared UpdateControls at the end brings the controls in line.
bool TMaskEditFrm::SetData(const TData* value) {
  std::u16string amount;
  // Blur is the one property that arrives as text, so it is handled before the numeric path.
  if (value && value->ID == kMaskPropBlur && value->GetString(amount)) {
    if (!session_.BlurMask(QString::fromStdU16String(amount).toStdString())) return false;
    Refresh();
    return true;
  }
  const std::optional<double> number = NumberOf(value);
  if (!number) return false;
  TMaskSettings& s = session_.Settings;
  // Both readings of the number are prepared once: whole rounds to the nearest integer, so 2.6
  // becomes 3, and unit limits to 0..1, so 1.4 becomes 1. Each case takes the one that fits its
  // property.
  const auto whole = int32_t(std::lround(*number));
  const auto unit = std::clamp(float(*number), 0.0f, 1.0f);
  switch (value->ID) {
    case kMaskPropCommand:
      if (!RunCommand(TMaskCommand(whole))) return false;
      break;
    case kMaskPropZoomRect: SetZoomRect(whole != 0); break;
    case kMaskPropBackgroundColor:
      // Colours with a high alpha arrive as negative numbers. Going through int64_t first lets the
      // value wrap to the right bits: -1 becomes 0xFFFFFFFF, whereas converting a negative double
      // straight to an unsigned type is undefined.
      view_->SetBackgroundColor(static_cast<TColor32>(static_cast<int64_t>(*number)));
      // Choosing a colour also switches the checkered pattern off, as otherwise the new colour
      // would not be the background in use.
      s.Checkered = false;
      view_->update();
      break;
    case kMaskPropViewMode:
      if (whole < 0 || whole > int32_t(TMaskViewMode::Split)) return false;
      SetViewMode(TMaskViewMode(whole));
      break;
    case kMaskPropFeather:
      // For the other tools the feather is only stored here. The vignette has a visible preview,
      // so it is computed again at once.
      if (s.Tool != TMaskTool::Vignette) {
        s.Feather = unit;
        break;
      }
      s.VignetteFeather = unit;
      session_.ApplyVignette();
      Refresh();
      break;
    case kMaskPropFatRadius:
      session_.SetFatRadius(std::clamp(whole, 0, 100));
      view_->update();
      break;
    case kMaskPropFatSmoothing: s.FatSmoothing = unit; break;
    case kMaskPropBrushSize: SetBrushSize(float(*number)); break;
    case kMaskPropHardness: s.Brush.Hardness = unit; break;
    case kMaskPropTolerance: s.Brush.Tolerance = unit; break;
    case kMaskPropAlphaLevel:
      s.AlphaLevel = std::clamp(whole, 0, 255);
      Refresh();
      break;
    case kMaskPropCheckered:
      s.Checkered = whole != 0;
      view_->update();
      break;
    case kMaskPropRange: s.Range = std::clamp(whole, 0, 255); break;
    // Returns directly because SelectTool updates the controls itself.
    case kMaskPropTool: SelectTool(TMaskTool(whole)); return true;
    case kMaskPropFlip:
      if (s.Tool != TMaskTool::FatLine) return false;
      session_.FatLine().Invert = !session_.FatLine().Invert;
      view_->update();
      break;
    case kMaskPropGradientMethod:
      // Checked before the cast, so Settings never holds a method outside the enum's range; the
      // vignette shape and the view mode are guarded the same way.
      if (whole < 0 || whole >= kGradientMethodCount) return false;
      s.GradientMethod = TGradientMethod(whole);
      session_.ApplyGradient();
      view_->update();
      break;
    case kMaskPropVignetteShape:
      if (whole < 0 || whole > int32_t(TVignetteShape::Circle)) return false;
      s.VignetteShape = TVignetteShape(whole);
      session_.ApplyVignette();
      Refresh();
      break;
    case kMaskPropToggleDown: s.ToggleDown = whole != 0; break;
    default: return false;
  }
  UpdateControls();
  return true;
}

// The base class updates the controls; the swatch's colour is a style sheet and has to be set
// apart. name() leaves the alpha out, so 0xFF204060 gives #204060. Needs swatch_ and view_ to
// exist.
void TMaskEditFrm::UpdateControls() {
  TModalDlgToolForm::UpdateControls();
  swatch_->setStyleSheet(QStringLiteral("background-color: %1").arg(QColor::fromRgba(view_->BackgroundColor()).name()));
}

// For changes that affect the composed picture: the session's whole area is marked for renewal
// before the repaint. Where only something drawn by the view has changed, callers use
// view_->update() alone.
void TMaskEditFrm::Refresh() {
  session_.MarkAllDirty();
  view_->update();
}

// The one place that writes the brush size, so the limits hold for the slider and the keys alike.
void TMaskEditFrm::SetBrushSize(float size) {
  session_.Settings.Brush.Size = std::clamp(size, kMinBrushSize, kMaxBrushSize);
  UpdateControls();
  view_->update();
}

void TMaskEditFrm::SetViewMode(TMaskViewMode mode) {
  session_.Settings.ViewMode = mode;
  Refresh();
}

// Turns mouse events of the view into tool actions; p is in picture pixels, as the bounds test
// against the work bitmap shows. pressed_, rightButton_ and stroke_ carry the state of a drag from
// the press to later moves and to the brush timer.
void TMaskEditFrm::Mouse(QMouseEvent& event, const TPoint2D& p) {
  if (!session_.Loaded()) return;
  const TMaskTool tool = session_.Settings.Tool;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second press of a double click as this event, so leaving it out would lose
    // that press. The fat line is told of the difference.
    case QEvent::MouseButtonDblClick:
      if (event.button() == Qt::MiddleButton) return;
      pressed_ = true;
      rightButton_ = event.button() == Qt::RightButton;
      stroke_ = p;
      if (tool == TMaskTool::MagicBrush || tool == TMaskTool::Eraser) {
        // The undo state is taken before the first dab and not in the timer's ticks, so it holds
        // the mask as it was before the stroke. The first dab is made at once, without waiting for
        // a tick.
        session_.PushUndoState();
        session_.BrushDab(p, rightButton_, event.modifiers() & Qt::ShiftModifier, view_->Mapping().InvZoom);
        brushTimer_.start();
      } else if (tool == TMaskTool::ColorRange) {
        session_.ColorRangeAt(p);
      } else if (tool == TMaskTool::FloodFill) {
        session_.FloodFillAt(p);
      } else if (tool == TMaskTool::LinearGradient) {
        session_.GradientPress(p, view_->Mapping().InvZoom);
      } else if (tool == TMaskTool::FatLine) {
        session_.FatLinePress(p, rightButton_, event.type() == QEvent::MouseButtonDblClick, view_->Mapping().InvZoom);
      }
      break;
    case QEvent::MouseMove: {
      const TBitmap32* work = session_.WorkBitmap();
      // floor keeps points just outside the picture outside: -0.5 becomes -1, while a plain cast
      // would give 0 and pass for the first pixel.
      const auto x = int32_t(std::floor(p.X)), y = int32_t(std::floor(p.Y));
      const bool inside = x >= 0 && y >= 0 && x < work->Width() && y < work->Height();
      // The read-out is blank outside the picture and while a button is held. An alpha of 0.5 is
      // shown as 50 %.
      position_->setText(inside && !pressed_ ? QStringLiteral("x: %1 , y: %2  Alpha: %3 %")
                                                   .arg(x)
                                                   .arg(y)
                                                   .arg(std::lround(100 * session_.Mask().GetAlpha(x, y)))
                                             : QString());
      // Over the fat line the status names what a press would grab.
      if (tool == TMaskTool::FatLine && !pressed_)
        if (const auto focus = session_.FatLine().GetFocusInfo(p, view_->Mapping().InvZoom))
          position_->setText(QString::fromStdString(focus->Caption));
      if (!pressed_) break;
      // The brush makes no dab on a move; it only records the place for the next tick, so its dabs
      // follow the timer's pace and not the mouse's.
      stroke_ = p;
      if (tool == TMaskTool::ColorRange) session_.ColorRangeAt(p);
      if (tool == TMaskTool::LinearGradient) session_.GradientMove(p, event.modifiers() & Qt::ControlModifier);
      // A right-button drag leaves the line alone; the right button counts only at the press.
      if (tool == TMaskTool::FatLine && !rightButton_) session_.FatLineDrag(p);
      break;
    }
    case QEvent::MouseButtonRelease:
      pressed_ = false;
      brushTimer_.stop();
      break;
    default: break;
  }
}

// Keeps the result in result_ before closing. If the session has nothing to build, the dialog
// closes as rejected, so an accepted dialog comes with a result.
void TMaskEditFrm::Accept() {
  result_ = session_.BuildResult();
  done(result_ ? QDialog::Accepted : QDialog::Rejected);
}

void TMaskEditFrm::keyPressEvent(QKeyEvent* event) {
  // The single keys change what the controls change, the same way.
  const TMaskSettings& s = session_.Settings;
  const auto brush = [this](float size) { SendValue(std::make_unique<TDataFloat>(kMaskPropBrushSize, size)); };
  switch (event->key()) {
    // The added 1 keeps small sizes growing: 4 * 1.1 is 4.4 and would round back to 4, but with
    // the 1 it gives 5. A size of 10 becomes 12. The key sends the finished size, not a step.
    case Qt::Key_Plus: brush(std::min(kMaxBrushSize, std::round(s.Brush.Size * 1.1f + 1))); return;
    case Qt::Key_Minus: brush(std::max(kMinBrushSize, std::round(s.Brush.Size / 1.1f))); return;
    case Qt::Key_1: brush(10); return;
    case Qt::Key_2: brush(50); return;
    case Qt::Key_3: brush(100); return;
    case Qt::Key_G: SendValue(std::make_unique<TDataBool>(kMaskPropCheckered, !s.Checkered)); return;
    // The arithmetic relies on picture 0, mask 1 and split 2: 0 gives 1, 1 gives 0, and 2 gives 3
    // % 2 = 1.
    case Qt::Key_M:
      // Between the picture and the mask alone; from the split view to the mask.
      SendValue(std::make_unique<TDataInt>(kMaskPropViewMode, (int32_t(s.ViewMode) + 1) % 2));
      return;
    case Qt::Key_U: Send(TMaskCommand::UndoSwap)(); return;
    // Keys without a case keep the form's usual handling.
    default: TModalDlgToolForm::keyPressEvent(event);
  }
}

// Counts wheel events and zooms one step on the fifth, whose own direction decides between in and
// out; the four before it only count. Accepting the event keeps it from passing on to a parent
// widget.
void TMaskEditFrm::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (++wheelCount_ < kMaskWheelNotchesPerZoom) return;
  wheelCount_ = 0;
  Send(event->angleDelta().y() > 0 ? TMaskCommand::ZoomIn : TMaskCommand::ZoomOut)();
}

}  // namespace zn
