#include "shell/console/developer_console.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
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
#include "app/effect_commands/effect_preset_save.h"
#include "app/image_commands/trace_image_command.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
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
#include "framework/tools/tool_man.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_server.h"
#include "shell/console/developer_dumps.h"
#include "shell/debug_log/debug_form.h"
#include "shell/gui_view/status_tick.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "text/font_server.h"

namespace zn {
namespace {

constexpr int kButtonColumns = 3;
// Test files of traced curves are small; anything larger is no such file.
constexpr qint64 kMaxCurveFileBytes = 16 * 1024 * 1024;
constexpr QSize kPaintBoxSize(240, 180);
// End caps are looked for at the first catalogue places.
constexpr int32_t kCapsTried = 8;
constexpr float kCapScale = 25;
constexpr float kCapAngle = std::numbers::pi_v<float> / 6;

TAppState* RunningState(TShellContext* context) {
  return context ? dynamic_cast<TAppState*>(context->AppState) : nullptr;
}

}  // namespace

TDeveloperConsole::TDeveloperConsole(TShellContext* context, std::string debugStateFile, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      debugStateFile_(std::move(debugStateFile)),
      pages_(new QTabWidget),
      memo_(new QPlainTextEdit) {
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
  for (int i = 0; i < pages_->count(); ++i)
    pages_->setTabVisible(i, developer || pages_->tabText(i) == kDebugPageCaption);
  pages_->setCurrentIndex(pages_->indexOf(pages_->findChild<QWidget*>(kDebugPageCaption)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(memo_, 1);
  memo_->setVisible(developer);
}

QWidget* TDeveloperConsole::AddPage(const char* caption) {
  auto* page = new QWidget;
  page->setObjectName(caption);
  new QGridLayout(page);
  pages_->addTab(page, caption);
  return page;
}

void TDeveloperConsole::AddButton(QWidget* page, const char* caption, std::function<void()> run) {
  auto* grid = static_cast<QGridLayout*>(page->layout());
  const int index = grid->count();
  auto* button = new QPushButton(caption, page);
  connect(button, &QPushButton::clicked, this, std::move(run));
  grid->addWidget(button, index / kButtonColumns, index % kButtonColumns);
}

bool TDeveloperConsole::Press(const QString& caption) {
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button->text() == caption) {
      button->click();
      return true;
    }
  return false;
}

void TDeveloperConsole::LogDump(const char* caption, const std::string& text) {
  DebugLog(kDumpLogCategory, caption, text);
}

void TDeveloperConsole::BuildDebugPage() {
  QWidget* page = AddPage(kDebugPageCaption);
  AddButton(page, "debug", [this] { ShowDebugForm(); });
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
  for (const auto& [caption, size] : sizes)
    AddButton(page, caption, [this, size = size] {
      if (!context_ || !context_->MainForm) return;
      context_->MainForm->showNormal();
      context_->MainForm->setGeometry(QRect(QPoint(0, 0), size));
    });
}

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
  for (const auto& [caption, step] : steps)
    AddButton(page, caption, [this, step = step] {
      if (auto* button = qobject_cast<QPushButton*>(sender())) button->setEnabled(false);
      if (context_) StandardStartupSequence().RunStep(step, *context_);
    });
}

void TDeveloperConsole::BuildAdvancedPage() {
  QWidget* page = AddPage("Advanced");
  curveFile_ = new QLineEdit(page);
  curveFile_->setObjectName("Edit5");
  curveFile_->setPlaceholderText("Curve test file");
  AddButton(page, "imp crvs", [this] { ImportCurves(); });
  AddButton(page, "get PropReg", [this] {
    if (context_) memo_->setPlainText(QString::fromStdString(DumpRegisteredProps(context_->GlobalProps())));
  });
  AddButton(page, "ref fnts", [this] {
    if (context_ && context_->Fonts) context_->Fonts->UpdateFontList();
  });
  AddButton(page, "Save Usr T32", [this] { StoreFillTexture(true); });
  AddButton(page, "Save Extr T32", [this] { StoreFillTexture(false); });
  static_cast<QGridLayout*>(page->layout())->addWidget(curveFile_, 3, 0, 1, kButtonColumns);
}

void TDeveloperConsole::BuildRegStatePage() {
  QWidget* page = AddPage("RegState");
  auto* drawDebug = new QCheckBox("cDrawDebug", page);
  drawDebug->setObjectName("cDrawDebug");
  drawDebug->setToolTip("Show the debug panels of the editing overlays");
  drawDebug->setChecked(context_ && context_->DrawDebug);
  connect(drawDebug, &QCheckBox::toggled, this, [this](bool on) {
    if (context_) context_->DrawDebug = on;
  });
  static_cast<QGridLayout*>(page->layout())->addWidget(drawDebug, 0, 0);
}

void TDeveloperConsole::BuildUnimplementedPage() {
  QWidget* page = AddPage("Unimplemented");
  AddButton(page, "end cap", [this] { DrawFirstEndCap(); });
  paintBox_ = new QLabel(page);
  paintBox_->setObjectName("pb");
  paintBox_->setFixedSize(kPaintBoxSize);
  static_cast<QGridLayout*>(page->layout())->addWidget(paintBox_, 1, 0, 1, kButtonColumns);
}

void TDeveloperConsole::BuildTabSheet1() {
  QWidget* page = AddPage("TabSheet1");
  AddButton(page, kSaveEffectPresetCaption, [this] {
    if (TAppState* state = RunningState(context_)) SaveUserEffectPreset(*state);
  });
}

void TDeveloperConsole::DrawFirstEndCap() {
  IEndCapServer* caps = GlobalEndCapServer();
  TGeoCurvePtr cap;
  for (int32_t index = 0; caps && !cap && index < kCapsTried; ++index) cap = caps->GetCapCurve(index);
  QPixmap picture(kPaintBoxSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const QPointF origin(kPaintBoxSize.width() / 3.0, kPaintBoxSize.height() / 2.0);
  painter.setPen(Qt::red);
  painter.drawLine(QPointF(0, origin.y()), QPointF(kPaintBoxSize.width(), origin.y()));
  painter.drawLine(QPointF(origin.x(), 0), QPointF(origin.x(), kPaintBoxSize.height()));
  painter.setPen(QColor(192, 192, 192));
  painter.drawLine(origin, origin + QPointF(std::cos(kCapAngle), std::sin(kCapAngle)) * kPaintBoxSize.width());
  if (cap) {
    const TAffineMatrix turned =
        AffineRotateScale(TAffineMatrix{float(origin.x()), float(origin.y())}, kCapAngle, kCapScale);
    const TRef<TMatrixObj> matrix =
        TMatrixObj::CreateFromElements({turned.M11, turned.M12, turned.M21, turned.M22, turned.DX, turned.DY});
    painter.setPen(Qt::blue);
    painter.drawPath(GeoCurveToPath(*cap, matrix.get(), 0.25f));
    const TRect2D bounds = cap->GetBounds();
    setWindowTitle(QString::number(bounds.Bottom - bounds.Top));
  }
  painter.end();
  paintBox_->setPixmap(picture);
}

void TDeveloperConsole::ShowDebugForm() {
  // A child window: it goes, and writes the log file, when the console
  // goes with the main form at exit.
  if (!debugForm_) debugForm_ = new TDebugForm(debugStateFile_, this);
  debugForm_->show();
  debugForm_->raise();
}

void TDeveloperConsole::ImportCurves() {
  TAppState* state = RunningState(context_);
  TZnDocument* doc = state ? state->GetActiveDocument() : nullptr;
  TznPageObj* page = state ? state->GetActivePage() : nullptr;
  QFile file(curveFile_->text());
  if (!doc || !page || file.size() > kMaxCurveFileBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  std::vector<std::string> lines;
  QTextStream in(&file);
  while (!in.atEnd()) lines.push_back(in.readLine().toStdString());
  if (TRef<TznUndo_LinkChange> step = ImportTracerCurves(page, lines)) doc->UndoMan->AddUndo(step.Detach(), true);
}

void TDeveloperConsole::StoreFillTexture(bool userFolder) {
  if (!context_) return;
  const std::unique_ptr<TData> value = context_->Oracle.GetPropValue(0, kTexturePropertyID);
  int32_t index = 0;
  if (!value || !value->GetInt(index)) return;
  const TRef<IGlobalServer> found = context_->Servers.FindServer(kTextureServerID);
  auto* server = dynamic_cast<TGlobalTexture32Server*>(found.get());
  auto* item = server ? dynamic_cast<TStoredTexture32*>(server->GetActiveItem(index)) : nullptr;
  if (!item) return;
  // The texture, and with it the item, takes the ID it is stored under.
  if (userFolder)
    server->SaveToUser(*item->Texture());
  else
    server->SaveToExtra(*item->Texture());
}

void TDeveloperConsole::ValidateWindows() {
  TAppState* state = RunningState(context_);
  auto* area = context_ && context_->MainForm ? context_->MainForm->findChild<QMdiArea*>() : nullptr;
  if (!state || !area) return;
  if (area->subWindowList().size() == static_cast<qsizetype>(state->EditWindows().size())) QApplication::beep();
  ReleaseStrayDocWindows(*area, *state);
}

}  // namespace zn
