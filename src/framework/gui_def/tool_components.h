#pragma once
// The tool components: what a tool component store holds. Each describes
// one tool (a menu entry, a button, an edit control, a fly-out panel), the
// texts of an action, or a property with its texts and editing rules. The
// tool builder turns them into tools; the GUI definition loader hands the
// texts and properties to the UI text dictionary and the property registry.
//
// Components are plain data read from the component streaming formats
// (tool_store_io.h); every published property is declared once, in
// PublishFields, for both reading and writing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/core/multi_state_icon.h"
#include "foundation/commands/property.h"
#include "foundation/commands/tool_ctrl.h"
#include "foundation/component_text.h"
#include "foundation/text/translator_interface.h"
#include "framework/properties/prop_constants.h"
#include "framework/gui_def/published_fields.h"

namespace zn {

class IIconResources;

// The enumerations the stores share with the property registry and the
// tool controls (TGenericPropEditor, TGenericPropFormatter, TFacToolType,
// THotButtonStyle, TEditCtrlStyle, and the bits of TGenericPropAtt and
// TThemeCtrlOption) live in prop_constants.h; sets are bit masks whose
// element n is bit n.
enum TSlotType : uint8_t { stCustom, stFlyout, stToolBar, stMainMenu, stPopupMenu, stDocker };

// The identifiers of each enumeration, by ordinal, as stores name them.
extern const std::array<std::string_view, 6> kSlotTypeNames;
extern const std::array<std::string_view, 7> kFacToolTypeNames;
extern const std::array<std::string_view, 6> kHotButtonStyleNames;
extern const std::array<std::string_view, 7> kEditCtrlStyleNames;
extern const std::array<std::string_view, 2> kThemeCtrlOptionNames;
extern const std::array<std::string_view, 19> kGenericPropEditorNames;
extern const std::array<std::string_view, 7> kGenericPropFormatterNames;
extern const std::array<std::string_view, 5> kGenericPropAttNames;
extern const std::array<std::string_view, 7> kTextCatagoryNames;

// The editor id a generic editor stands for; 0 for gpeCustom (keeps the id).
int32_t GenericEditorID(TGenericPropEditor editor);

// The five texts of a tool, an action or a property (TToolText, UI text
// elements 1-5) as a store publishes them: Name, Caption, Hint, FullHint,
// FullCmdDesc.
class TToolTextFields final : public TPublished {
 public:
  explicit TToolTextFields(TToolText& text) : text_(text) {}
  void PublishFields(TFieldVisitor& visitor) override;

 private:
  TToolText& text_;
};

// The texts in element order 1 Name .. 5 FullCmdDesc.
std::array<const std::string*, 5> ToolTextElements(const TToolText& text);

// The icon a visual tool shows: its size and the named icons (data/icons)
// of its five pictures, indexed by TIconState. Stores name the pictures
// ToolIcon.Pic, .Pic_Hot, .Pic_On, .Pic_OnHot and .Pic_Gray.
class TToolIconNames final : public TPublished {
 public:
  int32_t Size = 0;
  std::array<std::string, kIconStateCount> Names;

  bool Empty() const;
  void PublishFields(TFieldVisitor& visitor) override;
};

// Every stored component: the class library's Name and Tag, and the
// published properties of its class.
class TToolStoreComponent : public TComponent, public TPublished {
 public:
  int32_t Tag = 0;
  // The store's class name of this component ("TActionBtnData", ...).
  virtual std::string_view ClassName() const = 0;
  bool ReadProperty(const TComponentProperty& property) override;
  void PublishFields(TFieldVisitor& visitor) override;
};

class TPropItem final : public TToolStoreComponent {
 public:
  static constexpr std::string_view kClassName = "TPropItem";
  std::string_view ClassName() const override { return kClassName; }

  const TPropStoreData& PropData() const { return propData_; }
  // Copies Data; GenericAtts follows the low five bits of its Attributes.
  void SetPropData(const TPropStoreData& data);
  TToolText TextData;
  uint32_t GenericAtts() const { return genericAtts_; }
  // Also becomes the low five bits of PropData.Attributes.
  void SetGenericAtts(uint32_t atts);
  TGenericPropEditor GenericEditor() const { return genericEditor_; }
  // Sets PropData.EditorID to the editor's id (gpeCustom keeps it).
  void SetGenericEditor(TGenericPropEditor editor);
  TGenericPropFormatter GenericFormatter() const { return genericFormatter_; }
  // Sets PropData.FormatID to the formatter's id (gpfCustom keeps it).
  void SetGenericFormatter(TGenericPropFormatter formatter);
  std::string ItemText;
  std::string FormatMsk;

  void PublishFields(TFieldVisitor& visitor) override;

 private:
  TPropStoreData propData_;
  uint32_t genericAtts_ = 0;
  TGenericPropEditor genericEditor_ = gpeCustom;
  TGenericPropFormatter genericFormatter_ = gpfCustom;
};

class TActionText final : public TToolStoreComponent {
 public:
  static constexpr std::string_view kClassName = "TActionText";
  std::string_view ClassName() const override { return kClassName; }

  int32_t ActionID = 0;
  TToolText TextData;
  TTextCatagory Catagory = tcAction;

  void PublishFields(TFieldVisitor& visitor) override;
};

// A tool of the tool tree: its id, its parent, its availability item and
// its place among its siblings.
class TBaseToolComponent : public TToolStoreComponent {
 public:
  int32_t Tool_ID = 0;
  int32_t ParentTID = 0;
  int32_t ContextID = 0;
  int32_t PosNo = 0;
  int32_t GroupNo = 0;

