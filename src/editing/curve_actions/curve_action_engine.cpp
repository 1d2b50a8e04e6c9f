/*
 * Turns the curve commands into undo steps on the active document. The constructor fills one table
 * of actions, pairing each id with a condition, an optional dialog and a callable; PublishActions
 * offers those whose condition holds and whose dialog hook is set. A running action fetches the
 * document afresh, has a command function build a step and passes it to HandUndo, the one place
 * here that reaches the undo manager. Conditions are tested on published property values, not on
 * the document itself. Outline, engraving and stripes go through a modal dialog before they build
 * anything.
 */
#include "editing/curve_actions/curve_action_engine.h"

#include <QWidget>
#include <utility>

#include "app/image_commands/image_edit_commands.h"
#include "app/selection/curve_conversion.h"
#include "app/selection/selection_helpers.h"
#include "app/welding/curve_edit_commands.h"
#include "app/welding/punch_out.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/def_props.h"
#include "document/shapes/geo_source.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"
#include "editing/curve_actions/clip_path_commands.h"
#include "editing/curve_actions/curve_action_ids.h"
#include "editing/curve_actions/node_commands.h"
#include "editing/curve_actions/stripe_geometry.h"
#include "editing/nodes/exact_segments.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "images/edit/convert_to_bitmap.h"

namespace zn {
namespace {

// Published elsewhere: the selection's size and whether the mode edits it,
// what the single selected object is, and the node editor's contour.
enum : int32_t {
  kPropSelCount = 161,
  kPropSelEditable = 162,
  kPropCurveLike = 171,
  kPropIsImage = 172,
  kPropActiveContour = 100291,
  kPropActiveContourOpen = 100292,
};
// Property 162's value for a selection the current mode can edit.
constexpr int32_t kSelectionEditable = 2;

constexpr char kStripesCaption[] = "Stripes";
constexpr char kOutlineCaption[] = "Create Contour Outline";
constexpr char kEngravingCaption[] = "Create Engraving Fill";

// The published value of a property as an integer (a Boolean as 0 or 1);
// false when it is not published or is neither.
bool ReadPropInt(int32_t id, int32_t& value) {
  value = 0;
  const TPropertyOrical* oracle = FindPropertyOrical();
  const TData* data = oracle ? oracle->FindPropValue(0, id) : nullptr;
  if (!data) return false;
  // The integer reading is tried first and the Boolean one only when it fails, so a flag published
  // as true arrives as 1 and callers can compare with 1 either way.
  if (data->GetInt(value)) return true;
  bool flag = false;
  if (!data->GetBool(flag)) return false;
  value = flag ? 1 : 0;
  return true;
}

// Callers choose a fallback that makes their test fail, so a property nobody publishes counts as
// "does not apply".
int32_t PropInt(int32_t id, int32_t fallback) {
  int32_t value = 0;
  return ReadPropInt(id, value) ? value : fallback;
}

// The selected drawables that hand out curves.
TInterfaceList SelectedCurveSources(const TZnDocument* doc) {
  TInterfaceList items;
  for (const TRef<IInterface>& item : SelectedDrawables(doc))
    if (Supports<IGeoSource>(item.get())) items.push_back(item);
  return items;
}

// Engraving paths are cut as lines, never filled.
void MakeLineObject(TZnLink* link) {
  // A link of another class is left as it is.
  auto* curveObj = dynamic_cast<TznCurveObj*>(link);
  if (!curveObj) return;
  TCurveFillData& fill = curveObj->GetFillData();
  // Line mode is set on a copy of the style, which then replaces the old one, so a style object
  // used elsewhere is not altered through this link.
  std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(fill.FillStyle.get());
  style->SetLineMode(true);
  fill.SetFillStyle(std::move(style));
  curveObj->UpdateGeometry(&fill);
}

}  // namespace

// Holds evaluates these. The underlying type must stay the same as in the header's forward
// declaration.
enum class TCurveActionEngine::TCondition : uint8_t {
  ActiveContour,      // the node editor has an active contour
  OpenContour,        // ... and it is open
  Selection,          // the mode edits a selection of at least one object
  Several,            // ... of at least two
  Single,             // ... of exactly one
  SingleCurveLike,    // ... a curve, image or effect object
  SingleImage,        // ... an image object
};

// One published action: when it applies, which dialog it needs, what it
// runs.
class TCurveActionEngine::TAction {
 public:
  enum class TDialog : uint8_t { None, Outline, Engraving, Stripes };

