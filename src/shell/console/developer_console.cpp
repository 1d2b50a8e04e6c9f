/*
 * Builds a tabbed window whose buttons collect program state and put it in the debug log, in
 * scratch files or on the window itself. The constructor runs the page builders, which place their
 * controls through AddPage and AddButton, and then decides which tabs show. A handler looks up the
 * context, document or selection it needs at the click and not while the page is built, so it
 * works on the state of that moment. Pages share the memo, the paint box and the preset
 * background, which is why all builders run before a button can be pressed.
 */
#include "shell/console/developer_console.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QColorDialog>
#include <QLabel>
#include <QMenuBar>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "app/app_state.h"
#include "app/output_commands/app_output_copies.h"
#include "drawing/qt_bridge.h"
#include "output/render/cmf_render.h"
#include "app/effect_commands/effect_preset_save.h"
#include "app/image_commands/trace_image_command.h"
#include "controls/core/theme_page_control.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
#include "foundation/general_utils.h"
#include "foundation/undo/undo_man.h"
#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"
#include "drawing/qt_path.h"
#include "geometry/affine_matrix.h"
#include "geometry/matrix_obj.h"
#include "geometry/outline/cap_servers.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/undo/debug_log.h"
#include "framework/contexts/context_engine.h"
#include "framework/builder/tool_ids.h"
#include "framework/slots/menu_slot_manager.h"
#include "framework/tools/tool_man.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_server.h"
#include "shell/console/developer_dumps.h"
#include "shell/console/developer_object_dumps.h"
#include "effects/warp/warp_group.h"
#include "geometry/fill/fill_data_ids.h"
#include "foundation/resources/resource_map.h"
#include "shell/debug_log/debug_form.h"
#include "shell/gui_view/status_tick.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "text/font_server.h"

