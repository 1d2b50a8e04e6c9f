/*
 * Builds the tool framework around a main window and fills it with tools. The constructor makes
 * the services, root tools, slot managers and control factories in that order, as later steps use
 * what earlier ones made. LoadGuiDefinition passes this object on as the sink for tool records;
 * methods such as CreateMenuItem turn a record into a tool with a state server, slot manager and
 * factory, and register it in toolMan_. RebuildTools then brings contexts and tools up to date. At
 * run time, keys reach tools through eventFilter and HandleShortCut, and form and fly-out requests
 * arrive as main form messages.
 */
#include "framework/builder/tool_builder.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "controls/core/global_images.h"
#include "controls/core/mdi_child_manager.h"
#include "controls/core/tool_ctrl_host.h"
#include "controls/core/tool_control_contract.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/undo/debug_log.h"
#include "foundation/text/text_format.h"
#include "foundation/text/translator_interface.h"
#include "framework/builder/dlg_tools.h"
#include "framework/builder/gui_definition_link.h"
#include "framework/builder/hidden_tool_orical.h"
#include "framework/builder/main_form_messages.h"
#include "framework/builder/shortcut_keys.h"
#include "framework/flyouts/flyout_slot_man.h"
#include "framework/flyouts/theme_ctrl_params.h"
#include "framework/flyouts/tool_bar_slot_man.h"
#include "framework/flyouts/tool_ctrl_factories.h"
#include "framework/onscreen/active_display.h"
#include "framework/onscreen/wet_icon.h"
#include "framework/properties/prop_registry.h"
#include "framework/properties/themed_prop_editors.h"
#include "framework/slots/horizontal_stacker_slot.h"
#include "framework/tools/slot_man_wrapper.h"
#include "framework/slots/menu_item_factory.h"
#include "framework/slots/menu_slot_manager.h"
#include "framework/tools/hidden_tool.h"
#include "framework/tools/mdi_child_tool.h"
#include "framework/tools/tool_host_services.h"
#include "framework/translation/translator.h"