  TAction(int32_t id, TCondition condition, std::function<void()> run, TDialog dialog = TDialog::None)
      : ID(id), Condition(condition), Dialog(dialog), run_(std::move(run)) {}

  // The published event points at this object, so an action must keep its address for as long as a
  // list may call it; the engine therefore holds actions by unique_ptr, and growth of its vector
  // does not move them.
  void Publish(TDataList& list, bool replace) {
    list.SetAction(ID, replace, TDataActionEvent::Bind<&TAction::Run>(this));
  }

  const int32_t ID;
  const TCondition Condition;
  const TDialog Dialog;

 private:
  void Run(void*) { run_(); }

  std::function<void()> run_;
};

TCurveActionEngine::TCurveActionEngine(TCurveActionHost host, TCurveActionDialogs dialogs)
    : host_(std::move(host)), dialogs_(std::move(dialogs)) {
  DefPropReadFloat(kSettingReduceTolerance, reduceTolerance_);
  DefPropReadBool(kSettingReduceMode, reduceMode_);
  // Seeded with the current program-wide switch, so that a setting that is not stored leaves the
  // switch as it was.
  bool exact = ShowExactSegments();
  DefPropReadBool(kSettingShowExactSegments, exact);
  SetShowExactSegments(exact);
  AddActions();
}

// Defined here because destroying the actions needs the complete TAction, which the header only
// declares.
TCurveActionEngine::~TCurveActionEngine() = default;

// Registration order is publishing order and mirrors kCurveActionIDs, so a new action has to be
// entered in both places.
void TCurveActionEngine::AddActions() {
  using enum TCondition;
  using TDialog = TAction::TDialog;
  auto add = [this](int32_t id, TCondition condition, std::function<void()> run, TDialog dialog = TDialog::None) {
    actions_.push_back(std::make_unique<TAction>(id, condition, std::move(run), dialog));
  };
  // These two helpers return callables that look up the document when the action runs, so one
  // table serves whichever document is active at that moment.
  auto node = [this](TNodeCommand kind) { return [this, kind] { HandUndo(NodeCommandStep(Document(), kind)); }; };
  auto command = [this](TDocCommand run) { return [this, run] { HandUndo(run(Document())); }; };
  auto weld = [&](int32_t id) {
    TWeldCondition condition = TWeldCondition::HasSelection;
    FindWeldCondition(id, condition);
    // Indexed by the numeric value of TWeldCondition: 0 gives Selection, 3 gives SingleCurveLike.
    // Order and length must follow that enum, or weld commands get the wrong condition or read
    // past the table.
    static constexpr TCondition kConditions[] = {Selection, Several, Single, SingleCurveLike};
    add(id, kConditions[static_cast<int>(condition)], command(FindWeldCommand(id)));
  };

  add(kActionDeleteContour, ActiveContour, node(TNodeCommand::DeleteContour));
  add(kActionReverseContour, ActiveContour, node(TNodeCommand::ReverseContour));
  add(kActionExtractContour, ActiveContour, [this] {
    // Without the host hook the mode id is -1, which stands for no edit mode.
    HandUndo(ExtractContourStep(Document(), host_.ActiveEditModeID ? host_.ActiveEditModeID() : -1));
  });
  add(kActionCloseContour, OpenContour, node(TNodeCommand::CloseContour));
  add(kActionAutoCloseContour, OpenContour, node(TNodeCommand::AutoCloseContour));
  weld(kActionCurveAltWeld);
  add(kActionStripes, Selection, [this] { CreateStripes(); }, TDialog::Stripes);
  for (int32_t id : {kActionConvertToCurves, kActionFlattenPen, kActionCombine})
    add(id, Selection, command(FindSelectionCommand(id)));
  weld(kActionSimplify);
  for (int32_t id : {kActionContourOutline, kActionContourOutlineTwin})
    add(id, Selection, [this] { CreateOutline(false); }, TDialog::Outline);
  add(kActionEngravingFill, Selection, [this] { CreateOutline(true); }, TDialog::Engraving);
  for (int32_t id : {kActionWeld, kActionPunchOut, kActionPunchOutByFirst, kActionPunchOutKeep, kActionPunchInside,
                     kActionPunchInsideKeep, kActionWeldToEach, kActionWeldToEachKeep})
    weld(id);
  // Mode and tolerance are read when the action runs, so a change made after publishing still
  // counts.
  add(kActionReduceNodes, SingleCurveLike,
      [this] { HandUndo(ReduceNodes(Document(), reduceMode_ ? 1 : 0, reduceTolerance_)); });
  add(kActionBreakApart, SingleCurveLike, command(FindSelectionCommand(kActionBreakApart)));
  add(kActionResetClipPath, SingleImage, command(ResetClipPathStep));
  add(kActionExtractClipPath, SingleImage, command(ExtractClipPathStep));
  add(kActionCropClipPath, SingleImage, command(CropClipPathStep));
}

bool TCurveActionEngine::Holds(TCondition condition) const {
  const bool editable = PropInt(kPropSelEditable, 0) == kSelectionEditable;
  // With an editable selection of 2 objects, Selection and Several hold while Single and those
  // built on it do not. The contour conditions ignore both values.
  const int32_t count = PropInt(kPropSelCount, 0);
  const bool single = editable && count == 1;
  switch (condition) {
    case TCondition::ActiveContour:
      // Contour 0 is a valid index, hence the fallback of -1 rather than 0.
      return PropInt(kPropActiveContour, -1) >= 0;
    case TCondition::OpenContour:
      return PropInt(kPropActiveContour, -1) >= 0 && PropInt(kPropActiveContourOpen, 0) == 1;
    case TCondition::Selection:
      return editable && count > 0;
    case TCondition::Several:
      return editable && count > 1;
    case TCondition::Single:
      return single;
    case TCondition::SingleCurveLike:
      return single && PropInt(kPropCurveLike, 0) == 1;
    case TCondition::SingleImage:
      return single && PropInt(kPropCurveLike, 0) == 1 && PropInt(kPropIsImage, 0) == 1;
  }
  return false;
}

// Tests the engine's own copy of the hooks, taken at construction.
bool TCurveActionEngine::Offered(const TAction& action) const {
  switch (action.Dialog) {
    case TAction::TDialog::None:
      return true;
    case TAction::TDialog::Outline:
      return static_cast<bool>(dialogs_.CreateOutline);
    case TAction::TDialog::Engraving:
      return static_cast<bool>(dialogs_.CreateEngravingFill);
    case TAction::TDialog::Stripes:
      return static_cast<bool>(dialogs_.CreateStripes);
  }
  return false;
}

// An action that does not apply is just not added; nothing is taken out of the list here.
void TCurveActionEngine::PublishActions(TDataList& list, int32_t flags) {
  const bool replace = flags != 0;
  for (const std::unique_ptr<TAction>& action : actions_)
    if (Offered(*action) && Holds(action->Condition)) action->Publish(list, replace);
}

void TCurveActionEngine::PublishSettings(TDataList& list, int32_t flags) {
  TActionEngine::PublishSettings(list, flags);
  const bool only = flags != 0;
  list.SetFloat(kPropReduceTolerance, reduceTolerance_, only);
  list.SetBool(kPropReduceMode, reduceMode_, only);
  list.SetBool(kPropShowExactSegments, ShowExactSegments(), only);
}

// Returns false for an id that is not the engine's own, without invalidating anything. For its own
// ids it invalidates the oracle and returns true, even when the value had an unsuitable type and
// nothing changed.
bool TCurveActionEngine::HandleChange(const TData& value) {
  switch (value.ID) {
    case kPropReduceTolerance:
      value.GetFloat(reduceTolerance_);
      break;
    // A request rather than a plain setting: each readable write aligns the nodes, also when the
    // mode equals the last one.
    case kPropAlignNodes: {
      int32_t mode = 0;
      if (value.GetInt(mode)) {
        alignMode_ = mode;
        HandUndo(NodeCommandStep(Document(), TNodeCommand::AlignNodes, alignMode_));
      }
      break;
    }
    case kPropReduceMode:
      value.GetBool(reduceMode_);
      break;
    case kPropShowExactSegments: {
      bool exact = ShowExactSegments();
      if (value.GetBool(exact)) SetShowExactSegments(exact);
      break;
    }
    default:
      return false;
  }
  if (TPropertyOrical* oracle = FindPropertyOrical()) oracle->Invalidate();
  return true;
}

TZnDocument* TCurveActionEngine::Document() const { return host_.ActiveDocument ? host_.ActiveDocument() : nullptr; }

void TCurveActionEngine::HandUndo(TRef<TZnUndo> step) const {
  TZnDocument* doc = Document();
  // Command functions answer null when they do not apply, so a null step is normal here and
  // changes nothing.
  if (!step || !doc || !doc->UndoMan) return;
  // Detach gives the step's reference to the undo manager; true has it executed at once.
  doc->UndoMan->AddUndo(step.Detach(), true);
}

void TCurveActionEngine::CreateOutline(bool engraving) {
  TZnDocument* doc = Document();
  TZnLink* page = host_.ActivePage ? host_.ActivePage() : nullptr;
  const auto& dialog = engraving ? dialogs_.CreateEngravingFill : dialogs_.CreateOutline;
  // Everything the result will need is checked before the dialog opens, so the user is not asked
  // for input that could not be used.
  if (!doc || !page || !dialog || SelectionOf(doc).empty()) return;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  const TRef<TCompoundGeo> result = dialog(*doc);
  TRef<TZnLink> object = result ? CurveObjsFromCompoundGeo(result.get()) : nullptr;
  if (!object) return;
  // Has to come before the insert, which gives the object away.
  if (engraving) MakeLineObject(object.get());
  // The child count as index lies just past the last child: on a page with 5 children the object
  // goes in at index 5, the end.
  HandUndo(MakeInsertLinkUndo(object.Detach(), page, true, engraving ? kEngravingCaption : kOutlineCaption,
                              page->GetChildCount()));
}

void TCurveActionEngine::CreateStripes() {
  TZnDocument* doc = Document();
  if (!doc || SelectionOf(doc).empty() || !dialogs_.CreateStripes) return;
  // The dialog sees only objects that give curves, while the punch below works on the whole
  // selection.
  const TInterfaceList items = SelectedCurveSources(doc);
  const TRect2D bounds = items.empty() ? TRect2D{} : ObjectsBounds(items);
  if (!RectIsValid(bounds)) return;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  std::vector<TRect2D> stripes;
  if (!dialogs_.CreateStripes(items, bounds, stripes)) return;
  const TGeoCurvePtr curve = StripeCurve(stripes);
  if (!curve) return;
  // The stripes join the selected objects' parent (the page, or the group
  // they lie in), since the punch only cuts with objects of one parent.
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent && host_.ActivePage) parent = host_.ActivePage();
  if (!parent) return;
  // Copied before the insert, so the list does not depend on what executing that step does to the
  // selection. The stripes are appended after sorting and stay last, matching their place at the
  // end of the parent and the CutterOnTop option.
  TInterfaceList selection = SortLinksByIndex(SelectionOf(doc));
  TRef<TZnLink> stripeObject = CurveObjFromGeoCurve(curve.get());
  if (!stripeObject) return;
  // Must precede the Detach below, which leaves stripeObject empty.
  selection.emplace_back(static_cast<IznLinkObj*>(stripeObject.get()));
  // The order of the next three calls matters: the stripes must be in the tree before they can be
  // selected, and selected before the punch, which takes its objects from the selection. Insert
  // and punch are separate undo steps.
  HandUndo(MakeInsertLinkUndo(stripeObject.Detach(), parent, true, kStripesCaption, parent->GetChildCount()));
  if (host_.SetSelection) host_.SetSelection(selection);
  HandUndo(PunchOutSelected(doc, {.Inverted = false, .Subtract = true, .KeepCutter = false, .CutterOnTop = true}));
}

}  // namespace zn
