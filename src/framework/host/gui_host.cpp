/*
 * Builds the tool GUI on a main window and takes it down again. LoadGui fills the message hook
 * slot first, then BuildTools makes the builder and registers the panel factories, and only then
 * is the definition file read. FreeGui undoes this and leaves the builder null, which BuildTools
 * requires before it can run again.
 */
#include "framework/host/gui_host.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <filesystem>

#include "foundation/assertion.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

// Tests a widget before its descendants, and never the parent it starts from. Children that are
// not widgets are skipped.
QWidget* FindNamedChild(const QWidget* parent, const QString& name) {
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget) continue;
    if (widget->objectName() == name) return widget;
    if (QWidget* found = FindNamedChild(widget, name)) return found;
  }
  return nullptr;
}

}  // namespace

TGUIHost::TGUIHost(QWidget* mainForm, TGuiHostParts parts) : mainForm_(mainForm), parts_(std::move(parts)) {}

TGUIHost::~TGUIHost() { FreeGui(); }

void TGUIHost::LoadGui(const std::string& fileName) {
  if (parts_.MessageHooks) {
    ZN_ASSERT(*parts_.MessageHooks == nullptr);
    if (parts_.CreateMessageHooks) *parts_.MessageHooks = parts_.CreateMessageHooks(mainForm_);
  }
  BuildTools();
  // With an error code the file check does not throw; a path that cannot be examined counts as no
  // file, and the tools stay built without a definition.
  std::error_code error;
  if (!fileName.empty() && std::filesystem::is_regular_file(fileName, error))
    builder_->LoadGuiDefinition(fileName);
}

void TGUIHost::BuildTools() {
  ZN_ASSERT(mainForm_ != nullptr);
  ZN_ASSERT(builder_ == nullptr);
  ZN_ASSERT(parts_.CreateBuilder != nullptr);
  QWidget* flyoutHolder = FindPanel(kFlyoutHolderPanel);
  QWidget* toolBarHolder = FindPanel(kToolBarHolderPanel);
  QMenuBar* mainMenu = CreateMainMenu();
  builder_ = parts_.CreateBuilder(mainForm_, flyoutHolder, toolBarHolder, mainMenu);
  ZN_ASSERT(builder_ != nullptr);
  builder_->SetOwnerCallback(parts_.OwnerCallback);
  RegisterPanelFactories(*builder_);
}

QMenuBar* TGUIHost::CreateMainMenu() {
  if (auto* window = qobject_cast<QMainWindow*>(mainForm_)) return window->menuBar();
  // The new bar is a child of mainForm_, which deletes it.
  return new QMenuBar(mainForm_);
}

QWidget* TGUIHost::FindPanel(const std::string& name) const {
  return mainForm_ ? FindNamedChild(mainForm_, QString::fromStdString(name)) : nullptr;
}

void TGUIHost::RegisterPanelFactories(IHostedToolBuilder& builder) {
  // The outer loop sets the order, whatever the order of PanelFactories: entries for kinds 16 and
  // 12 are registered as 12, then 16. A kind outside kPanelFactoryOrder is ignored.
  for (int32_t kind : kPanelFactoryOrder)
    for (const auto& [factoryKind, makeFactory] : parts_.PanelFactories)
      if (factoryKind == kind && makeFactory) builder.ToolMan().RegisterControlFactory(kind, makeFactory());
}

void TGUIHost::FreeGui() {
  if (parts_.ShutdownFlyouts) parts_.ShutdownFlyouts();
  if (builder_) {
    TToolMan& tools = builder_->ToolMan();
    // The tools are hidden before the check that their controls are freed, and the slot managers
    // go after it. The tool manager is reached through the builder, so the builder is destroyed
    // last.
    tools.HideAllTools();
    ZN_ASSERT(tools.CheckControlsFreed());
    for (int32_t slot : kHostFreedSlots) tools.FreeSlotManager(slot);
    builder_.reset();
  }
  // The hook list goes with the GUI, so that the GUI can be loaded again.
  if (parts_.MessageHooks) parts_.MessageHooks->reset();
}

}  // namespace zn
