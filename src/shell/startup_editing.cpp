/*
 * Gives the editing modes, curve tools and the dimension and curve action engines their access to
 * the running program. They receive callbacks instead of the application state itself, and those
 * callbacks look the state up in the shell context on each call. The callbacks therefore work
 * before the state exists, answering with a fallback or doing nothing. Registering curve tools and
 * sharing the dimension settings happen once, directly on the state, so those two steps need it to
 * exist already.
 */
#include <QCursor>
#include <type_traits>

#include "app/app_state.h"
#include "app/welding/curve_edit_commands.h"
#include "editing/curve_actions/curve_action_engine.h"
#include "editing/curve_tools/curve_tools.h"
#include "effects/dimension/dim_engine.h"
#include "effects/dimension/dim_style.h"
#include "document/pages/page_obj.h"
#include "foundation/commands/property_orical.h"
#include "editing/edit_mode_factory.h"
#include "foundation/document_lock.h"
#include "framework/builder/main_form_messages.h"
#include "platform/qt/qt_host_clipboard.h"
#include "shell/dialogs/curve_action_dialogs_install.h"
#include "shell/keyboard_bridge.h"
#include "shell/shape_template_builder.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "text/font_server_startup.h"
#include "text/object/text_tool_templates.h"
#include "text/text_default_props.h"
#include "text/text_state.h"

