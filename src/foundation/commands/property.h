#pragma once
// Property descriptions. A property is a numbered value the user edits in
// the property panels and through commands; its description tells an editor
// how to present it: type, editor, format, limits, increment, default value,
// item texts and hint.
//
// The stored form, TPropStoreData, comes from the property items of the tool
// component store; TProperty is what the editors see, with its caption, item
// texts and hint taken from the UI texts of the property (category
// tcProperty): element 2 as caption (element 1 when 2 is empty), element 6 as
// comma list of items and element 7 as hint.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/component_text.h"
#include "foundation/data/data.h"

namespace zn {

enum TPropertyType : uint8_t {
  ptNoValue,
  ptString,
  ptInteger,
  ptFloat,
  ptBoolean,
  ptSize,
  ptPosX,
  ptPosY,
  ptAngle,
  ptPtSize,
  ptOrdList,
  ptDynList,
  ptDynPopup,
};

// Kinds of a stored default value (DefType).
enum : int32_t {
  kDefTypeInteger = 0,
  kDefTypeFloat = 1,
  kDefTypeString = 2,
};

// Low five bits of Attributes: the attributes every property shares.
inline constexpr int32_t kGenericPropAttributesMask = 0x1F;

// A property description as the tool component store keeps it. Each field is
// a published property of that name; values not given keep the defaults
// below.
struct TPropStoreData {
  int32_t PID = 0;
  int32_t ParentID = 0;
  int32_t HelpID = 0;
  int32_t Attributes = 0;  // bit set; see kGenericPropAttributesMask
  TPropertyType PropType = ptNoValue;
  int32_t FormatID = 0;
  int32_t EditorID = 0;
  int32_t ContentID = 0;
  int32_t ActionID = 0;
  float Increment = 1.0f;
  int32_t Precision = 0;
  float MinValue = 0;
  float MaxValue = 0;
  float Scale = 0;
  std::string ItemIcons;  // comma text of icon names
  int32_t DefType = kDefTypeInteger;
  std::string DefStr;  // the default value as text
  int32_t PosNo = 0;

  void Assign(const TPropStoreData& source) { *this = source; }
  friend bool operator==(const TPropStoreData&, const TPropStoreData&) = default;

  // Takes one published property from a component description. False for a
  // name that is not one of the fields; EReadError "Invalid property value"
  // for a value of the wrong kind or out of the field's range.
  bool ReadProperty(const TComponentProperty& property);
  // The fields that differ from a default TPropStoreData, as published
  // properties named Prefix + field name, in the order ReadProperty lists
  // them.
  void WriteProperties(std::vector<TComponentProperty>& out, std::string_view prefix) const;
};

// The caption a user reads for property ID: its UI caption (element 2), else
// its name (element 1); an action id without property texts takes its action
// texts. Empty when the dictionary knows none.
std::string PropertyCaption(int32_t id);

class TProperty {
 public:
  // From a stored description, with the UI texts of its PID; a null Source
  // gives an empty description.
  explicit TProperty(const TPropStoreData* source);
  // Items is comma text. With a Source, its fields are copied, its item icons
  // split and its non-empty DefStr turned into DefaultValue: a TDataInt for
  // DefType 0, a TDataFloat for 1 (read as StrToFloatDefZero does), a
  // TDataString for 2, nothing for other types.
  TProperty(int32_t id, std::string caption, std::string_view items, std::string hint, const TPropStoreData* source);
  TProperty(const TProperty&) = delete;
  TProperty& operator=(const TProperty&) = delete;

  // Frees the old value and keeps Value (null drops it).
  void SetValue(std::unique_ptr<TData> value);
  // Items from comma text.
  void SetItems(std::string_view text);

  int32_t ID = 0;
  int32_t EditorID = 0;
  int32_t Attributes = 0;
  int32_t HelpID = 0;
  int32_t ParentID = 0;
  int32_t FormatID = 0;
  float MinValue = 0;
  float MaxValue = 0;
  float Scale = 0;
  std::string Hint;
  std::string Caption;
  // The value an editor currently shows.
  std::unique_ptr<TData> Value;
  std::unique_ptr<TData> DefaultValue;
  std::vector<std::string> Items;
  std::vector<std::string> ItemIcons;
  uint8_t DefType = 0;
  int32_t Precision = 0;
  int32_t ContentID = 0;
  int32_t ActionID = 0;
  float Increment = 0;
  TPropertyType PropType = ptNoValue;
  // Its group starts expanded in the property inspector.
  bool Expanded = false;
  int32_t PosNo = 0;

 private:
  void Init(int32_t id, std::string caption, std::string_view items, std::string hint, const TPropStoreData* source);
};

}  // namespace zn
