/*
 * Declares how the tool components map to their stored properties, and how a store takes in its
 * components. ReadProperty runs the virtual PublishFields walk of the concrete class once for each
 * stored property; the same walk writes the component back. A derived class walks its base first,
 * so base fields come first in the output. Property items route their generic settings through
 * setters that also update PropData. ToolComponentFactory makes the empty components by class
 * name, and ReadChild then gives them to their store.
 */
#include "framework/gui_def/tool_components.h"

#include "controls/core/icon_resources.h"
#include "foundation/read_error.h"

namespace zn {

// In these name tables the position is the meaning: an entry's index is the enumeration's ordinal,
// so the order must follow the enumeration. Reordering one would make existing stores read as
// other values.
const std::array<std::string_view, 6> kSlotTypeNames = {"stCustom",    "stFlyout",    "stToolBar",
                                                        "stMainMenu",  "stPopupMenu", "stDocker"};
const std::array<std::string_view, 7> kFacToolTypeNames = {"ftNone", "ftGeneric",  "ftCompound", "ftHidden",
                                                           "ftDlg",  "ftPropInsp", "ftObjInsp"};
const std::array<std::string_view, 6> kHotButtonStyleNames = {"hbsLeftTextAndIcon", "hbsLeftTextOnly",
                                                              "hbsCntrTextAndIcon", "hbsCntrTextOnly",
                                                              "hbsCentrIconOnly",   "hbsIconAboveText"};
const std::array<std::string_view, 7> kEditCtrlStyleNames = {"ecsEditOnly",        "ecsIcon",      "ecsText",
                                                             "ecsLeftText",        "ecsLeftTextAndIcon",
                                                             "ecsTextAbove",       "ecsIconAndTextAbove"};
// Here and in kGenericPropAttNames the index is a bit number, so tcoNoCheckDraw stands for the
// value 2.
const std::array<std::string_view, 2> kThemeCtrlOptionNames = {"tcoDoubleRow", "tcoNoCheckDraw"};
const std::array<std::string_view, 19> kGenericPropEditorNames = {
    "gpeCustom",    "gpeString", "gpeInteger",  "gpeIntSpin",    "gpeIntSlide", "gpeIntSS",     "gpeFloat",
    "gpeFloatSpin", "gpeFloatSlide", "gpeFloatSS", "gpeSize",    "gpeSizeSpin", "gpeSizeSlide", "gpeSizeSS",
    "gpeBoolean",   "gpeList",   "gpeDynList",  "gpeBtnEdit",    "gpeStringBtn"};
const std::array<std::string_view, 7> kGenericPropFormatterNames = {"gpfCustom", "gpfString",  "gpfSize",
                                                                    "gpfInteger", "gpfFloat",  "gpfOrdList",
                                                                    "gpfBoolean"};
const std::array<std::string_view, 5> kGenericPropAttNames = {"gpaAdvanced", "gpaMaster", "gpaNoEditor", "gpaNoSave",
                                                              "gpaHidden"};
const std::array<std::string_view, 7> kTextCatagoryNames = {"tcNone",       "tcGeneral",  "tcTool",  "tcControl",
                                                            "tcVirtualCmd", "tcProperty", "tcAction"};

namespace {

// Editor ids by TGenericPropEditor ordinal (0: keep the stored id).
constexpr std::array<int32_t, 19> kGenericEditorIDs = {0,   100, 200, 201, 202, 203, 300, 301, 302, 303,
                                                       400, 401, 402, 403, 500, 600, 700, 701, 101};
// Formatter ids by TGenericPropFormatter ordinal (0: keep the stored id).
constexpr std::array<int32_t, 7> kGenericFormatterIDs = {0, 10, 11, 12, 13, 14, 15};

// The pictures of an icon in their streaming order, by TIconState.
constexpr std::array<std::pair<std::string_view, TIconState>, kIconStateCount> kIconPictures = {{
    {"Pic", isNormal},
    {"Pic_On", isOn},
    {"Pic_Hot", isHot},
    {"Pic_OnHot", isOnHot},
    {"Pic_Gray", isGray},
}};

}  // namespace

// The ordinal indexes the table: gpeIntSpin is 3 and gives 201. An ordinal past the end gives 0,
// which SetGenericEditor treats as "keep the stored id".
int32_t GenericEditorID(TGenericPropEditor editor) {
  return editor < kGenericEditorIDs.size() ? kGenericEditorIDs[editor] : 0;
}

// Works like GenericEditorID: gpfSize is 2 and gives 11.
int32_t GenericFormatterID(TGenericPropFormatter formatter) {
  return formatter < kGenericFormatterIDs.size() ? kGenericFormatterIDs[formatter] : 0;
}

// The fields are references into the wrapped TToolText, so a read lands there directly and the
// wrapper can be a short-lived local.
void TToolTextFields::PublishFields(TFieldVisitor& visitor) {
  visitor.String("Name", text_.Name);
  visitor.String("Caption", text_.Caption);
  visitor.String("Hint", text_.Hint);
  visitor.String("FullHint", text_.FullHint);
  visitor.String("FullCmdDesc", text_.FullCmdDesc);
}

// The pointers lead into Text and hold only while it lives. Callers number the texts by position,
// so the order here decides which dictionary element each one becomes.
std::array<const std::string*, 5> ToolTextElements(const TToolText& text) {
  return {&text.Name, &text.Caption, &text.Hint, &text.FullHint, &text.FullCmdDesc};
}

// A size alone makes the icon non-empty, even when no picture is named.
bool TToolIconNames::Empty() const {
  for (const std::string& name : Names)
    if (!name.empty()) return false;
  return Size == 0;
}

void TToolIconNames::PublishFields(TFieldVisitor& visitor) {
  visitor.Integer("Size", Size);
  // Names is indexed by state, not by table position, so the table's order sets only the order of
  // writing.
  for (const auto& [name, state] : kIconPictures) visitor.String(name, Names[size_t(state)]);
}

// False means that the concrete class publishes no property of that name; a bad value throws
// instead.
bool TToolStoreComponent::ReadProperty(const TComponentProperty& property) { return ReadPublished(*this, property); }

void TToolStoreComponent::PublishFields(TFieldVisitor& visitor) { visitor.Integer("Tag", Tag); }

// The generic editor and formatter are left as they are; only the attribute bits are taken over
// from the new data.
void TPropItem::SetPropData(const TPropStoreData& data) {
  propData_ = data;
  genericAtts_ = static_cast<TGenericPropAtt>(data.Attributes & kGenericPropAttributesMask);
}

// Bits outside the mask are dropped from Atts and preserved in Attributes. With Attributes 0x43
// and Atts 0x04, the upper part 0x40 stays and the result is 0x44.
void TPropItem::SetGenericAtts(TGenericPropAtt atts) {
  genericAtts_ = atts & kGenericPropAttributesMask;
  propData_.Attributes = (propData_.Attributes & ~kGenericPropAttributesMask) | static_cast<int32_t>(genericAtts_);
}

// The choice is remembered even when the id is 0 and EditorID stays. gpeIntSpin sets EditorID to
// 201.
void TPropItem::SetGenericEditor(TGenericPropEditor editor) {
  genericEditor_ = editor;
  if (const int32_t id = GenericEditorID(editor)) propData_.EditorID = id;
}

void TPropItem::SetGenericFormatter(TGenericPropFormatter formatter) {
  genericFormatter_ = formatter;
  if (const int32_t id = GenericFormatterID(formatter)) propData_.FormatID = id;
}

void TPropItem::PublishFields(TFieldVisitor& visitor) {
  TToolStoreComponent::PublishFields(visitor);
  // Each generic setting goes through its setter, which keeps PropData in
  // step, whichever way the walk runs.
  TPropStoreData data = propData_;
  // The visitor works on a copy, so a change can be detected and passed through SetPropData. When
  // writing, the copy stays equal and no setter runs.
  visitor.PropStore("PropData", data);
  if (!(data == propData_)) SetPropData(data);
  TToolTextFields textData(TextData);
  visitor.Object("TextData", textData);
  // Must be copied after SetPropData has had its turn. A copy taken earlier would differ from the
  // updated genericAtts_, and the comparison below would put the old bits back.
  TGenericPropAtt atts = genericAtts_;
  visitor.SetOf("GenericAtts", atts, kGenericPropAttNames);
  if (atts != genericAtts_) SetGenericAtts(atts);
  // Published after PropData, so a store written in this order reads EditorID first and then lets
  // a generic editor other than gpeCustom replace it.
  TGenericPropEditor editor = genericEditor_;
  visitor.Enum("GenericEditor", editor, kGenericPropEditorNames);
  if (editor != genericEditor_) SetGenericEditor(editor);
  TGenericPropFormatter formatter = genericFormatter_;
  visitor.Enum("GenericFormatter", formatter, kGenericPropFormatterNames);
  if (formatter != genericFormatter_) SetGenericFormatter(formatter);
  visitor.String("ItemText", ItemText);
  visitor.String("FormatMsk", FormatMsk);
}

void TActionText::PublishFields(TFieldVisitor& visitor) {
  TToolStoreComponent::PublishFields(visitor);
  visitor.Integer("ActionID", ActionID);
  TToolTextFields textData(TextData);
  visitor.Object("TextData", textData);
  // The default given here must equal the member's initial value, because a field at its default
  // is not written. tcAction is therefore left out, while tcNone is written although its ordinal
  // is 0.
  visitor.Enum("Catagory", Catagory, kTextCatagoryNames, tcAction);
}

void TBaseToolComponent::PublishFields(TFieldVisitor& visitor) {
  TToolStoreComponent::PublishFields(visitor);
  // A Tool_ID of 0 is still written, whereas a ContextID of 0 is omitted and comes back from the
  // member's initial value.
  visitor.Integer("Tool_ID", Tool_ID, 0, true);
  visitor.Integer("ParentTID", ParentTID, 0, true);
  visitor.Integer("ContextID", ContextID);
  visitor.Integer("PosNo", PosNo);
  visitor.Integer("GroupNo", GroupNo);
}

// Reading a component fills in only the names, so this has to be called afterwards to get
// pictures. States with an empty name, or whose icon loads as a null image, are not passed to
// FillPicture.
void TVisualToolComponent::ResolveToolIcon(const IIconResources& icons) {
  for (const auto& [name, state] : kIconPictures) {
    const std::string& iconName = ToolIconNames.Names[size_t(state)];
    if (iconName.empty()) continue;
    const QImage image = icons.LoadIcon(iconName, ToolIconNames.Size);
    if (!image.isNull()) ToolIcon.FillPicture(state, TIconPicture::FromIcon(image));
  }
  // The size is set even when no picture was loaded.
  ToolIcon.SetSize(ToolIconNames.Size);
}

void TVisualToolComponent::PublishFields(TFieldVisitor& visitor) {
  TBaseToolComponent::PublishFields(visitor);
  TToolTextFields toolText(ToolText);
  visitor.Object("ToolText", toolText);
  // Stored under ToolIcon, yet it is the names that are published; the loaded pictures in the
  // ToolIcon member never reach a store.
  visitor.Object("ToolIcon", ToolIconNames);
  visitor.Enum("SlotType", SlotType, kSlotTypeNames);
  visitor.Integer("SlotNo", SlotNo);
}

void TGenericToolComponent::PublishFields(TFieldVisitor& visitor) {
  TVisualToolComponent::PublishFields(visitor);
  visitor.Enum("FacType", FacType, kFacToolTypeNames);
  visitor.Integer("ContFacID", ContFacID);
  visitor.Integer("DefWidth", DefWidth);
  visitor.Integer("DefHeight", DefHeight);
  visitor.String("ToolClass", ToolClass);
}

// The action, toggle, group and drop-down buttons start their walks here, so a field added here is
// published by those classes too.
void TAutoBtnData::PublishFields(TFieldVisitor& visitor) {
  TVisualToolComponent::PublishFields(visitor);
  visitor.Enum("BtnStyle", BtnStyle, kHotButtonStyleNames);
  visitor.Integer("IconSize", IconSize);
  visitor.Integer("AlignmentValue", AlignmentValue);
  visitor.SetOf("ThemeCtrlOptions", ThemeCtrlOptions, kThemeCtrlOptionNames);
}

void TActionBtnData::PublishFields(TFieldVisitor& visitor) {
  TAutoBtnData::PublishFields(visitor);
  visitor.Integer("ActionID", ActionID);
  visitor.Integer("OwnerID", OwnerID);
}

void TToggleBtnData::PublishFields(TFieldVisitor& visitor) {
  TAutoBtnData::PublishFields(visitor);
  visitor.Integer("PropertyID", PropertyID);
  visitor.Integer("OwnerID", OwnerID);
  visitor.Boolean("Reversed", Reversed);
}

void TGroupBtnData::PublishFields(TFieldVisitor& visitor) {
  TAutoBtnData::PublishFields(visitor);
  visitor.Integer("PropertyID", PropertyID);
  visitor.Integer("OwnerID", OwnerID);
  visitor.Integer("DefValue", DefValue);
}

void TDropDownBtnData::PublishFields(TFieldVisitor& visitor) {
  TAutoBtnData::PublishFields(visitor);
  visitor.Integer("ChildID", ChildID);
  visitor.Integer("LevelNo", LevelNo);
  visitor.Boolean("DefClick", DefClick);
  visitor.Boolean("IsExternal", IsExternal);
}

// Derives from the visual tool rather than the button, so the icon size, theme options and
// alignment are published here again.
void TEditCtrlData::PublishFields(TFieldVisitor& visitor) {
  TVisualToolComponent::PublishFields(visitor);
  visitor.Integer("PropertyID", PropertyID);
  visitor.Integer("OwnerID", OwnerID);
  visitor.Enum("EditStyle", EditStyle, kEditCtrlStyleNames);
  visitor.Integer("IconSize", IconSize);
  visitor.SetOf("ThemeCtrlOptions", ThemeCtrlOptions, kThemeCtrlOptionNames);
  visitor.Integer("AlignmentValue", AlignmentValue);
  visitor.Integer("DefWidth", DefWidth);
  visitor.Integer("CustomEditorID", CustomEditorID);
  visitor.Integer("CustomContentID", CustomContentID);
}

// Built on the base tool without a face: a ToolText or SlotType property is unknown to it and
// ReadPublished returns false.
void TFlyoutPanelData::PublishFields(TFieldVisitor& visitor) {
  TBaseToolComponent::PublishFields(visitor);
  visitor.Integer("ParentCID", ParentCID);
  visitor.Integer("FlyoutLevel", FlyoutLevel);
  visitor.Integer("RowCount", RowCount);
  visitor.Boolean("Vertical", Vertical);
  visitor.Enum("BtnStyle", BtnStyle, kHotButtonStyleNames);
  visitor.Enum("EditStyle", EditStyle, kEditCtrlStyleNames);
  visitor.Integer("IconSize", IconSize);
}

// Takes ownership and keeps call order. The duplicate name check of ReadChild is not made here.
void TToolComponentStore::Add(std::unique_ptr<TToolStoreComponent> component) {
  components_.push_back(std::move(component));
}

// A store nested in a store is refused like a foreign class. Child is held by value, so a refused
// component is destroyed on return. Unnamed components are exempt from the name check, and any
// number of them may be held.
bool TToolComponentStore::ReadChild(std::unique_ptr<TComponent> child) {
  auto* component = dynamic_cast<TToolStoreComponent*>(child.get());
  if (!component || dynamic_cast<TToolComponentStore*>(component)) return false;
  // Components are found by name, as in the class library, so a name names
  // one component only.
  if (!component->Name.empty())
    for (const auto& existing : components_)
      if (existing->Name == component->Name)
        throw EReadError("A component named " + component->Name + " already exists");
  child.release();
  components_.emplace_back(component);
  return true;
}

// Covers the store's own properties only; its components are not part of the walk and have to be
// written through Components().
void TToolComponentStore::PublishFields(TFieldVisitor& visitor) {
  TToolStoreComponent::PublishFields(visitor);
  visitor.Boolean("OldCreateOrder", OldCreateOrder);
  visitor.MethodName("OnCreate", OnCreate);
  visitor.MethodName("OnDestroy", OnDestroy);
  visitor.String("ContentName", ContentName);
}

namespace {

// T needs a default constructor and its own kClassName. A class derived from TAutoBtnData without
// one would inherit that name and register under it.
template <class T>
void RegisterClass(TComponentFactory& factory) {
  factory.Register(std::string(T::kClassName), [] { return std::make_unique<T>(); });
}

// Lists the concrete classes only; the abstract bases have no ClassName and cannot be made. A new
// component class must be added here before a store can name it.
TComponentFactory MakeToolComponentFactory() {
  TComponentFactory factory;
  RegisterClass<TToolComponentStore>(factory);
  RegisterClass<TAutoBtnData>(factory);
  RegisterClass<TToggleBtnData>(factory);
  RegisterClass<TActionBtnData>(factory);
  RegisterClass<TGroupBtnData>(factory);
  RegisterClass<TFlyoutPanelData>(factory);
  RegisterClass<TEditCtrlData>(factory);
  RegisterClass<TDropDownBtnData>(factory);
  RegisterClass<TGenericToolComponent>(factory);
  RegisterClass<TPropItem>(factory);
  RegisterClass<TActionText>(factory);
  return factory;
}

}  // namespace

const TComponentFactory& ToolComponentFactory() {
  // Built on the first call and shared from then on; C++ runs the initialiser once even when
  // several threads arrive together.
  static const TComponentFactory factory = MakeToolComponentFactory();
  return factory;
}

}  // namespace zn