namespace zn {
namespace {

// The tool whose fly-out is the context fly-out of the document views.
constexpr int32_t kContextFlyoutTool = 503;
// The application state's nudge settings and transform option.
constexpr int32_t kNudgeDistanceProp = 100514;
constexpr int32_t kNudgeByZoomProp = 100515;
constexpr int32_t kTransformOptionProp = 11007;
constexpr int32_t kAnchorProp = 11004;
constexpr int32_t kKeepProportionsProp = 11005;

// The application state once the manager made it; null before and after.
TAppState* AppStateOf(const TShellContext& context) { return dynamic_cast<TAppState*>(context.AppState); }

// A question the application state answers with ask; while there is no
// state the answer is fallback. The context outlives whoever asks.
template <class Ask, class T = std::invoke_result_t<const Ask&, TAppState&>>
auto AskAppState(const TShellContext& context, Ask ask, std::type_identity_t<T> fallback = T()) {
  // Captures the context's address, not the state, so a callback made early starts giving real
  // answers once the state exists. The result type comes from ask alone; type_identity keeps the
  // fallback out of deduction, so a plain -1 is converted to that type.
  return [shell = &context, ask, fallback] {
    TAppState* state = AppStateOf(*shell);
    return state ? ask(*state) : fallback;
  };
}

}  // namespace

// Fills one service table for the edit modes and builds their factory from it. Keyboard bridge,
// clipboard and template builder are created or set only where the context has none, so ones
// placed there beforehand are kept.
void InstallEditModes(TShellContext& context) {
  TEditModeServices services;
  services.Preview = DefaultPreviewServices();
  services.WorkSpace = &context.WorkSpace;
  services.Status = &context.Status;
  services.Oracle = &context.Oracle;
  services.DocumentLock = &DocumentLock();
  if (!context.Keyboard) context.Keyboard = std::make_unique<TKeyboardBridge>();
  services.Keyboard = context.Keyboard.get();
  if (!context.TextClipboard) {
    context.TextClipboard = std::make_unique<TQtHostClipboard>();
    // The installed pointer is a bare one and the context keeps ownership, so the clipboard object
    // must not be replaced while it is in use.
    InstallHostClipboard(context.TextClipboard.get());
  }
  // The modes live in the application manager, which goes before the
  // context, so they may keep asking it.
  services.NudgeDistance =
      AskAppState(context, [](const TAppState& state) { return state.Settings.Float(kNudgeDistanceProp); });
  services.NudgeByZoom =
      AskAppState(context, [](const TAppState& state) { return state.Settings.Bool(kNudgeByZoomProp); });
  services.PasteList = AskAppState(context, [](const TAppState& state) { return state.PasteList; });
  services.PasteCaption = AskAppState(context, [](const TAppState& state) { return state.PasteCaption; });
  services.TemplateID = AskAppState(context, [](const TAppState& state) { return state.TemplateID; });
  const TShellContext* shell = &context;
  // Written out by hand because AskAppState only makes callbacks without arguments, and this one
  // needs the tool id. Without a state it returns an empty reference.
  services.CurveTool = [shell](int32_t toolID) {
    TAppState* state = AppStateOf(*shell);
    return state ? state->GetCurveEditor(toolID) : TRef<IInterface>();
  };
  services.ZoomSubMode = AskAppState(context, [](const TAppState& state) { return state.ZoomSubMode; });
  services.TransformOption =
      AskAppState(context, [](const TAppState& state) { return state.Settings.Bool(kTransformOptionProp); });
  services.Anchor = AskAppState(context, [](const TAppState& state) { return state.Settings.Int(kAnchorProp); });
  services.KeepProportions =
      AskAppState(context, [](const TAppState& state) { return state.Settings.Bool(kKeepProportionsProp); });
  services.ObjectSubMode = AskAppState(context, [](const TAppState& state) { return state.ObjectSubMode; });
  services.CurrentFillStyle = [] { return CurrentFillStyle(); };
  // The guide and snap switches of the dimension settings.
  services.SnapSwitches = AskAppState(context, [](const TAppState& state) {
    // Without dimension settings the switches keep the defaults of TSnapSwitches.
    TSnapSwitches switches;
    if (const TDimSettings* settings = state.DimSettings()) {
      switches.Guides = settings->ShowGuides;
      switches.SnapToGuides = settings->Switch45;
      switches.SnapToPage = settings->Switch49;
      switches.SnapToObjects = settings->Switch50;
    }
    return switches;
  });
  services.PageSize = AskAppState(context, [](const TAppState& state) { return state.ActivePageSize; });
  services.PunchOutCurve = [](const TZnDocument* doc, const TGeoCurve* curve, const std::string& caption, bool add) {
    return TRef<TZnUndo>(PunchOutCurve(doc, curve, caption, add).get());
  };
  services.AppendCurveToObject = [](const TZnDocument* doc, const TGeoCurve* curve, const std::string& caption) {
    return TRef<TZnUndo>(AppendCurveToObject(doc, curve, caption).get());
  };
  services.TemplateTextKind = [](IznLinkObj* templateLink) {
    const auto* text = dynamic_cast<const TznTextBox*>(templateLink);
    // A null template and one that is not a text box both give -1, because the cast yields null
    // for either.
    return text ? text->GetKind(false) : -1;
  };
  // A template that is not a text box reaches NewToolText as null; only the position is then left
  // to go by.
  services.NewText = [](IznLinkObj* templateLink, const TPoint2D& at) {
    return TRef<IEditable>(NewToolText(dynamic_cast<const TznTextBox*>(templateLink), at).get());
  };
  services.PrepareToolTemplate = [shell](int32_t toolID) {
    TAppState* state = AppStateOf(*shell);
    if (!state) return TRef<IznLinkObj>();
    // SetToolTemplate has to run first, since Template is read from the state right after it as
    // the result for this tool.
    state->SetToolTemplate(toolID);
    return state->Template;
  };
  services.EffectKind = AskAppState(context, [](const TAppState& state) { return state.EffectKind; });
  services.SetEffectKind = [shell](int32_t kind) {
    if (TAppState* state = AppStateOf(*shell)) state->EffectKind = kind;
  };
  // The fly-out of the context tool opens where the pointer is.
  services.ShowContextFlyout = [shell] {
    // The main form is looked up on each call; without its message interface the request is
    // dropped.
    TMainFormMessages* messages = TMainFormMessages::Of(shell->MainForm);
    if (!messages) return;
    const QPoint at = QCursor::pos();
    // The position travels in its own message ahead of the popup message, which carries only the
    // tool id.
    messages->Send(kFlyoutPopupPointMsg, at.x(), at.y());
    messages->Send(kFlyoutPopupMsg, kContextFlyoutTool);
  };
  services.SymbolFont = [] { return CurrentSymbolFontRef(); };
  services.SetSymbolFont = [](int32_t ref) {
    // Without a text state the chosen font is dropped and not remembered for later.
    if (TTextState* state = TextState()) state->SetSymbolFontRef(ref);
  };
  // The two flags work independently: with styles false and switches true only the mode switches
  // are published, and with both false the list is left untouched.
  services.PublishTextDefaults = [](TDataList& list, bool onlyExisting, bool styles, bool switches) {
    if (styles) PublishTextDefaults(list, onlyExisting);
    if (switches) PublishTextModeSwitches(list, onlyExisting);
  };
  services.TakesTextDefault = IsTextDefaultProp;
  services.SetTextDefault = SetTextDefault;
  // Comes after the last assignment to services, so the factory is given the complete table.
  context.EditModeFactory = GenericEditModeFactory(services);
  // The shape tools' templates; the builder keeps no state, so one serves
  // the whole run.
  static TShapeTemplateBuilder shapeTemplates;
  if (!context.TemplateBuilder) context.TemplateBuilder = &shapeTemplates;
}

void RegisterCurveTools(TShellContext& context) {
  // Without a state no tools are made or registered and nothing tries again later, so the
  // application manager must have made the state before this runs.
  if (TAppState* state = AppStateOf(context))
    for (const TRef<TGenericCurveEditor>& tool : MakeCurveTools()) state->RegisterCurveEditor(tool.get());
}

void RegisterDimensionEngine(TShellContext& context) {
  TDimEngineHost host;
  host.HasActiveDocument =
      AskAppState(context, [](const TAppState& state) { return state.GetActiveDocument() != nullptr; });
  // The oracle is invalidated even when there is no state and so no document to refresh.
  host.RefreshAll = [&context] {
    if (TAppState* state = AppStateOf(context)) state->RefreshAllDocuments();
    context.Oracle.Invalidate();
  };
  auto* engine = new TDimActionEngine(std::move(host));
  // Hands the state the engine's own settings object; the snap switches of the edit modes read
  // their values through the state's DimSettings. If the state is missing here, this link is not
  // made later.
  if (TAppState* state = AppStateOf(context)) state->SetDimSettings(engine->SharedSettings());
  context.Engines.RegisterActionEngine(engine);
}

void RegisterCurveActionEngine(TShellContext& context) {
  TCurveActionHost host;
  host.ActiveDocument = AskAppState(context, [](const TAppState& state) { return state.GetActiveDocument(); });
  host.ActivePage = AskAppState(context, [](const TAppState& state) { return state.GetActivePage(); });
  // The explicit -1 marks that no mode is known; left out, the fallback would be a
  // value-initialised result, which for an integer is 0.
  host.ActiveEditModeID = AskAppState(context, [](TAppState& state) { return state.GetActiveEditModeID(); }, -1);
  // Takes an argument and returns nothing, so it does its own lookup; without a state the
  // selection request has no effect.
  host.SetSelection = [&context](const TInterfaceList& items) {
    if (TAppState* state = AppStateOf(context)) state->Changer().SetSelection(items);
  };
  context.Engines.RegisterActionEngine(new TCurveActionEngine(std::move(host), ProgramCurveActionDialogs(context)));
}

}  // namespace zn
