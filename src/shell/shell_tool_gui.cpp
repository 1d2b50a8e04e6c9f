/*
 * Connects the GUI host, the tool builder, the inspectors and the command executor to the shell
 * context. Services supplies the application's callbacks, and CreateHost returns a host that calls
 * back into CreateBuilder for the tool builder. CreateBuilder gathers the builder's services, then
 * publishes the new builder's parts in the context. BuilderGone takes them back when the builder
 * is destroyed or this object ends. The builder is owned by whoever receives it and watched here
 * through a QPointer, so most callbacks test that pointer before use.
 */
#include "shell/shell_tool_gui.h"

#include <QCursor>
#include <QWidget>

#include "app/app_state.h"
#include "app/doc_window/doc_window.h"
#include "app/selection/relink_commands.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "controls/core/text_measurer.h"
#include "controls/core/tool_control_contract.h"
#include "controls/inspector/inspector_tools.h"
#include "controls/palette/color_pal_context.h"
#include "controls/palette/color_pal_factory.h"
#include "controls/panels/shade_tool_frame.h"
#include "controls/panels/size_frame.h"
#include "drawing/preview/preview_services.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_list.h"
#include "controls/palette/color_action_engine.h"
#include "document/fill_ref_names.h"
#include "framework/builder/tool_builder.h"
#include "framework/flyouts/flyout_slot_man.h"
#include "framework/host/gui_host.h"
#include "framework/host/page_host.h"
#include "framework/panels/vertical_splitter_frame.h"
#include "framework/settings/user_settings.h"
#include "shell/help/shell_help_desk.h"
#include "shell/shell_context.h"
#include "shell/shell_side_panels.h"