namespace zn {
namespace {

// Test files of traced curves are small; anything larger is no such file.
constexpr qint64 kMaxCurveFileBytes = 16 * 1024 * 1024;
// One size for the label, the end cap drawing and the rendered pages, so a picture fills the label
// without being scaled.
constexpr QSize kPaintBoxSize(240, 180);
// End caps are looked for at the first catalogue places.
constexpr int32_t kCapsTried = 8;
// One unit of the cap's own geometry becomes 25 pixels in the paint box.
constexpr float kCapScale = 25;
// Pi / 6 is 30 degrees, in the radians that std::cos and std::sin take.
constexpr float kCapAngle = std::numbers::pi_v<float> / 6;

// Null stands for three cases alike: no context, no state set in it, and a state that is not a
// TAppState. Callers therefore need one null test.
TAppState* RunningState(TShellContext* context) {
  return context ? dynamic_cast<TAppState*>(context->AppState) : nullptr;
}

}  // namespace

// The tabs stand in the order of the Build calls below. The members that handlers read, such as
// paintBox_ and curveFile_, are set by those calls, and a button of one page may use a control of
// another.
TDeveloperConsole::TDeveloperConsole(TShellContext* context, std::string debugStateFile, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      debugStateFile_(std::move(debugStateFile)),
      pages_(new TThemePageControl(context ? &context->Drawers : nullptr)),
      memo_(new QPlainTextEdit),
      scratchFolder_(QDir::tempPath()) {
  setObjectName("GuiViewFrm");
  setWindowTitle(kDeveloperConsoleCaption);
  memo_->setObjectName("Memo1");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  BuildStartUpPage();
  BuildAdvancedPage();
  BuildDebugPage();
  BuildRegStatePage();
  BuildUnimplementedPage();
  BuildTabSheet1();
  // An installed program offers the debug log alone.
  const bool developer = context_ && context_->DeveloperFunctions;
  // Pages are built and then hidden, not left out, so the controls they own exist in an installed
  // program too.
  for (int i = 0; i < pages_->count(); ++i)
    pages_->setTabVisible(i, developer || pages_->tabText(i) == kDebugPageCaption);
  // The lookup works because AddPage uses the caption as object name. StartUp is the first tab
  // added and would otherwise stand in front for a developer.
  pages_->setCurrentIndex(pages_->indexOf(pages_->findChild<QWidget*>(kDebugPageCaption)));
  // Adding them to this layout makes the pages and the memo children of the console, which then
  // deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(memo_, 1);
  // The memo is hidden without developer functions but still exists, so a handler may set its text
  // unchecked.
  memo_->setVisible(developer);
}

// The object name lets the constructor find the Debug page again. The grid installs itself as the
// page's layout, and AddButton and AddEdit cast that layout back without a check, so a page they
// are used on must have a QGridLayout.
QWidget* TDeveloperConsole::AddPage(const char* caption) {
  auto* page = new QWidget;
  page->setObjectName(caption);
  new QGridLayout(page);
  pages_->addTab(page, caption);
  return page;
}

// The number of items already in the grid gives the next cell: with 4 items and 3 columns the
// button goes to row 1, column 1. A control that is placed by hand counts as an item too, so it
// has to take the cell that its position in the count stands for, or a later button lands on it.
QPushButton* TDeveloperConsole::AddButton(QWidget* page, const char* caption, std::function<void()> run) {
  auto* grid = static_cast<QGridLayout*>(page->layout());
  const int index = grid->count();
  auto* button = new QPushButton(caption, page);
  // An empty function is left unconnected, since calling it on a click would throw. With the
  // console as the receiver, the connection ends when the console is destroyed.
  if (run) connect(button, &QPushButton::clicked, this, std::move(run));
  grid->addWidget(button, index / kConsoleColumns, index % kConsoleColumns);
  return button;
}

// The document is borrowed from the application state; look it up again for each action and don't
// store it.
TZnDocument* TDeveloperConsole::ActiveDocument() const {
  TAppState* state = RunningState(context_);
  return state ? state->GetActiveDocument() : nullptr;
}

// A missing document or selection gives an empty reference, so a handler needs only one test
// before a dump.
TRef<IznLinkObj> TDeveloperConsole::SelectedObject() const {
  TZnDocument* doc = ActiveDocument();
  return doc && doc->Selection ? doc->Selection->GetSingle() : nullptr;
}

// The counted reference to the server ends with this method, so the catalogue returned is valid
// only as long as something else, such as the registry, holds the server. A server of another type
// counts as none.
TResourceMap* TDeveloperConsole::TextureCatalogue() const {
  if (!context_) return nullptr;
  const TRef<IGlobalServer> found = context_->Servers.FindServer(kTextureServerID);
  auto* server = dynamic_cast<TGlobalTexture32Server*>(found.get());
  return server ? server->GetResourceMap() : nullptr;
}

// Both forms are made from the same catalogue before a file is opened. Each file is written on its
// own, so one that can't be opened stops neither the other nor the log entry.
void TDeveloperConsole::WriteTextureCatalogue() {
  const TResourceMap* catalogue = TextureCatalogue();
  if (!catalogue) return;
  const std::string names = DumpTextureCatalogue(*catalogue);
  const std::vector<uint8_t> bytes = TextureCatalogueBytes(*catalogue);
  QFile binary(ScratchFile("t32FR.bin"));
  QFile text(ScratchFile("t32fn.txt"));
  // WriteOnly empties an existing file first, so a shorter catalogue leaves no old bytes at the
  // end. Without the Text flag the bytes go out unchanged.
  if (binary.open(QIODevice::WriteOnly)) binary.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  if (text.open(QIODevice::WriteOnly)) text.write(names.data(), qint64(names.size()));
  DebugLog("usr", "TextureResDump", names);
}

// Writes no entry when the property has no value or its value can't be read as an integer, where
// CurrentFill would return -1 instead.
void TDeveloperConsole::LogFillValue() {
  if (!context_) return;
  const std::unique_ptr<TData> value = context_->Oracle.GetPropValue(0, kFillRefDataID);
  int32_t fill = 0;
  if (!value || !value->GetInt(fill)) return;
  DebugLog("usr", "Grad: " + std::to_string(fill) + "  " + DollarHex8(fill));
}

QString TDeveloperConsole::ScratchFile(const char* name) const { return QDir(scratchFolder_).filePath(name); }

// Takes the first match, which matters because captions repeat: "Save Extr T32" is on two pages
// and several buttons have an empty caption.
bool TDeveloperConsole::Press(const QString& caption) {
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button->text() == caption) {
      // A click() on a disabled button does nothing, yet the result is still true. A start-up step
      // pressed a second time is such a case.
      button->click();
      return true;
    }
  return false;
}

// Uses the category "Usr"; handlers that call DebugLog directly pass their own, "usr" or "Dump".
void TDeveloperConsole::LogDump(const char* caption, const std::string& text) {
  DebugLog(kDumpLogCategory, caption, text);
}

// A handler tests just the parts of the context that its dump reads and logs nothing when one is
// null. Dumps that need no context, such as the clipboard formats, run without one.
void TDeveloperConsole::BuildDebugPage() {
  QWidget* page = AddPage(kDebugPageCaption);
  AddButton(page, "debug", [this] { ShowDebugForm(); });
  // Must stay straight after the first AddButton: the search takes any button of the page, and
  // here there is only one.
  page->findChild<QPushButton*>()->setObjectName("DebugButton");
  AddButton(page, "Show State", [this] {
    if (TAppState* state = RunningState(context_); state && state->GetActiveDocument())
      LogDump("State", DumpLinkTree(state->GetActiveDocument()));
  });
  AddButton(page, "tools", [this] {
    if (context_ && context_->ToolMan) LogDump("Tools", DumpToolTree(*context_->ToolMan));
  });
  AddButton(page, "contexts", [this] {
    if (context_ && context_->Contexts) LogDump("Contexts", JoinLines(context_->Contexts->DumpContexts()));
  });
  AddButton(page, "help contexts", [this] {
    if (context_ && context_->Contexts) LogDump("Contexts", JoinLines(context_->Contexts->ListContextHelp()));
  });
  AddButton(page, "Properties", [this] {
    if (context_) LogDump("Pub Props", DumpPublishedProps(context_->Oracle.GetPublishedList(), context_->GlobalProps()));
  });
  AddButton(page, "setting props", [this] {
    if (context_) LogDump("Pub Setting Props", DumpRegisteredProps(context_->Settings.Registry()));
  });
  AddButton(page, "clipboard frmts", [this] { LogDump("Clipboard Formats", DumpClipboardFormats()); });
  AddButton(page, "docs", [this] {
    if (TAppState* state = RunningState(context_)) LogDump("DocDump", DumpDocuments(*state));
  });
  AddButton(page, "tx32 dump", [this] {
    if (TAppState* state = RunningState(context_); state && state->GetActiveDocument())
      LogDump("Textures", DumpDocumentTextures(*state->GetActiveDocument()));
  });
  AddButton(page, "grad dump", [this] {
    if (TAppState* state = RunningState(context_); state && state->GetActiveDocument())
      LogDump("Gradient Dump", DumpDocumentGradients(*state->GetActiveDocument()));
  });
  AddButton(page, "dump tool links", [this] {
    if (context_ && context_->ToolMan) LogDump("Tools", DumpToolLinks(*context_->ToolMan));
  });
  // Logs the same text that "tx32 paths" also writes to a file, without touching the disk.
  AddButton(page, "text res dump", [this] {
    if (const TResourceMap* catalogue = TextureCatalogue())
      LogDump("Texture FileReslist", DumpTextureCatalogue(*catalogue));
  });
  AddButton(page, "tx32 paths", [this] { WriteTextureCatalogue(); });
  AddButton(page, "dump curr fx", [this] {
    if (TRef<IznLinkObj> single = SelectedObject()) DebugLog("Dump", "EffectData", DumpEffectState(*single));
  });
  AddButton(page, "curve", [this] {
    if (TRef<IznLinkObj> single = SelectedObject()) DebugLog("usr", "CurveData", DumpCurvePoints(*single));
  });
  AddButton(page, "font cache", [this] {
    if (context_ && context_->Fonts) DebugLog("usr", "Fontstate", DumpFontCache(*context_->Fonts));
  });
  AddButton(page, "Recalc A", [this] {
    if (TZnDocument* doc = ActiveDocument()) DebugLog("usr", "FontUsage", DumpFontUsage(*doc));
  });
  AddButton(page, "Sel DocRes", [this] {
    if (TZnDocument* doc = ActiveDocument()) LogDump("DocRes", DumpSelectionResources(*doc));
  });
  AddButton(page, "obj table", [this] {
    if (TZnDocument* doc = ActiveDocument()) DebugLog("usr", "ObjTable Dump", DumpObjectTable(*doc));
  });
  AddButton(page, "warp dump", [this] {
    if (auto* warp = dynamic_cast<TznWarpGroup*>(SelectedObject().get()))
      DebugLog("usr", "warp dump", DumpWarpGroup(*warp));
  });
  AddButton(page, "Tool Shortcuts", [this] {
    if (context_ && context_->ShortCuts && context_->ToolMan)
      LogDump("Text Shortcuts", DumpToolShortCuts(*context_->ShortCuts, *context_->ToolMan));
  });
  AddButton(page, "SysPaths", [this] {
    if (context_) LogDump("PathDump", DumpSysPaths(context_->Paths));
  });
  AddButton(page, "Path Check", [this] {
    if (context_) LogDump("FullPathDump", DumpPathCheck(context_->Paths));
  });
  AddButton(page, "special folders", [this] { LogDump("App Paths", DumpSpecialFolders()); });
  AddButton(page, "valid winds", [this] { ValidateWindows(); });
  const std::pair<const char*, QSize> sizes[] = {
      {"800x600", {800, 600}}, {"1280x768", {1280, 768}}, {"1280x1024", {1280, 1024}}};
  // The size is copied into the handler, which runs long after the loop and its array are gone.
  for (const auto& [caption, size] : sizes)
    AddButton(page, caption, [this, size = size] {
      if (!context_ || !context_->MainForm) return;
      // Brings a maximised or minimised form back to normal first, so that the geometry applies to
      // the normal window. The size leaves out the window frame, so the form on screen is somewhat
      // larger than 800 by 600.
      context_->MainForm->showNormal();
      context_->MainForm->setGeometry(QRect(QPoint(0, 0), size));
    });
  // Shows the main form's height as its own caption. The handler finds the button by object name
  // because the pointer is known only after AddButton returns; the name is set then, before a
  // click can come.
  AddButton(page, "", [this] {
    if (context_ && context_->MainForm)
      findChild<QPushButton*>("SpeedButton81")->setText(QString::number(context_->MainForm->height()));
  })->setObjectName("SpeedButton81");
  // Without a caption it can be told from other blank buttons only by its object name.
  AddButton(page, "", [this] { LogFillValue(); })->setObjectName("SpeedButton13");
}

// The steps are a table of caption and step, so a further one needs just a new pair. The handler
// is the same for each.
void TDeveloperConsole::BuildStartUpPage() {
  QWidget* page = AddPage("StartUp");
  AddButton(page, "Rebuild tools", [this] {
    if (context_ && context_->ToolMan) context_->ToolMan->UpdateAllTools();
  });
  // Each step once more: its registrations add a second set of objects, as
  // a developer checking a step expects.
  const std::pair<const char*, TStartupStep> steps[] = {
      {"RegIcons", TStartupStep::ssIcons},          {"Reg LES", TStartupStep::ssCurveEditors},
      {"dTextState", TStartupStep::ssTextState},    {"reg colors", TStartupStep::ssColors},
      {"regTxt32", TStartupStep::ssTextures},       {"reg GrdSv", TStartupStep::ssGradients},
      {"r pgsz", TStartupStep::ssPageSizes},        {"Reg vecpal", TStartupStep::ssVectorClipart},
      {"rShapeArt", TStartupStep::ssShapeArt},      {"r EndCap", TStartupStep::ssCaps},
      {"rEffects", TStartupStep::ssEffects}};
  for (const auto& [caption, step] : steps) {
    // Made without a handler, because the handler needs the button itself in order to disable it.
    QPushButton* button = AddButton(page, caption, {});
    connect(button, &QPushButton::clicked, this, [this, button, step = step] {
      // Disabled before the step runs and not enabled again here, so a step can be repeated once
      // per console. Without a context the click uses the button up as well.
      button->setEnabled(false);
      if (context_) StandardStartupSequence().RunStep(step, *context_);
    });
  }
}

// The boxes are put in row 0, columns 0 to 2, by hand. Only cDrawDebug starts from the present
// state; the other two start unticked whatever the menu bar or the slot manager is set to.
void TDeveloperConsole::BuildRegStatePage() {
  QWidget* page = AddPage("RegState");
  auto* drawDebug = new QCheckBox("cDrawDebug", page);
  drawDebug->setObjectName("cDrawDebug");
  drawDebug->setToolTip("Show the debug panels of the editing overlays");
  // Set before the handler is connected, so showing the present value doesn't write it back.
  drawDebug->setChecked(context_ && context_->DrawDebug);
  connect(drawDebug, &QCheckBox::toggled, this, [this](bool on) {
    if (context_) context_->DrawDebug = on;
  });
  static_cast<QGridLayout*>(page->layout())->addWidget(drawDebug, 0, 0);
  // The menu bar draws nothing new while locked.
  auto* lockMenu = new QCheckBox("Lock menu", page);
  lockMenu->setObjectName("LockMenu");
  // The menu bar is searched for at each toggle, so one made after the console is found too.
  // Ticked means updates off, hence the negation.
  connect(lockMenu, &QCheckBox::toggled, this, [this](bool on) {
    if (auto* bar = context_ && context_->MainForm ? context_->MainForm->findChild<QMenuBar*>() : nullptr)
      bar->setUpdatesEnabled(!on);
  });
  static_cast<QGridLayout*>(page->layout())->addWidget(lockMenu, 0, 1);
  auto* forceUpdate = new QCheckBox("forceUpdateMenu", page);
  forceUpdate->setObjectName("forceUpdateMenu");
  connect(forceUpdate, &QCheckBox::toggled, this, [this](bool on) {
    // The local reference keeps the slot manager alive while its flag is set. The condition covers
    // both the context and the tool manager, as && binds tighter than the question mark.
    const TRef<ISlotManager> slots = context_ && context_->ToolMan ? context_->ToolMan->GetSlotManager(kMainMenuSlot)
                                                                   : nullptr;
    if (auto* menu = dynamic_cast<TMenuSlotManager*>(slots.get())) menu->ForceUpdate = on;
  });
  static_cast<QGridLayout*>(page->layout())->addWidget(forceUpdate, 0, 2);
}

// Its label is the target for drawings started elsewhere too: "load rip" on the Advanced page also
// ends in this paint box.
void TDeveloperConsole::BuildUnimplementedPage() {
  QWidget* page = AddPage("Unimplemented");
  AddButton(page, "end cap", [this] { DrawFirstEndCap(); });
  AddButton(page, "cmf", [this] { RenderActivePage(); });
  paintBox_ = new QLabel(page);
  paintBox_->setObjectName("pb");
  paintBox_->setFixedSize(kPaintBoxSize);
  // Takes row 1 across the three columns. The two buttons above use row 0, whose third cell is
  // free; a button added after this line would get index 3, row 1 and column 0, and cover the
  // label.
  static_cast<QGridLayout*>(page->layout())->addWidget(paintBox_, 1, 0, 1, kConsoleColumns);
}

// The preset and texture buttons run the same methods as those on the Advanced page, and the
// preset background chosen here serves both.
void TDeveloperConsole::BuildTabSheet1() {
  QWidget* page = AddPage("TabSheet1");
  AddButton(page, kSaveEffectPresetCaption, [this] {
    if (TAppState* state = RunningState(context_)) SaveUserEffectPreset(*state, presetBackground_);
  });
  AddButton(page, "Save Extr T32", [this] { StoreFillTexture(false); });
  AddButton(page, "save zclip", [this] { SaveSelectionClipArt(); });
  // The colour square: the background of effect preset previews.
  AddButton(page, "", [this] {
    // A cancelled dialog returns an invalid colour; the test below then keeps the old background.
    const QColor chosen = QColorDialog::getColor(presetBackground_, this);
    if (!chosen.isValid()) return;
    presetBackground_ = chosen;
    ShowPresetBackground();
  })->setObjectName("Shape1");
  ShowPresetBackground();
}

// QColor::name gives the #rrggbb form, so white becomes "background-color: #ffffff".
void TDeveloperConsole::ShowPresetBackground() {
  if (auto* square = findChild<QPushButton*>("Shape1"))
    square->setStyleSheet(QString("background-color: %1").arg(presetBackground_.name()));
}

// Draws in layers: white ground, red axes through the origin, a grey line at the cap's angle, then
// the cap in blue. Without a cap the axes and the line still appear.
void TDeveloperConsole::DrawFirstEndCap() {
  IEndCapServer* caps = GlobalEndCapServer();
  TGeoCurvePtr cap;
  // Stops at the first place that yields a curve, at the latest after index 7. A missing server
  // ends the loop before the first call.
  for (int32_t index = 0; caps && !cap && index < kCapsTried; ++index) cap = caps->GetCapCurve(index);
  QPixmap picture(kPaintBoxSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  // For the box of 240 by 180 this is the point (80, 90), which leaves more room on the right.
  const QPointF origin(kPaintBoxSize.width() / 3.0, kPaintBoxSize.height() / 2.0);
  painter.setPen(Qt::red);
  painter.drawLine(QPointF(0, origin.y()), QPointF(kPaintBoxSize.width(), origin.y()));
  painter.drawLine(QPointF(origin.x(), 0), QPointF(origin.x(), kPaintBoxSize.height()));
  painter.setPen(QColor(192, 192, 192));
  // The line is 240 pixels long and ends near (288, 210), outside the picture, so it runs to the
  // edge.
  painter.drawLine(origin, origin + QPointF(std::cos(kCapAngle), std::sin(kCapAngle)) * kPaintBoxSize.width());
  if (cap) {
    // Starts from a matrix that only shifts to the origin, then adds the turn and the scale, so
    // the cap's own zero point lies where the axes cross.
    const TAffineMatrix turned =
        AffineRotateScale(TAffineMatrix{float(origin.x()), float(origin.y())}, kCapAngle, kCapScale);
    // Here the four factors come first and the shift last, while the initialiser above starts with
    // the shift. Mixing up the two orders would distort the cap.
    const TRef<TMatrixObj> matrix =
        TMatrixObj::CreateFromElements({turned.M11, turned.M12, turned.M21, turned.M22, turned.DX, turned.DY});
    painter.setPen(Qt::blue);
    painter.drawPath(GeoCurveToPath(*cap, matrix.get(), 0.25f));
    // Measured on the curve itself, before the matrix, so the caption is in the cap's own units
    // and not in pixels.
    const TRect2D bounds = cap->GetBounds();
    setWindowTitle(QString::number(bounds.Bottom - bounds.Top));
  }
  // Painting has to be finished before the label takes the pixmap.
  painter.end();
  paintBox_->setPixmap(picture);
}

// Without an active page, or when no tree results, the paint box keeps its last picture.
void TDeveloperConsole::RenderActivePage() {
  TAppState* state = RunningState(context_);
  TznPageObj* page = state ? state->GetActivePage() : nullptr;
  if (!page) return;
  // Declared before the tree and so destroyed after it, which keeps the copies in place while the
  // tree is drawn.
  TAppOutputCopies copies(state->GetActiveDocument());
  if (const TRef<TcmfFile> tree = PageToCmf(false, page, &copies)) ShowOutputTree(*tree);
}

// Serves both the active page and a tree read from a file, so it relies on nothing but the tree.
void TDeveloperConsole::ShowOutputTree(const TcmfFile& tree) {
  // Without valid bounds there is no rectangle to fit from, and the last picture stays.
  if (!RectIsValid(tree.Bounds)) return;
  TBitmap32 picture(kPaintBoxSize.width(), kPaintBoxSize.height());
  picture.Clear(0xFFFFFFFF);
  TAffineMatrix fit;
  // Fills fit with the map from the tree's bounds to 0..240 across and 0..180 down, the full paint
  // box.
  AffineRectToRect(tree.Bounds, {0, 0, float(kPaintBoxSize.width()), float(kPaintBoxSize.height())}, fit);
  MakeRef<TcmfRender>()->RenderInto(&tree, &picture, AffineToIMatrix(fit));
  // The copy has pixels of its own, so nothing in the label depends on the local bitmap that goes
  // at the end of the method.
  paintBox_->setPixmap(QPixmap::fromImage(WrapBitmap(picture).copy()));
}

IAppDialogs* TDeveloperConsole::Dialogs() const { return context_ ? context_->AppDialogs() : nullptr; }

// The pointer to the form turns null by itself if the form is destroyed, and the next call then
// makes a new one. Otherwise the same form comes back with its state.
void TDeveloperConsole::ShowDebugForm() {
  // A child window: it goes, and writes the log file, when the console
  // goes with the main form at exit.
  if (!debugForm_) debugForm_ = new TDebugForm(debugStateFile_, this);
  // Set again at each showing, because the dialogs may not have existed when the form was made.
  debugForm_->SetDialogs(Dialogs());
  debugForm_->show();
  debugForm_->raise();
}

// Reads the file named in Edit5 line by line and adds the curves to the active page as one undo
// step.
void TDeveloperConsole::ImportCurves() {
  TAppState* state = RunningState(context_);
  TZnDocument* doc = state ? state->GetActiveDocument() : nullptr;
  TznPageObj* page = state ? state->GetActivePage() : nullptr;
  QFile file(curveFile_->text());
  // The size is tested before opening, so a huge file is never read; exactly 16777216 bytes still
  // pass. A file that doesn't exist has size 0 and is turned away by open.
  if (!doc || !page || file.size() > kMaxCurveFileBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  std::vector<std::string> lines;
  QTextStream in(&file);
  while (!in.atEnd()) lines.push_back(in.readLine().toStdString());
  // Detach gives the step's reference to the undo manager. When no step results, nothing is added.
  if (TRef<TznUndo_LinkChange> step = ImportTracerCurves(page, lines)) doc->UndoMan->AddUndo(step.Detach(), true);
}

// Follows the texture property to an index, the index to an item of the texture server, and the
// item to its texture. A break anywhere in that chain ends the method with nothing stored.
void TDeveloperConsole::StoreFillTexture(bool userFolder) {
  if (!context_) return;
  const std::unique_ptr<TData> value = context_->Oracle.GetPropValue(0, kTexturePropertyID);
  int32_t index = 0;
  if (!value || !value->GetInt(index)) return;
  const TRef<IGlobalServer> found = context_->Servers.FindServer(kTextureServerID);
  auto* server = dynamic_cast<TGlobalTexture32Server*>(found.get());
  // Only items of the stored kind pass the cast; other kinds end the method at the test below.
  auto* item = server ? dynamic_cast<TStoredTexture32*>(server->GetActiveItem(index)) : nullptr;
  if (!item) return;
  // The texture, and with it the item, takes the ID it is stored under.
  if (userFolder)
    server->SaveToUser(*item->Texture());
  else
    server->SaveToExtra(*item->Texture());
}

// Compares the main form's MDI windows with the application's list of edit windows, then has the
// stray ones released.
void TDeveloperConsole::ValidateWindows() {
  TAppState* state = RunningState(context_);
  auto* area = context_ && context_->MainForm ? context_->MainForm->findChild<QMdiArea*>() : nullptr;
  if (!state || !area) return;
  // Equal counts sound a beep, for example 3 sub-windows and 3 edit windows; with 4 and 3 there is
  // no sound. The release below runs either way.
  if (area->subWindowList().size() == static_cast<qsizetype>(state->EditWindows().size())) QApplication::beep();
  ReleaseStrayDocWindows(*area, *state);
}

}  // namespace zn
