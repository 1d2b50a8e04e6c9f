/*
 * Turns the components of a tool store into records and hands them to the sink. BuildFromStore
 * walks the store and passes each tool component to BuildComponent, which first copies the common
 * fields through InfoOf, then finds the concrete class by dynamic_cast and fills the matching
 * record. Action, toggle and group buttons share BuildAutoComponent, where the slot decides
 * between menu section, menu item and button. No state is kept between components; everything
 * lasting goes to the sink.
 */
#include "framework/builder/component_builder.h"

#include "foundation/assertion.h"
#include "framework/builder/tool_ids.h"
#include "framework/gui_def/tool_components.h"

namespace zn {
namespace {

constexpr char kUnknownSlotType[] = "Unknown Slottype";


// Gives the slot for a component that names none. The switch has no default, so a value outside
// the listed types falls through to the assertion failure, which BuildFromStore catches for that
// one component.
int32_t SlotOfType(TSlotType type) {
  switch (type) {
    case stCustom:
      return 0;
    case stFlyout:
      return kFlyoutSlotID;
    case stToolBar:
      return kToolBarSlotID;
    case stMainMenu:
      return kMainMenuSlot;
    case stPopupMenu:
      return kPopupMenuSlot;
    case stDocker:
      return kStackerSlot;
  }
  AssertionFailure(kUnknownSlotType, __FILE__, __LINE__);
}

int32_t DefaultParentOfType(TSlotType type) {
  switch (type) {
    case stCustom:
    case stDocker:
      return 0;
    case stFlyout:
      return kFlyoutRootToolID;
    case stToolBar:
      return kToolBarRootToolID;
    case stMainMenu:
      return kMainMenuToolID;
    case stPopupMenu:
      return kPopupMenuToolID;
  }
  AssertionFailure(kUnknownSlotType, __FILE__, __LINE__);
}

// A SlotNo other than 0 wins over the slot type. A tool bar component with SlotNo 0 gets
// kToolBarSlotID, while one with SlotNo 7 gets 7.
int32_t SlotOf(const TVisualToolComponent& component) {
  return component.SlotNo != 0 ? component.SlotNo : SlotOfType(component.SlotType);
}

bool InMenu(const TVisualToolComponent& component) {
  return component.SlotType == stMainMenu || component.SlotType == stPopupMenu;
}

// Texts the component leaves empty come from the action's or property's
// texts; a property without a caption shows its name.
void FillMissingTexts(TToolInfo& info, int32_t id, TTextCatagory category) {
  // The order must follow the text elements counted up from kCaptionElement: index 0 asks for the
  // caption and index 3 for kCaptionElement + 3, which fills FullCmdDesc.
  std::string* texts[] = {&info.Caption, &info.Hint, &info.FullHint, &info.FullCmdDesc};
  for (int32_t i = 0; i < 4; ++i)
    if (texts[i]->empty()) *texts[i] = GetCategoryText(id, category, kCaptionElement + i);
  // Comes after the loop, so the name is used only when neither the component nor the property's
  // caption text gave anything.
  if (info.Caption.empty() && category == tcProperty) info.Caption = GetCategoryText(id, category, kNameElement);
}

TToolInfo InfoOf(const TBaseToolComponent& component, IToolRecordSink& sink) {
  TToolInfo info;
  info.ToolID = component.Tool_ID;
  info.ParentID = component.ParentTID;
  info.ContextID = component.ContextID;
  info.PosNo = component.PosNo;
  info.GroupNo = component.GroupNo;
  // Components that are not visual keep the default icon index and texts, and their parent stays
  // as stored, even when it is 0.
  if (const auto* visual = dynamic_cast<const TVisualToolComponent*>(&component)) {
    // A parent of 0 means none was given. A flyout component then goes under kFlyoutRootToolID,
    // while custom and docker components still end with 0.
    if (info.ParentID == 0) info.ParentID = DefaultParentOfType(visual->SlotType);
    info.IconIndex = sink.RegisterIcon(visual->ToolIcon);
    info.Name = visual->ToolText.Name;
    info.Caption = visual->ToolText.Caption;
    info.Hint = visual->ToolText.Hint;
    info.FullHint = visual->ToolText.FullHint;
    info.FullCmdDesc = visual->ToolText.FullCmdDesc;
  }
  return info;
}

TThemeLook LookOf(const TAutoBtnData& component) {
  return TThemeLook{component.BtnStyle, component.IconSize, static_cast<uint8_t>(component.ThemeCtrlOptions),
                    component.AlignmentValue};
}

// A menu section, menu item, on-screen item or button, by the slot.
void BuildAutoComponent(IToolRecordSink& sink, const TAutoBtnData& component, const TToolInfo& info,
                        int32_t propertyID, int32_t ownerID, TAutoActionType actionKind, int32_t value,
                        bool mayBeSection) {
  const int32_t slotID = SlotOf(component);
  // Tested before the item case, because a section also lies in a menu and would otherwise become
  // a menu item.
  if (InMenu(component) && mayBeSection) {
    TMenuSectionInfo section;
    // Assigns only the TToolInfo base part, so the fields added by the derived record keep their
    // defaults until they are set below.
    static_cast<TToolInfo&>(section) = info;
    section.SlotID = slotID;
    section.IsMainMenu = component.SlotType == stMainMenu;
    sink.CreateMenuSection(section);
    return;
  }
  // The on-screen slot yields an item record whatever the slot type, so a tool bar component with
  // SlotNo equal to kOnScreenSlot becomes an item with IsMainMenu false.
  if (InMenu(component) || slotID == kOnScreenSlot) {
    TMenuItemInfo item;
    static_cast<TToolInfo&>(item) = info;
    item.PropertyID = propertyID;
    item.OwnerID = ownerID;
    item.ActionKind = actionKind;
    item.Value = value;
    item.IsMainMenu = component.SlotType == stMainMenu;
    item.SlotID = slotID;
    sink.CreateMenuItem(item);
    return;
  }
  TBtnCtrlInfo button;
  static_cast<TToolInfo&>(button) = info;
  button.PropertyID = propertyID;
  button.OwnerID = ownerID;
  button.ActionKind = actionKind;
  button.Value = value;
  button.SlotID = slotID;
  button.Look = LookOf(component);
  sink.CreateButton(button);
}

}  // namespace

void BuildComponent(const TBaseToolComponent& component, IToolRecordSink& sink) {
  if (component.Tag == 1) return;
  TToolInfo info = InfoOf(component, sink);
  if (const auto* action = dynamic_cast<const TActionBtnData*>(&component)) {
    FillMissingTexts(info, action->ActionID, tcAction);
    // An action id of 0 marks a possible section: in a popup menu it makes a menu section, but in
    // a tool bar it still makes a button.
    BuildAutoComponent(sink, *action, info, action->ActionID, action->OwnerID, aaExecute, 0, action->ActionID == 0);
  } else if (const auto* toggle = dynamic_cast<const TToggleBtnData*>(&component)) {
    FillMissingTexts(info, toggle->PropertyID, tcProperty);
    // Reversed changes only the action kind; the value passed is 0 for both kinds of toggle.
    BuildAutoComponent(sink, *toggle, info, toggle->PropertyID, toggle->OwnerID, toggle->Reversed ? aaToggleNot : aaToggle,
                       0, false);
  } else if (const auto* group = dynamic_cast<const TGroupBtnData*>(&component)) {
    FillMissingTexts(info, group->PropertyID, tcProperty);
    // Here the value matters: DefValue travels with aaSetValue as the value belonging to this
    // button of the group.
    BuildAutoComponent(sink, *group, info, group->PropertyID, group->OwnerID, aaSetValue, group->DefValue, false);
  } else if (const auto* dropDown = dynamic_cast<const TDropDownBtnData*>(&component)) {
    // No texts are filled in for this kind, so the record carries only those stored in the
    // component.
    TFlyoutBtnInfo button;
    static_cast<TToolInfo&>(button) = info;
    button.SlotID = SlotOf(*dropDown);
    button.Look = LookOf(*dropDown);
    button.ChildID = dropDown->ChildID;
    button.LevelNo = dropDown->LevelNo;
    button.DefClick = dropDown->DefClick;
    button.IsExternal = dropDown->IsExternal;
    sink.CreateFlyoutBtn(button);
  } else if (const auto* edit = dynamic_cast<const TEditCtrlData*>(&component)) {
    FillMissingTexts(info, edit->PropertyID, tcProperty);
    TEditCtrlInfo control;
    static_cast<TToolInfo&>(control) = info;
    control.PropertyID = edit->PropertyID;
    control.OwnerID = edit->OwnerID;
    control.SlotID = SlotOf(*edit);
    // Built by hand rather than by LookOf, since the style comes from EditStyle instead of
    // BtnStyle.
    control.Look = TThemeLook{edit->EditStyle, edit->IconSize, static_cast<uint8_t>(edit->ThemeCtrlOptions),
                              edit->AlignmentValue};
    control.DefWidth = edit->DefWidth;
    control.CustomEditorID = edit->CustomEditorID;
    control.CustomContentID = edit->CustomContentID;
    sink.CreateEditCtrl(control);
  } else if (const auto* panel = dynamic_cast<const TFlyoutPanelData*>(&component)) {
    TFlyoutPanelInfo record;
    static_cast<TToolInfo&>(record) = info;
    // Takes the stored parent as it is, whereas ParentID in the base part may already have been
    // replaced by the slot type's default.
    record.ParentTID = panel->ParentTID;
    record.ParentCID = panel->ParentCID;
    record.FlyoutLevel = panel->FlyoutLevel;
    record.Vertical = panel->Vertical;
    record.RowCount = panel->RowCount;
    record.BtnStyle = panel->BtnStyle;
    record.EditStyle = panel->EditStyle;
    record.IconSize = panel->IconSize;
    sink.CreateFlyoutPanel(record);
  } else if (const auto* generic = dynamic_cast<const TGenericToolComponent*>(&component)) {
    TGenericToolInfo record;
    static_cast<TToolInfo&>(record) = info;
    record.SlotID = SlotOf(*generic);
    record.ControlFactoryID = generic->ContFacID;
    record.FacType = generic->FacType;
    sink.CreateGenericTool(record);
  } else if (dynamic_cast<const TVisualToolComponent*>(&component)) {
    sink.RegisterTexts(info);
  } else {
    AssertionFailure("Unknown toolcomponent", __FILE__, __LINE__);
  }
}

void BuildFromStore(const TToolComponentStore& store, IToolRecordSink& sink) {
  const auto& components = store.Components();
  sink.Progress(0, 100, "Loading Tools.. " + store.Name);
  const int32_t count = static_cast<int32_t>(components.size());
  for (int32_t i = 0; i < count; ++i) {
    // Dividing by count + 1 keeps the figure below 100: three components report 0, 25 and 50.
    sink.Progress(1, i * 100 / (count + 1), {});
    // Entries that are not tool components, and null entries, give null here and are passed over
    // without a report.
    const auto* component = dynamic_cast<const TBaseToolComponent*>(components[i].get());
    if (!component) continue;
    try {
      BuildComponent(*component, sink);
    } catch (const EAssertionFailed& failure) {
      sink.ComponentFailed(component->Tool_ID, failure.Message());
    }
  }
}

}  // namespace zn