namespace zn {

// The executor keeps working with the translator passed to it, so translator_ has to stay declared
// before executor_: members are initialised in the order of their declaration.
TShellToolGui::TShellToolGui(TShellContext& context, QWidget& mainForm)
    : context_(context),
      mainForm_(mainForm),
      messages_(&mainForm),
      translator_(context.WorkSpace),
      executor_(context.Oracle, translator_) {}

// The context outlives this object, and its PopupFlyout callback captures this, so the entries
// must be cleared here even if no builder was destroyed before.
TShellToolGui::~TShellToolGui() { BuilderGone(); }

// Takes the services by value and returns them with the tool framework's members set; the other
// members pass through untouched. The bases are private, so handing out this as an oracle or
// execute stage works just inside the class.
TGuiAppServices TShellToolGui::Services(TGuiAppServices services) {
  services.Oracle = this;
  services.Hooks = &messages_;
  services.Executor = this;
  services.EvaluateContexts = [this] {
    // The pointer is tested at every call because the application can ask before a builder exists
    // or after it has gone.
    if (builder_) builder_->ContextEngine().EvaluateAll();
  };
  services.UpdateAllTools = [this] {
    if (builder_) builder_->ToolMan().UpdateAllTools();
  };
  services.Inspector = &CurrentObjectInspector();
  return services;
}

std::unique_ptr<IGuiHost> TShellToolGui::CreateHost() {
  TGuiHostParts parts;
  parts.CreateBuilder = [this](QWidget* mainForm, QWidget* flyoutHolder, QWidget* toolBarHolder, QMenuBar* mainMenu) {
    return CreateBuilder(mainForm, flyoutHolder, toolBarHolder, mainMenu);
  };
  parts.ShutdownFlyouts = [this] {
    if (builder_ && builder_->FlyoutSlotMan()) builder_->FlyoutSlotMan()->Shutdown();
  };
  // Docked panels; the themed panels register here as they come.
  parts.PanelFactories.emplace_back(kPageHostControlKind, [this] {
    // The factory lambdas read builder_ and theme_ when they run. Both are null until
    // CreateBuilder has been through, so this one copes without a builder and passes a null tool
    // manager.
    TPageHostServices services;
    if (builder_) services.Host = builder_->HostServices();
    services.Theme = theme_.get();
    services.Sounds = context_.Sounds.get();
    return MakeRef<TPageHostControlFractory>(services, builder_ ? &builder_->ToolMan() : nullptr);
  });
  parts.PanelFactories.emplace_back(kVerticalSplitterControlKind,
                                    [] { return MakeRef<TVerticalSplitterFrameControlFactory>(); });
  parts.PanelFactories.emplace_back(kColorPalFrameControlKind,
                                    [this] {
                                      return MakeRef<TColorPalFrameFactory>(
                                          StandardColorPalContext(), [this](int32_t& index) {
                                            // Without a colour engine the pick reports false and
                                            // leaves the index as it was.
                                            return context_.ColorEngine && context_.ColorEngine->PickLibraryColor(index);
                                          });
                                    });
  // From here on the panel factories call SidePanelServices, which dereferences builder_ without a
  // test. They may run only while a builder lives.
  parts.PanelFactories.emplace_back(kShadePanelControlKind,
                                    [this] { return MakeRef<TShadePanel_ControlFactory>(SidePanelServices()); });
  parts.PanelFactories.emplace_back(kSizeFrameControlKind,
                                    [this] { return MakeRef<TznSizeFrameControlFactory>(SidePanelServices()); });
  parts.PanelFactories.emplace_back(kClipBufferFrameControlKind, [this] {
    return MakeRef<TznClipBufferFrameControlFactory>(SidePanelServices(), ShellClipBufferSource(context_));
  });
  parts.PanelFactories.emplace_back(kFontSymbolFrameControlKind, [this] {
    return MakeRef<TznFontSymbolFrameControlFactory>(SidePanelServices(), ShellFontSymbolSource(context_));
  });
  parts.PanelFactories.emplace_back(kHelpPanelControlKind, [this] {
    // Needs the help desk as well as the builder: context_.Help is dereferenced here.
    return MakeRef<THelpPanel_ControlFactory>(SidePanelServices(), ShellHelpPanelSource(*builder_, context_.Help->Services()));
  });
  return std::make_unique<TGUIHost>(&mainForm_, std::move(parts));
}

// The order matters: services first, then the builder made from them, then builder_ and the
// context entries that point into the builder. The caller gets the ownership, and nothing here
// keeps the builder alive.
std::unique_ptr<IHostedToolBuilder> TShellToolGui::CreateBuilder(QWidget* mainForm, QWidget* flyoutHolder,
                                                                 QWidget* toolBarHolder, QMenuBar* mainMenu) {
  TToolBuilderServices services;
  services.Oracle = &context_.Oracle;
  services.Messages = &messages_;
  services.Registry = &context_.GlobalProps();
  services.WorkSpace = &context_.WorkSpace;
  services.Settings = &context_.Settings;
  services.SettingsFileName = context_.Paths.GetSysPath(kUserSettingsPathID);
  services.Images = &context_.Images;
  services.Icons = &context_.Icons;
  services.Sounds = context_.Sounds.get();
  const TPreviewServices preview = DefaultPreviewServices();
  services.Flyouts.Clock = preview.Clock;
  services.Flyouts.Pointer = &pointer_;
  // The theme is made for the first builder and kept in this object. A later builder reuses it, so
  // pointers given to earlier controls stay valid.
  if (!theme_)
    theme_ = std::make_unique<TGUI_Server>(context_.Drawers, &context_.Images,
                                           std::make_unique<TFontMeasurer>(TGUI_Server::ThemeFont()), true);
  services.Theme = theme_.get();
  services.Panels.Theme = theme_.get();
  services.Panels.Counter = &context_.LiveControls;
  services.Controls = ControlServices();
  services.Colours.FillRefColour = [](int32_t ref, uint32_t& rgb) { return ActiveFillRefToColor(ref, rgb); };
  services.Colours.EditColour = [this](uint32_t& rgb) {
    TUniColorActionEngine* engine = context_.ColorEngine;
    // The engine edits a fill reference, so the 24 colour bits are packed into one and unpacked
    // afterwards. With rgb 0x123456 the engine receives kRgbFillRef | 0x123456, and the mask
    // strips the reference bits from its answer. If there is no engine or it returns false, rgb
    // keeps its old value.
    int32_t fill = kRgbFillRef | static_cast<int32_t>(rgb & 0xFFFFFF);
    if (!engine || !engine->EditRGBColor(fill)) return false;
    rgb = static_cast<uint32_t>(fill) & 0xFFFFFF;
    return true;
  };
  // Read when each editor is made: the text state may set the font later.
  services.EditorFont = [this](QFont& font) {
    if (context_.EditorFont) context_.EditorFont(font);
  };
  services.FocusDrawing = [] {
    auto* state = dynamic_cast<TAppState*>(AppState());
    // With no application state, or an active window of another type, the focus stays where it is.
    if (auto* window = state ? dynamic_cast<TZnDocWindow*>(state->GetActiveEditWindow()) : nullptr)
      window->ViewBox()->setFocus(Qt::OtherFocusReason);
  };
  // InspectorServices runs here before builder_ points to the new builder. That works because its
  // GuiFlags callback looks the builder up when called.
  services.MakeInspectorTool = MakeInspectorToolMaker(InspectorServices());
  services.Captions = &context_.Captions;
  services.OnProgress = [this](int32_t phase, int32_t percent, const std::string& text) {
    if (context_.OnProgressLine) context_.OnProgressLine(phase, percent, text);
  };
  auto builder = std::make_unique<TBaseToolBuilder>(mainForm, flyoutHolder, toolBarHolder, mainMenu, services);
  // Set after the constructor has finished: callbacks that run during the construction do not see
  // the new builder through builder_ yet.
  builder_ = builder.get();
  context_.ToolMan = &builder->ToolMan();
  context_.ShortCuts = &builder->ShortCuts();
  // This is the slot that TShellTextHost::PopupFlyout calls. It captures this rather than the
  // builder, so it can notice that the builder has gone.
  context_.PopupFlyout = [this](int32_t toolID, std::optional<QPoint> screenPoint) {
    TBaseFlyoutSlotMan* flyouts = builder_ ? builder_->FlyoutSlotMan() : nullptr;
    if (!flyouts) return false;
    // Without a given point the fly-out opens 4 pixels right of and below the pointer: a pointer
    // at (100, 200) gives (104, 204).
    const QPoint at = screenPoint.value_or(QCursor::pos() + QPoint(4, 4));
    flyouts->PopupFlyoutAt({at.x(), at.y()}, toolID);
    // True says that the request reached a fly-out manager; the outcome of PopupFlyoutAt is not
    // looked at.
    return true;
  };
  context_.Contexts = &builder->ContextEngine();
  // The on-screen icons float over whichever edit window is current.
  if (auto* state = dynamic_cast<TAppState*>(AppState())) state->RegisterActiveDisplay(builder->OnScreenDisplay());
  executor_.SetToolUsage(&builder->ToolMan());
  // QObject emits destroyed from its own destructor, when the derived parts of the builder are
  // already gone. BuilderGone must therefore clear pointers without calling into the builder.
  QObject::connect(builder.get(), &QObject::destroyed, [this] { BuilderGone(); });
  return builder;
}

// Gathers callbacks rather than current values for the document, the page and the published list,
// since these change while an inspector is open.
TInspectorServices TShellToolGui::InspectorServices() {
  TInspectorServices services;
  services.Registry = &context_.GlobalProps();
  services.PublishedList = [this]() -> const TDataList* { return context_.Oracle.GetPublishedList(); };
  // Without a builder no flag is set.
  services.GuiFlags = [this]() -> uint8_t { return builder_ ? builder_->GuiFlags().Get() : 0; };
  services.Oracle = &context_.Oracle;
  services.WorkSpace = &context_.WorkSpace;
  TObjectInspectorServices& objects = services.Objects;
  objects.ActiveDocument = []() -> TRef<IznTreeLink> {
    auto* state = dynamic_cast<TAppState*>(AppState());
    // The conditional gives a null link when there is no application state, so the inspector has
    // to expect an empty reference.
    return TRef<IznTreeLink>(state ? state->GetActiveDocument() : nullptr);
  };
  objects.ActivePage = []() -> TRef<IznTreeLink> {
    auto* state = dynamic_cast<TAppState*>(AppState());
    return TRef<IznTreeLink>(state ? state->GetActivePage() : nullptr);
  };
  objects.SetSelection = [](const TInterfaceList& links) {
    if (auto* state = dynamic_cast<TAppState*>(AppState())) state->Changer().SetSelection(links);
  };
  objects.DropLinks = [](IznTreeLink* target, const TInterfaceList& links, uint8_t mode, bool isMove) {
    auto* state = dynamic_cast<TAppState*>(AppState());
    // A target that is not a TZnLink arrives as null, as does the document when there is no
    // application state; DropLinksInTree is called in these cases too.
    DropLinksInTree(state ? state->GetActiveDocument() : nullptr, dynamic_cast<TZnLink*>(target), links, mode,
                    isMove);
  };
  objects.PublishedValue = [this](int32_t id) { return context_.Oracle.FindPropValue(0, id); };
  objects.Submit = LiveSubmitProc();
  objects.Invalidate = [this] { context_.Oracle.Invalidate(); };
  objects.Icons = &context_.Images.List(0);
  objects.WorkSpace = &context_.WorkSpace;
  objects.Pictures = &context_.Icons;
  return services;
}

TControlServices TShellToolGui::ControlServices() {
  // The members are filled by position, so this list has to follow the order in which
  // TControlServices declares them. The pointers are borrowed from the context and this object.
  return {&context_.Drawers, context_.Sounds.get(), DefaultPreviewServices().Clock, &pointer_, &context_.LiveControls};
}

TSidePanelServices TShellToolGui::SidePanelServices() { return ShellSidePanelServices(*builder_, ControlServices()); }

// Called from the destroyed signal and again from the destructor. It just sets pointers to null,
// so the second call changes nothing.
void TShellToolGui::BuilderGone() {
  context_.ToolMan = nullptr;
  context_.ShortCuts = nullptr;
  context_.PopupFlyout = nullptr;
  context_.Contexts = nullptr;
  executor_.SetToolUsage(nullptr);
}

void TShellToolGui::SetAppManager(IAppManager* appMan) {
  // A manager that does not implement IAppDataExecutor is treated like null: the executor then has
  // no place for commands left over.
  executor_.SetAppDataExecutor(dynamic_cast<IAppDataExecutor*>(appMan));
}

// The flag lives in the context's oracle, so an Invalidate from the text host or an inspector is
// seen here as well.
bool TShellToolGui::Invalid() const { return context_.Oracle.Invalid; }

void TShellToolGui::SetInvalid(bool invalid) { context_.Oracle.Invalid = invalid; }

void TShellToolGui::PublishEmptyProps() {
  // Publishes a new list without entries, which replaces the values of the last selection instead
  // of leaving them standing.
  context_.Oracle.PropDispatcher.Publish(std::make_unique<TPublishedDatalist>(), nullptr);
}

}  // namespace zn
