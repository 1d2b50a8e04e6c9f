#pragma once
// The tool framework on the main window, as the shell wires it: the GUI
// host whose tool builder reads the GUI definition into the main menu, the
// fly-outs and the tool bars; the main form's messages; the execute stage
// that hands commands to the application manager; and the property oracle
// as the GUI application revalidates it. While a builder lives the shell
// context knows its tool manager.
#include <QPointer>
#include <memory>

#include "controls/core/control_services.h"
#include "controls/core/gui_server.h"
#include "controls/panels/panel_services.h"
#include "framework/app/gui_application.h"
#include "framework/builder/main_form_messages.h"
#include "framework/commands/cmd_executor.h"
#include "framework/commands/cmd_translator.h"

class QMenuBar;
class QWidget;

namespace zn {

struct TInspectorServices;

class IHostedToolBuilder;
class TBaseToolBuilder;
struct TShellContext;

class TShellToolGui final : private IExecuteStage, private IPropOracle {
 public:
  // Context and MainForm (borrowed) outlive the object.
  TShellToolGui(TShellContext& context, QWidget& mainForm);
  ~TShellToolGui() override;
  TShellToolGui(const TShellToolGui&) = delete;
  TShellToolGui& operator=(const TShellToolGui&) = delete;

  // Services with the tool framework's members filled in.
  TGuiAppServices Services(TGuiAppServices services);
  std::unique_ptr<IGuiHost> CreateHost();
  // Commands no provider or action takes go to AppMan (null: nowhere).
  void SetAppManager(IAppManager* appMan);

 private:
  // IExecuteStage
  void Install(ICmdProcessor& processor) override { executor_.Install(processor); }
  void RemoveFrom(ICmdProcessor& processor) override { executor_.RemoveFrom(processor); }
  // IPropOracle
  bool Invalid() const override;
  void SetInvalid(bool invalid) override;
  void PublishEmptyProps() override;

  std::unique_ptr<IHostedToolBuilder> CreateBuilder(QWidget* mainForm, QWidget* flyoutHolder, QWidget* toolBarHolder,
                                                    QMenuBar* mainMenu);
  // What the property and object inspectors take from the program.
  TInspectorServices InspectorServices();
  void BuilderGone();
  // What the program's tool controls take from it.
  TControlServices ControlServices();
  // What the side panels' factories are made with; needs the builder.
  TSidePanelServices SidePanelServices();

  TShellContext& context_;
  QWidget& mainForm_;
  TMainFormMessages messages_;
  TCmdTranslator translator_;
  TCmdExecutor executor_;
  TCursorPointerTarget pointer_;
  std::unique_ptr<TGUI_Server> theme_;
  QPointer<TBaseToolBuilder> builder_;
};

}  // namespace zn