  void PublishFields(TFieldVisitor& visitor) override;
};

// A tool with a face: texts, icon and the slot it is placed in.
class TVisualToolComponent : public TBaseToolComponent {
 public:
  TToolText ToolText;
  // The icon's names as stored; ToolIcon holds the pictures once
  // ResolveToolIcon has loaded them.
  TToolIconNames ToolIconNames;
  TMultiStateIcon ToolIcon;
  TSlotType SlotType = stCustom;
  int32_t SlotNo = 0;

  // Loads the named pictures at the icon's size from Icons; a missing icon
  // leaves its picture empty.
  void ResolveToolIcon(const IIconResources& icons);
  void PublishFields(TFieldVisitor& visitor) override;
};

class TGenericToolComponent final : public TVisualToolComponent {
 public:
  static constexpr std::string_view kClassName = "TGenericToolComponent";
  std::string_view ClassName() const override { return kClassName; }

  TFacToolType FacType = ftNone;
  int32_t ContFacID = 0;
  int32_t DefWidth = 0;
  int32_t DefHeight = 0;
  std::string ToolClass;

  void PublishFields(TFieldVisitor& visitor) override;
};

// A button that runs its command itself (an auto tool).
class TAutoBtnData : public TVisualToolComponent {
 public:
  static constexpr std::string_view kClassName = "TAutoBtnData";
  std::string_view ClassName() const override { return kClassName; }

  THotButtonStyle BtnStyle = hbsLeftTextAndIcon;
  int32_t IconSize = 0;
  int32_t AlignmentValue = 0;
  uint32_t ThemeCtrlOptions = 0;  // TThemeCtrlOption bits

  void PublishFields(TFieldVisitor& visitor) override;
};

class TActionBtnData final : public TAutoBtnData {
 public:
  static constexpr std::string_view kClassName = "TActionBtnData";
  std::string_view ClassName() const override { return kClassName; }

  int32_t ActionID = 0;
  int32_t OwnerID = 0;

  void PublishFields(TFieldVisitor& visitor) override;
};

class TToggleBtnData final : public TAutoBtnData {
 public:
  static constexpr std::string_view kClassName = "TToggleBtnData";
  std::string_view ClassName() const override { return kClassName; }

  int32_t PropertyID = 0;
  int32_t OwnerID = 0;
  bool Reversed = false;

  void PublishFields(TFieldVisitor& visitor) override;
};

class TGroupBtnData final : public TAutoBtnData {
 public:
  static constexpr std::string_view kClassName = "TGroupBtnData";
  std::string_view ClassName() const override { return kClassName; }

  int32_t PropertyID = 0;
  int32_t OwnerID = 0;
  int32_t DefValue = 0;

  void PublishFields(TFieldVisitor& visitor) override;
};

class TDropDownBtnData final : public TAutoBtnData {
 public:
  static constexpr std::string_view kClassName = "TDropDownBtnData";
  std::string_view ClassName() const override { return kClassName; }

  int32_t ChildID = 0;
  int32_t LevelNo = 0;
  bool DefClick = false;
  bool IsExternal = false;

  void PublishFields(TFieldVisitor& visitor) override;
};

class TEditCtrlData final : public TVisualToolComponent {
 public:
  static constexpr std::string_view kClassName = "TEditCtrlData";
  std::string_view ClassName() const override { return kClassName; }

  int32_t PropertyID = 0;
  int32_t OwnerID = 0;
  TEditCtrlStyle EditStyle = ecsEditOnly;
  int32_t IconSize = 0;
  uint32_t ThemeCtrlOptions = 0;  // TThemeCtrlOption bits
  int32_t AlignmentValue = 0;
  int32_t DefWidth = 0;
  int32_t CustomEditorID = 0;
  int32_t CustomContentID = 0;

  void PublishFields(TFieldVisitor& visitor) override;
};

class TFlyoutPanelData final : public TBaseToolComponent {
 public:
  static constexpr std::string_view kClassName = "TFlyoutPanelData";
  std::string_view ClassName() const override { return kClassName; }

  int32_t ParentCID = 0;
  int32_t FlyoutLevel = 0;
  int32_t RowCount = 0;
  bool Vertical = false;
  THotButtonStyle BtnStyle = hbsLeftTextAndIcon;
  TEditCtrlStyle EditStyle = ecsEditOnly;
  int32_t IconSize = 0;

  void PublishFields(TFieldVisitor& visitor) override;
};

// The data module of one store: its components in store order.
class TToolComponentStore final : public TToolStoreComponent {
 public:
  static constexpr std::string_view kClassName = "TToolComponentStore";
  std::string_view ClassName() const override { return kClassName; }

  // The class library's data-module properties, kept so a store writes
  // back as it was read; no event handler is ever called.
  bool OldCreateOrder = false;
  std::string OnCreate;
  std::string OnDestroy;
  std::string ContentName;

  const std::vector<std::unique_ptr<TToolStoreComponent>>& Components() const { return components_; }
  void Add(std::unique_ptr<TToolStoreComponent> component);

  // Takes a nested tool component; false for anything else.
  bool ReadChild(std::unique_ptr<TComponent> child) override;
  void PublishFields(TFieldVisitor& visitor) override;

 private:
  std::vector<std::unique_ptr<TToolStoreComponent>> components_;
};

// The classes a store may name, each made empty.
const TComponentFactory& ToolComponentFactory();

}  // namespace zn