namespace zn {
namespace {

constexpr int32_t kMdiChildManagerOwnerID = 3;
constexpr char kProductName[] = "Zantrel";

// The hint texts of an on-screen icon's tool.
std::string ToolHintTexts(int32_t toolID) { return GetCategoryTextPair(toolID, tcTool); }

TToolInit InitOf(const TToolInfo& info) {
  TToolInit init;
  init.ToolID = info.ToolID;
  init.ParentID = info.ParentID;
  init.ContextID = info.ContextID;
  init.PosNo = info.PosNo;
  init.GroupNo = info.GroupNo;
  init.IconIndex = info.IconIndex;
  // A tool without a caption shows its name: Name "Pen" with an empty Caption gives "Pen".
  init.Caption = info.Caption.empty() ? info.Name : info.Caption;
  return init;
}

// An automatic tool's binding; its command value stays 0.
TAutoToolBinding BindingOf(int32_t propertyID, int32_t ownerID, TAutoActionType actionKind, int32_t value,
                           TCmdType cmdType) {
  TAutoToolBinding binding;
  binding.PropertyID = propertyID;
  binding.OwnerID = ownerID;
  binding.ActionKind = actionKind;
  binding.AutoValue = value;
  binding.CmdType = cmdType;
  return binding;
}

void ApplyLook(TThemeCtrlParams& params, const TThemeLook& look) {
  params.IconSize = look.IconSize;
  params.Options = look.ThemeCtrlOptions;
  params.Alignment = look.AlignmentValue;
}
void ApplyLook(TBtnThemeCtrlParams& params, const TThemeLook& look) {
  // The cast selects the overload for the base class; without it this function would call itself
  // without end.
  ApplyLook(static_cast<TThemeCtrlParams&>(params), look);
  params.BtnStyle = static_cast<THotButtonStyle>(look.Style);
}

QWidget* FindNamedWidget(QWidget* parent, const char* name) {
  return parent ? parent->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

// Keys typed into a text field belong to it, not to a plain-key shortcut.
bool TypingIntoText(const QWidget* focus) {
  // A combo box counts only while it is editable. A null focus widget gives false, since
  // qobject_cast passes null through.
  return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
         qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
         (qobject_cast<const QComboBox*>(focus) && qobject_cast<const QComboBox*>(focus)->isEditable());
}

// The editing keys a text field keeps for itself (select all, the
// clipboard, undo) rather than the shortcuts they also are.
bool TextFieldKey(const QKeyEvent& key) {
  // The match goes by the platform's own bindings for these actions, so no key codes are listed.
  for (QKeySequence::StandardKey standard : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                             QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
    if (key.matches(standard)) return true;
  return false;
}

}  // namespace

TBaseToolBuilder::TBaseToolBuilder(QWidget* mainForm, QWidget* flyoutHolder, QWidget* toolBarHolder,
                                   QMenuBar* mainMenu, TToolBuilderServices services)
    : mainForm_(mainForm),
      flyoutHolder_(flyoutHolder),
      toolBarHolder_(toolBarHolder),
      mainMenu_(mainMenu),
      services_(std::move(services)),
      productName_(kProductName) {
  // The context engine and the automatic state server are built on a reference to the oracle, so
  // it has to be there from the start.
  ZN_ASSERT(services_.Oracle != nullptr);
  // Captions given by the caller are borrowed; otherwise the builder keeps its own. Either way
  // captions_ points to the set that dynamic tools read.
  if (!services_.Captions) ownCaptions_ = std::make_unique<TDynamicCaptions>();
  captions_ = services_.Captions ? services_.Captions : ownCaptions_.get();
  CreateServices();
  CreateRootTools();
  CreateSlotManagers();
  CreateFactories();
  // From here on events of the whole application pass through eventFilter, so this waits until the
  // slot managers and tools it reaches exist.
  qApp->installEventFilter(this);
  focusConnection_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this] { ActiveFormChanged(); });
}

void TBaseToolBuilder::CreateServices() {
  contextEngine_ = std::make_unique<TContextEngine>(*services_.Oracle);
  onScreen_ = MakeRef<TActiveDisplay>(TOnScreenServices{{}, &ToolHintTexts});
  // The hooks are in place before flyoutSlotMan_ is made, which is one reason why they test it for
  // null.
  HookMessages();
  hiddenPanel_ = new QWidget(mainForm_);
  hiddenPanel_->setGeometry(0, 0, 2, 30);
  // Without a main form the panel has no parent, and showing it would open a separate window.
  hiddenPanel_->setVisible(mainForm_ != nullptr);
  toolMan_ = std::make_unique<TToolMan>();
  processor_ = MakeRef<TCmdProcessor>(TCmdFlagsChangedEvent{}, &guiFlags_);
  submitter_ = MakeRef<TLiveCmdSubmitter>(processor_.get());
  const TAvailabilityFunc availability = [this](int32_t contextID) { return GetAvailability(contextID); };
  simpleServer_ = MakeRef<TSimpleToolStateServer>(availability, guiFlags_);
  autoServer_ = MakeRef<TAutoToolStateServer>(availability, guiFlags_, *services_.Oracle);
  flyoutServer_ = MakeRef<TFlyoutToolStateServer>(
      availability, guiFlags_, [this](TToolState state, ITool* tool) -> std::optional<TToolState> {
        // The fly-out slot manager is made after this server and deleted before it, so it is
        // looked up at each call instead of being captured.
        if (!flyoutSlotMan_) return std::nullopt;
        return flyoutSlotMan_->GetFlyoutState(state, tool);
      });
  TToolMan* tools = toolMan_.get();
  hiddenProvider_ = MakeRef<THiddenToolOrical>([tools](int32_t toolID) { return tools->GetTool(toolID); });
  services_.Oracle->RegisterProvider(kHiddenToolProviderID, hiddenProvider_.get());
  contextEngine_->OnExplicit = TExplicitContextEvent::Bind<&TToolMan::GetStateOf>(toolMan_.get());
  // The earlier submitter is kept for the destructor to put back. Builders whose lives overlap
  // must therefore go in reverse order of their making.
  previousSubmitter_ = SetGlobalLiveCmdSubmitter(submitter_);
  // Without an MDI area inside the main form both MDI members stay null, and CreateRootTools hands
  // that null manager to the MDI host tool.
  if (auto* area = mainForm_ ? mainForm_->findChild<QMdiArea*>() : nullptr) {
    mdiWindows_ = std::make_unique<TMdiAreaWindowList>(area);
    mdiChildManager_ = std::make_unique<TMDIChildManager>(kMdiChildManagerOwnerID, *mdiWindows_);
  }
}

void TBaseToolBuilder::CreateRootTools() {
  // The generic roots get no slot manager or factory: they stand in the tree as parents for other
  // tools and take their state from simpleServer_. An icon index of -1 stands for no icon.
  auto root = [this](int32_t toolID, const char* caption) {
    TToolInit init;
    init.ToolID = toolID;
    init.IconIndex = -1;
    init.Caption = caption;
    auto tool = MakeRef<TGenericTool>(init, toolMan_.get());
    tool->StateServer = simpleServer_;
    RegisterTool(tool);
  };
  root(kMainMenuToolID, "<MainMenu>");
  root(kPopupMenuToolID, "<PopupMenu>");
  root(kToolBarRootToolID, "<ToolBars>");
  RegisterTool(MakeRef<TMDIChildTool>(kMdiHostToolID, mdiChildManager_.get(), toolMan_.get()));
  root(kOnScreenToolID, "<OnScreen>");
}

void TBaseToolBuilder::CreateSlotManagers() {
  ZN_ASSERT(toolMan_ != nullptr);
  // Needs both the menu and the main form. Without them no manager is registered under
  // kMainMenuSlot, and a main menu record that asks for it meets the assertion in RequireSlot.
  if (mainMenu_ && mainForm_) {
    menuSlot_ = MakeRef<TMenuSlotManager>(mainMenu_, mainForm_, kMainMenuToolID);
    menuSlot_->Sounds = services_.Sounds;
    toolMan_->RegisterSlotManager(kMainMenuSlot, menuSlot_);
  }
  TToolMan* tools = toolMan_.get();
  auto lookup = [tools](int32_t toolID) { return tools->GetTool(toolID); };
  // The services are completed before the fly-out slot manager receives them. GuiFlags is replaced
  // in every case, while DropDownOpen and MainForm are filled in only where the caller left them
  // empty.
  services_.Flyouts.GuiFlags = [this] { return guiFlags_.Get(); };
  if (!services_.Flyouts.DropDownOpen) services_.Flyouts.DropDownOpen = DynamicListOpen;
  if (!services_.Flyouts.MainForm) services_.Flyouts.MainForm = mainForm_;
  flyoutSlotMan_ = new TBaseFlyoutSlotMan(kFlyoutRootToolID, lookup, hiddenPanel_, flyoutHolder_, services_.Flyouts);
  // The wrapper takes the address of the member, not the manager itself, so it sees null as soon
  // as the destructor clears the member. The fly-out panel and theme control factories are given
  // the same address.
  toolMan_->RegisterSlotManager(kFlyoutSlotID, MakeRef<TSlotManWrapper<TBaseFlyoutSlotMan>>(&flyoutSlotMan_));
  toolBarSlotMan_ = new TBaseToolBarSlotMan(kToolBarRootToolID, lookup, toolBarHolder_);
  toolMan_->RegisterSlotManager(kToolBarSlotID, MakeRef<TSlotManWrapper<TBaseToolBarSlotMan>>(&toolBarSlotMan_));
  // The stacker slot exists only when the main form contains a widget of this name.
  if (QWidget* panel = FindNamedWidget(mainForm_, kHorzStackerPanel)) {
    stacker_ = MakeRef<THorizontalStackerSlot>(panel);
    toolMan_->RegisterSlotManager(kStackerSlot, stacker_);
  }
  toolMan_->RegisterSlotManager(kOnScreenSlot, TRef<ISlotManager>(onScreen_.get()));
}

void TBaseToolBuilder::CreateFactories() {
  TToolMan* tools = toolMan_.get();
  toolMan_->RegisterControlFactory(kFlyoutPanelControlKind,
                                   MakeRef<TBaseFlyoutPanel_Factory>(hiddenPanel_, &flyoutSlotMan_, services_.Panels));
  toolMan_->RegisterControlFactory(kToolBarPanelControlKind,
                                   MakeRef<TBaseToolBarPanel_Factory>(toolBarHolder_, services_.Panels));
  TThemeCtrlHooks themeHooks;
  themeHooks.CreatePropCtrl = [this](const TToolBinding& binding, int32_t editorID, int32_t painterID) {
    return CreatePropCtrl(binding, editorID, painterID);
  };
  themeHooks.EditorCallback = [this](QWidget* editor) { InitThemeCtrl(editor); };
  toolMan_->RegisterControlFactory(kThemeCtrlControlKind,
                                   MakeRef<TBaseThemeCtrl_Factory>(services_.Controls, &flyoutSlotMan_,
                                                                   services_.Theme, std::move(themeHooks)));
  // The callback holds the tool manager rather than the builder; a chosen menu item runs its tool
  // by id.
  toolMan_->RegisterControlFactory(kMenuItemControlKind,
                                   MakeRef<TMenuItem_Factory>([tools](int32_t toolID) { tools->ExecuteAutoTool(toolID); }));
  toolMan_->RegisterControlFactory(
      kWetIconControlKind,
      MakeRef<TWetIcon_ControlFactory>(services_.Images ? GlobalWetIconSource(*services_.Images) : TWetIconSource{},
                                       &ToolHintTexts));
  // Without a registry no themed editors are registered, and CreatePropCtrl then gives null for
  // each binding.
  if (services_.Registry)
    RegisterThemedPropEditors(*services_.Registry,
                              {LiveSubmitProc(), services_.WorkSpace, services_.Icons, services_.Colours,
                               &services_.Controls, services_.EditorFont});
}

// Makes the control for a property in three steps: find the property, find an editor that can make
// controls, and let it create one showing the current value. Null at any of these steps gives a
// null result.
QWidget* TBaseToolBuilder::CreatePropCtrl(const TToolBinding& binding, int32_t editorID, int32_t painterID) {
  TPropRegistry* registry = services_.Registry;
  const TProperty* prop = registry ? registry->FindProp(binding.PropertyID) : nullptr;
  if (!prop) return nullptr;
  // An editor id in the record overrides the editor that belongs to the property; 0 means that
  // nothing is overridden.
  const TRef<IPropEditor> editor = editorID != 0 ? registry->GetEditor(editorID) : registry->GetPropEditor(prop->ID);
  auto* maker = dynamic_cast<IPropCtrlEditor*>(editor.get());
  if (!maker) return nullptr;
  const std::unique_ptr<TData> value = services_.Oracle->GetPropValue(binding.OwnerID, binding.PropertyID);
  // The value is lent for this call only and is freed when the method returns.
  QWidget* control = maker->CreateCtrl({binding.OwnerID, binding.PropertyID, binding.ToolID, 0}, *prop, value.get());
  // The painter is replaced only when the record names one, the control accepts painters and the
  // registry knows the id; otherwise the control keeps what its editor gave it.
  if (auto* client = dynamic_cast<IPainterClient*>(control); client && painterID != 0)
    if (TRef<IDynamicPainter> painter = registry->GetPainter(painterID)) client->SetPainter(painter);
  // After a pick in a bar the arrow keys nudge the selection again rather
  // than open the list once more; a picker of a tool form keeps the keys.
  if (auto* picker = dynamic_cast<TPickNotifier*>(control))
    picker->OnPicked = [this, control] {
      if (control->window() == mainForm_ && services_.FocusDrawing) services_.FocusDrawing();
    };
  return control;
}

// Loads the current value into a freshly made editor. The control itself tells which owner and
// property it shows, so no binding has to be passed; widgets that are not tool controls are left
// alone.
void TBaseToolBuilder::InitThemeCtrl(QWidget* control) {
  auto* toolCtrl = dynamic_cast<IToolCtrl*>(control);
  if (!toolCtrl) return;
  const TCtrlInfo info = toolCtrl->GetCtrlInfo();
  const std::unique_ptr<TData> value = services_.Oracle->GetPropValue(info.OwnerID, info.PropertyID);
  // A value nobody publishes (a new text before its first letter, no
  // document): the greyed field shows nothing rather than the number of
  // whatever it showed last.
  if (auto* field = dynamic_cast<QLineEdit*>(control); field && !value) field->clear();
  toolCtrl->DisplayData(value.get());
}

TBaseToolBuilder::~TBaseToolBuilder() {
  destroying_ = true;
  CloseToolForms();
  // Removed before the slot managers go, as eventFilter uses the tool bar manager and the tools.
  qApp->removeEventFilter(this);
  QObject::disconnect(focusConnection_);
  for (int32_t slot : {kMainMenuSlot, kPopupMenuSlot, kFlyoutSlotID, kToolBarSlotID, kOnScreenSlot})
    if (toolMan_->GetSlotManager(slot)) toolMan_->FreeSlotManager(slot);
  // The member is null before the deletion starts, so callbacks that arrive while the manager is
  // being destroyed find nothing instead of a half-destroyed object.
  delete std::exchange(flyoutSlotMan_, nullptr);
  delete std::exchange(toolBarSlotMan_, nullptr);
  CloseToolForms();
  UnhookMessages();
  // When a different oracle has been installed globally, the stored pointer is not used any more.
  if (TPropertyOrical* oracle = FindPropertyOrical(); oracle == services_.Oracle || oracle == nullptr)
    services_.Oracle->UnregisterProvider(kHiddenToolProviderID);
  hiddenProvider_.Reset();
  // Tools hold references of their own to their state server, so a server may live on until
  // toolMan_ releases the tools.
  simpleServer_.Reset();
  autoServer_.Reset();
  flyoutServer_.Reset();
  // Goes after the hidden tool provider is unregistered, since that provider's lookup holds a
  // plain pointer to the tool manager.
  toolMan_.reset();
  // The MDI host tool was given a pointer to this manager, and the manager a reference to the
  // window list: hence tools first, then manager, then list.
  mdiChildManager_.reset();
  mdiWindows_.reset();
  SetGlobalLiveCmdSubmitter(previousSubmitter_);
  delete hiddenPanel_.data();
  // The event is bound to the tool manager, which is gone by now, so it is cut before the engine
  // itself is destroyed.
  contextEngine_->OnExplicit = {};
  onScreen_.Reset();
  contextEngine_.reset();
  // The submitter was built on the processor and is released before it.
  submitter_.Reset();
  processor_.Reset();
}

void TBaseToolBuilder::HookMessages() {
  TMainFormMessages* messages = services_.Messages;
  if (!messages) return;
  // Returning false leaves a message open to hooks added earlier. Of the hooks added here only the
  // one for kToolFormMsg ends the search, with the answer 1.
  messageHooks_.push_back(messages->AddHookEx(kShowToolFormMsg, [this](intptr_t wParam, intptr_t lParam, intptr_t&) {
    ShowToolForm(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
    return false;
  }));
  // Stores the point for the pop-up message that follows, so a sender must give the point first. A
  // pop-up sent without one opens at whatever position is stored.
  messageHooks_.push_back(messages->AddHookEx(kFlyoutPopupPointMsg, [this](intptr_t x, intptr_t y, intptr_t&) {
    if (flyoutSlotMan_) flyoutSlotMan_->PopupPosition = TPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    return false;
  }));
  messageHooks_.push_back(messages->AddHook(kFlyoutPopupMsg, [this](intptr_t toolID, intptr_t&) {
    if (!flyoutSlotMan_) return false;
    // The fly-out offers what applies now.
    RebuildTools();
    flyoutSlotMan_->PopupFlyoutAt(flyoutSlotMan_->PopupPosition, static_cast<int32_t>(toolID));
    return false;
  }));
  messageHooks_.push_back(messages->AddHook(kBeforeModalMsg, [this](intptr_t, intptr_t&) {
    if (flyoutSlotMan_) flyoutSlotMan_->CancelFlyouts();
    return false;
  }));
  messageHooks_.push_back(messages->AddHook(kToolFormMsg, [](intptr_t, intptr_t& result) {
    result = 1;
    return true;
  }));
}

void TBaseToolBuilder::UnhookMessages() {
  // The hooks capture this object while the message list belongs to someone else and may outlive
  // it, so each handle has to be given back.
  if (services_.Messages)
    for (int32_t handle : messageHooks_) services_.Messages->RemoveHook(handle);
  messageHooks_.clear();
}

TToolHostServices TBaseToolBuilder::HostServices() const {
  if (services_.Registry) return FrameworkHostServices(guiFlags_, *services_.Registry);
  TToolHostServices services;
  // The callback captures this, so without a registry the returned services must not be used after
  // the builder is gone.
  services.GuiFlags = [this] { return guiFlags_.Get(); };
  return services;
}

void TBaseToolBuilder::RebuildTools() {
  // The contexts come first because a tool's availability is read from them; the other way round
  // the tools would show the state before the change.
  contextEngine_->EvaluateAll();
  toolMan_->UpdateAllTools();
}

void TBaseToolBuilder::ClearTools() {
  if (flyoutSlotMan_) flyoutSlotMan_->CloseFlyouts();
  toolMan_->HideAllTools();
  // Hiding the tools must have freed the controls made for them; fly-outs are closed beforehand so
  // that none is still open at this point.
  ZN_ASSERT(toolMan_->CheckControlsFreed());
}

bool TBaseToolBuilder::GetAvailability(int32_t contextID) const {
  // Ids up to and including kLastToolStateContext are answered by the tool manager, the next one
  // and those above it by the context engine.
  if (contextID <= kLastToolStateContext) return toolMan_->GetStateOf(contextID);
  return contextEngine_->GetContextValue(contextID);
}

// The namespace is spelled out because the bare name would find this method and hide the free
// function.
void TBaseToolBuilder::ProcessLiveCmd(IUserCmd* cmd) { zn::ProcessLiveCmd(*processor_, cmd); }

// Stores a tool's texts in the installed dictionary, and does nothing when that is not a
// TTranslator. The name is always written, with "Tool: 42." standing in for a missing name of tool
// 42.
void TBaseToolBuilder::RegisterToolTexts(const TToolInfo& info) {
  auto* translator = dynamic_cast<TTranslator*>(Translator());
  if (!translator) return;
  const std::string name = info.Name.empty() ? SafeWideFormat("Tool: %d.", {info.ToolID}) : info.Name;
  translator->SetText(MakeTextKey(info.ToolID, tcTool, kNameElement), name);
  // The order must match the element numbers that start at kCaptionElement: FullHint, at index 2,
  // is stored under kCaptionElement + 2. Empty texts are skipped, so they do not overwrite an
  // entry already there.
  const std::string* texts[] = {&info.Caption, &info.Hint, &info.FullHint, &info.FullCmdDesc};
  for (int32_t i = 0; i < 4; ++i)
    if (!texts[i]->empty()) translator->SetText(MakeTextKey(info.ToolID, tcTool, kCaptionElement + i), *texts[i]);
}

int32_t TBaseToolBuilder::RegisterIcon(const TMultiStateIcon& icon) {
  // Without an image store the answer is -1, the index the root tools also use.
  return services_.Images ? services_.Images->RegisterIconSet(&icon) : -1;
}

void TBaseToolBuilder::Progress(int32_t phase, int32_t percent, const std::string& text) {
  if (services_.OnProgress) services_.OnProgress(phase, percent, text);
}

void TBaseToolBuilder::ComponentFailed(int32_t toolID, const std::string& message) {
  DebugLog("TB", SafeWideFormat("Tool %d not built: %s", {toolID, message}));
}

void TBaseToolBuilder::RegisterTool(TRef<ITool> tool) {
  if (!tool) return;
  DebugLog("TB", SafeWideFormat("TID: %d, ParID: %d,  [%d, %d] \"%s\"",
                                {tool->GetToolID(), tool->GetParentID(), tool->GetToolParam1(),
                                 tool->GetContextID(), tool->GetCaption()}));
  // The log line above reads the tool first, because the move leaves this reference empty.
  toolMan_->RegisterTool(std::move(tool));
}

// For records that cannot do without a slot manager. CreateGenericTool asks the tool manager
// directly, as a missing one is allowed there.
TRef<ISlotManager> TBaseToolBuilder::RequireSlot(int32_t slotID) const {
  TRef<ISlotManager> slot = toolMan_->GetSlotManager(slotID);
  ZN_ASSERT_MSG(slot != nullptr, SafeWideFormat("No slot manager %d", {slotID}));
  return slot;
}

TRef<IControlFactory> TBaseToolBuilder::RequireFactory(int32_t kindID) const {
  TRef<IControlFactory> factory = toolMan_->GetControlFactory(kindID);
  ZN_ASSERT_MSG(factory != nullptr, SafeWideFormat("No control factory %d", {kindID}));
  return factory;
}

TRef<ITool> TBaseToolBuilder::MakeAutoTool(const TToolInfo& info, const TAutoToolBinding& binding) {
  const TToolInit init = InitOf(info);
  TRef<TGenericAutoTool> tool;
  // The test looks at the caption after InitOf, so a tag in the name also counts when the record
  // has no caption. A result of 0 or more marks a caption that changes at run time and is read
  // from captions_.
  if (ParseDynamicCaptionTag(init.Caption) >= 0)
    tool = MakeRef<TDynamicCaptionAutoTool>(init, binding, *captions_, toolMan_.get());
  else
    tool = MakeRef<TGenericAutoTool>(init, binding, toolMan_.get());
  tool->StateServer = autoServer_;
  return tool;
}

// Finishes a tool and registers it. The tool must be a TGenericTool or derive from it. Server,
// slot manager, factory and data are set before registration, so the tool manager receives a
// complete tool; without data the tool keeps what it has.
void TBaseToolBuilder::Place(TRef<ITool> tool, TRef<IToolStateServer> server, TRef<ISlotManager> slot,
                             TRef<IControlFactory> factory, std::unique_ptr<TToolData> data) {
  auto* generic = dynamic_cast<TGenericTool*>(tool.get());
  generic->StateServer = std::move(server);
  generic->SlotManager = std::move(slot);
  generic->ControlFactory = std::move(factory);
  if (data) generic->SetData(std::move(data));
  RegisterTool(std::move(tool));
}

void TBaseToolBuilder::CreateMenuSection(const TMenuSectionInfo& info) {
  RegisterToolTexts(info);
  // A slot named in the record wins; 0 selects the main menu or the pop-up menu by IsMainMenu.
  const int32_t slotID = info.SlotID != 0 ? info.SlotID : (info.IsMainMenu ? kMainMenuSlot : kPopupMenuSlot);
  TRef<ISlotManager> slot = RequireSlot(slotID);
  TRef<IControlFactory> factory = RequireFactory(kMenuItemControlKind);
  Place(MakeRef<TGenericTool>(InitOf(info), toolMan_.get()), simpleServer_, slot, factory);
}

void TBaseToolBuilder::CreateMenuItem(const TMenuItemInfo& info) {
  RegisterToolTexts(info);
  const bool onScreen = info.SlotID == kOnScreenSlot;
  int32_t slotID = info.SlotID;
  if (slotID == 0) slotID = info.IsMainMenu ? kMainMenuSlot : kPopupMenuSlot;
  // The copy keeps just the TToolInfo part of the record, which is all MakeAutoTool needs, and
  // lets the parent be changed. On-screen icons are put under their own root whatever parent the
  // record names.
  TToolInfo placed = info;
  if (onScreen) placed.ParentID = kOnScreenToolID;
  TAutoToolBinding binding = BindingOf(info.PropertyID, info.OwnerID, info.ActionKind, info.Value,
                                       onScreen ? ctBtn : (info.IsMainMenu ? ctMenu : ctPopupMenu));
  // The shortcut is copied into the binding now, so the shortcut list must be filled before the
  // menu items are created.
  binding.ShortCut = ShortCutOfTool(info.ToolID);
  TRef<ISlotManager> slot = RequireSlot(slotID);
  TRef<IControlFactory> factory = RequireFactory(onScreen ? kWetIconControlKind : kMenuItemControlKind);
  Place(MakeAutoTool(placed, binding), autoServer_, slot, factory);
}

void TBaseToolBuilder::CreateButton(const TBtnCtrlInfo& info) {
  RegisterToolTexts(info);
  ZN_ASSERT_MSG(info.SlotID != 0, "no slot defined");
  // The command type tells where the click came from: ctBtn for the tool bar slot, ctFlyoutBtn for
  // any other.
  const TAutoToolBinding binding = BindingOf(info.PropertyID, info.OwnerID, info.ActionKind, info.Value,
                                             info.SlotID == kToolBarSlotID ? ctBtn : ctFlyoutBtn);
  TRef<ISlotManager> slot = RequireSlot(info.SlotID);
  TRef<IControlFactory> factory = RequireFactory(kThemeCtrlControlKind);
  auto params = std::make_unique<TBtnThemeCtrlParams>();
  ApplyLook(*params, info.Look);
  Place(MakeAutoTool(info, binding), autoServer_, slot, factory, std::move(params));
}

void TBaseToolBuilder::CreateEditCtrl(const TEditCtrlInfo& info) {
  RegisterToolTexts(info);
  ZN_ASSERT_MSG(info.SlotID != 0, "No slot defined");
  // An editor has no action or preset value of its own, hence aaNone and 0. Its command type is
  // ctFlyoutBtn in every slot, tool bars included.
  const TAutoToolBinding binding = BindingOf(info.PropertyID, info.OwnerID, aaNone, 0, ctFlyoutBtn);
  TRef<ISlotManager> slot = RequireSlot(info.SlotID);
  TRef<IControlFactory> factory = RequireFactory(kThemeCtrlControlKind);
  auto params = std::make_unique<TEditThemeCtrlParams>();
  ApplyLook(*params, info.Look);
  params->EditStyle = static_cast<TEditCtrlStyle>(info.Look.Style);
  params->DefWidth = info.DefWidth;
  params->CustomEditorID = info.CustomEditorID;
  params->CustomContentID = info.CustomContentID;
  Place(MakeAutoTool(info, binding), autoServer_, slot, factory, std::move(params));
}

void TBaseToolBuilder::CreateFlyoutBtn(const TFlyoutBtnInfo& info) {
  RegisterToolTexts(info);
  TRef<ISlotManager> slot = RequireSlot(info.SlotID != 0 ? info.SlotID : kFlyoutSlotID);
  TRef<IControlFactory> factory = RequireFactory(kThemeCtrlControlKind);
  auto params = std::make_unique<TFlyoutBtnParams>();
  ApplyLook(*params, info.Look);
  params->ChildID = info.ChildID;
  params->LevelNo = info.LevelNo;
  params->IsExternal = info.IsExternal;
  params->DefClick = info.DefClick;
  params->Caption = info.Caption;
  params->IconIndex = info.IconIndex;
  // The button opens a panel rather than setting a property, so it is a plain generic tool with no
  // binding. Its state comes from flyoutServer_, which can ask the fly-out slot manager.
  Place(MakeRef<TGenericTool>(InitOf(info), toolMan_.get()), flyoutServer_, slot, factory, std::move(params));
}

void TBaseToolBuilder::CreateFlyoutPanel(const TFlyoutPanelInfo& info) {
  TFlyoutPanelInfo named = info;
  // Filled in before the texts and InitOf read the record: panel 7 without name and caption is
  // called "Flyout Panel: 7" in both.
  if (named.Name.empty()) named.Name = SafeWideFormat("Flyout Panel: %d", {info.ToolID});
  RegisterToolTexts(named);
  TRef<ISlotManager> slot = RequireSlot(kFlyoutSlotID);
  TRef<IControlFactory> factory = RequireFactory(kFlyoutPanelControlKind);
  auto params = std::make_unique<TFlyoutPanelParams>();
  params->IconSize = info.IconSize;
  params->BtnStyle = static_cast<THotButtonStyle>(info.BtnStyle);
  params->EditStyle = static_cast<TEditCtrlStyle>(info.EditStyle);
  params->Vertical = info.Vertical;
  params->RowCount = info.RowCount;
  params->FlyoutLevel = info.FlyoutLevel;
  params->ParentTID = info.ParentTID;
  params->ParentCID = info.ParentCID;
  Place(MakeRef<TGenericTool>(InitOf(named), toolMan_.get()), simpleServer_, slot, factory, std::move(params));
}

void TBaseToolBuilder::CreateGenericTool(const TGenericToolInfo& info) {
  RegisterToolTexts(info);
  // May be null: only the dialog case insists on a factory, the others go on without one.
  TRef<IControlFactory> factory = toolMan_->GetControlFactory(info.ControlFactoryID);
  TRef<TGenericTool> tool;
  switch (info.FacType) {
    case ftNone:
      return;
    case ftCompound:
      tool = MakeRef<TGenericCompoundTool>(InitOf(info), toolMan_.get());
      break;
    case ftHidden:
      // The callback holds the message list, not the builder. The change is posted, so its hooks
      // run later from the event loop and not in the middle of the tool's own change.
      tool = MakeRef<THiddenTool>(
          InitOf(info),
          [messages = services_.Messages](int32_t toolID) {
            if (messages) messages->Post(kToolStateMsg, toolID);
          },
          toolMan_.get());
      break;
    case ftDlg:
      ZN_ASSERT_MSG(factory != nullptr, SafeWideFormat("Unknown controlfactory %d", {info.ControlFactoryID}));
      // Registered directly instead of through Place: the dialog tool takes its factory and
      // messages in the constructor and is given no state server or slot manager here.
      RegisterTool(
          MakeRef<TDlgTool>(info.ToolID, factory, info.Caption, info.ParentID, toolMan_.get(), services_.Messages));
      return;
    case ftPropInsp:
    case ftObjInsp:
      if (services_.MakeInspectorTool) tool = services_.MakeInspectorTool(info.FacType, InitOf(info), toolMan_.get());
      // Covers both a missing inspector maker and one that returns null; the record then becomes a
      // plain generic tool.
      if (!tool) tool = MakeRef<TGenericTool>(InitOf(info), toolMan_.get());
      break;
    default:
      tool = MakeRef<TGenericTool>(InitOf(info), toolMan_.get());
      break;
  }
  Place(tool, simpleServer_, toolMan_->GetSlotManager(info.SlotID), factory);
}

void TBaseToolBuilder::LoadGuiDefinition(const std::string& fileName) {
  TGuiDefinitionParts parts;
  parts.ShortCuts = &shortCuts_;
  parts.Contexts = contextEngine_.get();
  parts.Tools = this;
  parts.Registry = services_.Registry;
  parts.Settings = services_.Settings;
  parts.SettingsFileName = services_.SettingsFileName;
  parts.ProductName = &productName_;
  parts.Icons = services_.Icons;
  LoadGuiDefinitionParts(fileName, parts);
}

uint16_t TBaseToolBuilder::ShortCutOfTool(int32_t toolID) const { return shortCuts_.GetShortCutOfTool(toolID); }

bool TBaseToolBuilder::HandleShortCut(uint16_t shortCut) {
  // Several tools may share a key. Their entries stand next to each other, and the loop starts at
  // the index FindByKey gives and ends at the first other code; a negative index skips it.
  for (int32_t i = shortCuts_.FindByKey(shortCut); i >= 0 && i < shortCuts_.GetCount(); ++i) {
    const TToolShortCut* entry = shortCuts_.GetItem(i);
    if (entry->ShortCut != shortCut) break;
    const TRef<ITool> tool = toolMan_->GetTool(entry->ToolID);
    auto* autoTool = dynamic_cast<IAutoTool*>(tool.get());
    // Both state bits are required. If tools 5 and 8 share a key and 5 is disabled, 8 runs; if
    // neither can run, the result is false and the key stays free for the focus widget.
    if (!autoTool || (tool->GetState() & (kToolAvailable | kToolEnabled)) != (kToolAvailable | kToolEnabled))
      continue;
    autoTool->Execute();
    return true;
  }
  return false;
}

// Shows or hides the window that a tool has as its control. Bit 0 of flags asks to show and bit 1
// to do so without blocking: 0 and 2 hide the form, 1 runs it modally, 3 shows it and returns at
// once.
void TBaseToolBuilder::ShowToolForm(int32_t toolID, int32_t flags) {
  if (toolID <= 0) return;
  const TRef<ITool> tool = toolMan_->GetTool(toolID);
  auto* form = tool ? dynamic_cast<QWidget*>(tool->GetControl()) : nullptr;
  // A control embedded in another widget is not a form of its own and is left as it is.
  if (!form || !form->isWindow()) return;
  if (!(flags & 1)) {
    form->hide();
    return;
  }
  if (flags & 2) {
    form->show();
    form->raise();
    return;
  }
  const QPointer<QWidget> guard(form);
  modalForms_.push_back(guard);
  // Modal forms can be nested, so the outer form's tool id is kept here and put back once the
  // inner form has closed.
  const int32_t previous = std::exchange(currentModalTool_, toolID);
  if (auto* dialogForm = dynamic_cast<TModalDlgToolForm*>(form))
    dialogForm->ShowModal();
  else if (auto* dialog = qobject_cast<QDialog*>(form))
    dialog->exec();
  currentModalTool_ = previous;
  if (!destroying_ && lastToolForm_) {
    lastToolForm_->raise();
    lastToolForm_->activateWindow();
  }
  std::erase(modalForms_, guard);
}

void TBaseToolBuilder::CloseToolForms() {
  // Newest first, since nested modal loops can only end from the innermost outwards. Entries whose
  // form has already been destroyed are null and are skipped.
  for (auto it = modalForms_.rbegin(); it != modalForms_.rend(); ++it) {
    if (!*it) continue;
    auto* dialog = qobject_cast<QDialog*>(it->data());
    // For a visible modal dialog, reject ends its loop with the cancel result; other forms are
    // just closed.
    if (dialog && dialog->isModal() && dialog->isVisible())
      dialog->reject();
    else
      (*it)->close();
  }
}

// Remembers the window that ShowToolForm brings back to the front after a modal form. Only the
// main form and dialog forms that answer 1 to kToolFormMsg count; a message box, or no active
// window at all, leaves the last choice standing.
void TBaseToolBuilder::ActiveFormChanged() {
  QWidget* active = QApplication::activeWindow();
  if (!active) return;
  const TModalDlgToolForm* dialogForm = dynamic_cast<TModalDlgToolForm*>(active);
  if (active == mainForm_ || (dialogForm && dialogForm->HandleToolMessage(kToolFormMsg) == 1)) lastToolForm_ = active;
}

bool TBaseToolBuilder::eventFilter(QObject* watched, QEvent* event) {
  // The bars wrap to the width of their holder whenever the main window's
  // size settles, as after maximising or dragging its frame.
  if (event->type() == QEvent::Resize && watched == toolBarHolder_ && toolBarSlotMan_)
    toolBarSlotMan_->SetBarWidth(toolBarHolder_->width());
  // Shortcuts work only while the main form is the active window, so dialogs keep their keys.
  if (event->type() != QEvent::KeyPress || !mainForm_ || QApplication::activeWindow() != mainForm_)
    return QObject::eventFilter(watched, event);
  // A key press passes the filter on its way to the window, the focus
  // widget and the parents that refuse it; only the focus widget's counts.
  QWidget* focus = QApplication::focusWidget();
  // Without this test a key refused by one widget and passed to its parent would run the tool once
  // more at each step. With no focus widget the main form counts.
  if (watched != (focus ? focus : mainForm_)) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const uint16_t shortCut = ShortCutOfQtKey(key->key(), static_cast<int>(key->modifiers()));
  if (shortCut == 0) return false;
  // Tested before the modifier check, because keys such as Ctrl+C lie above the floor and would
  // otherwise run a tool while the user edits text.
  if (TypingIntoText(focus) && TextFieldKey(*key)) return false;
  // S alone is 0x0053 and F5 is 0x0074, both below 0x1000, so a text field keeps them. Ctrl+S is
  // 0x4053 and reaches the shortcuts even from a text field.
  if (shortCut < kShortCutModifierFloor) {
    if (TypingIntoText(focus)) return false;
    // With no PlainKeysAllowed callback, plain keys are allowed.
    if (services_.PlainKeysAllowed && !services_.PlainKeysAllowed()) return false;
  }
  // True tells Qt that the key is used up; false lets it travel on to the widget.
  return HandleShortCut(shortCut);
}

}  // namespace zn
