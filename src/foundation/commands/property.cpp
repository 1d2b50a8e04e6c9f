/*
 * Moves property descriptions between their stored form, name and value pairs, and the live
 * TProperty objects built from them. Four tables pair each published name with a TPropStoreData
 * member, and both directions run off them: ReadProperty looks a name up and converts its value,
 * while WriteProperties emits the fields that differ from a default-constructed record. A
 * TProperty is then filled from such a record by Init, with caption, items and hint either looked
 * up by ID or passed in. A value of the wrong kind or range raises EReadError, whereas an unknown
 * name is merely reported as false.
 */
#include "foundation/commands/property.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <variant>

#include "foundation/data/data_values.h"
#include "foundation/text/property_text.h"
#include "foundation/read_error.h"
#include "foundation/text/translator_interface.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

// Accepts only the integer alternative, so a real such as 3.0 is refused, and the range is checked
// before narrowing so that 2147483648 raises an error instead of wrapping.
int32_t IntegerValue(const TComponentValue& value) {
  const auto* number = std::get_if<int64_t>(&value.Value);
  if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
    InvalidValue();
  return static_cast<int32_t>(*number);
}

// Whole numbers are accepted too, since a stored 5 is a valid value for a float field.
float SingleValue(const TComponentValue& value) {
  double number;
  if (const auto* integer = std::get_if<int64_t>(&value.Value))
    number = static_cast<double>(*integer);
  else if (const auto* real = std::get_if<double>(&value.Value))
    number = *real;
  else
    InvalidValue();
  // Written as a negated <= so that NaN, for which every comparison is false, is refused along
  // with infinities and doubles beyond float range such as 1e39.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) InvalidValue();
  return static_cast<float>(number);
}

std::string StringValue(const TComponentValue& value) {
  const auto* text = std::get_if<std::string>(&value.Value);
  if (!text) InvalidValue();
  return *text;
}

// Indexed by the enumerator's value in both directions, so the order must match TPropertyType; a
// name out of place would silently read and write as another type.
constexpr std::array<std::string_view, ptDynPopup + 1> kPropTypeNames = {
    "ptNoValue", "ptString", "ptInteger", "ptFloat",   "ptBoolean", "ptSize",    "ptPosX",
    "ptPosY",    "ptAngle",  "ptPtSize",  "ptOrdList", "ptDynList", "ptDynPopup"};

// Only an identifier matches, not a quoted string with the same text, and case counts: ptFloat is
// found at index 3 and becomes the enumerator with value 3.
TPropertyType PropTypeValue(const TComponentValue& value) {
  if (const auto* name = std::get_if<TComponentValue::Identifier>(&value.Value)) {
    for (size_t i = 0; i < kPropTypeNames.size(); ++i)
      if (kPropTypeNames[i] == name->Name) return static_cast<TPropertyType>(i);
  }
  InvalidValue();
}

// Fields of one type by their published names; true when Name is one of them.
template <class T, size_t N, class TConvert>
bool ReadField(TPropStoreData& data, const std::array<std::pair<std::string_view, T TPropStoreData::*>, N>& fields,
               const TComponentProperty& property, TConvert convert) {
  for (const auto& [name, field] : fields) {
    if (name == property.Name) {
      // The conversion runs only for the matching name and before the assignment, so a refused
      // value leaves the field as it was.
      data.*field = convert(property.Value);
      return true;
    }
  }
  return false;
}

// A field listed in one of these tables is both read and written; the table's value type selects
// the converter, and its order is the order of output.
constexpr std::array<std::pair<std::string_view, int32_t TPropStoreData::*>, 11> kIntegerFields = {{
    {"PID", &TPropStoreData::PID},
    {"ParentID", &TPropStoreData::ParentID},
    {"HelpID", &TPropStoreData::HelpID},
    {"Attributes", &TPropStoreData::Attributes},
    {"FormatID", &TPropStoreData::FormatID},
    {"EditorID", &TPropStoreData::EditorID},
    {"ContentID", &TPropStoreData::ContentID},
    {"ActionID", &TPropStoreData::ActionID},
    {"Precision", &TPropStoreData::Precision},
    {"DefType", &TPropStoreData::DefType},
    {"PosNo", &TPropStoreData::PosNo},
}};

constexpr std::array<std::pair<std::string_view, float TPropStoreData::*>, 4> kSingleFields = {{
    {"Increment", &TPropStoreData::Increment},
    {"MinValue", &TPropStoreData::MinValue},
    {"MaxValue", &TPropStoreData::MaxValue},
    {"Scale", &TPropStoreData::Scale},
}};

constexpr std::array<std::pair<std::string_view, std::string TPropStoreData::*>, 2> kStringFields = {{
    {"ItemIcons", &TPropStoreData::ItemIcons},
    {"DefStr", &TPropStoreData::DefStr},
}};

constexpr std::array<std::pair<std::string_view, TPropertyType TPropStoreData::*>, 1> kPropTypeField = {{
    {"PropType", &TPropStoreData::PropType},
}};

// The item carries the property's own ID. A type other than these three yields null, meaning no
// default.
std::unique_ptr<TData> MakeDefaultValue(int32_t id, int32_t defType, const std::string& text) {
  switch (defType) {
    case kDefTypeInteger:
      return std::make_unique<TDataInt>(id, StrToIntDefZero(text));
    case kDefTypeFloat:
      return std::make_unique<TDataFloat>(id, StrToFloatDefZero(text));
    case kDefTypeString:
      return std::make_unique<TDataString>(id, Utf8ToUtf16(text));
    default:
      return nullptr;
  }
}

}  // namespace

// The chain stops at the first table that knows the name. Names are compared whole, so a prefix
// added by WriteProperties must be removed before the property gets here.
bool TPropStoreData::ReadProperty(const TComponentProperty& property) {
  return ReadField(*this, kIntegerFields, property, IntegerValue) ||
         ReadField(*this, kSingleFields, property, SingleValue) ||
         ReadField(*this, kStringFields, property, StringValue) ||
         ReadField(*this, kPropTypeField, property, PropTypeValue);
}

namespace {

template <class T, size_t N, class TConvert>
void WriteFields(const TPropStoreData& data, const std::array<std::pair<std::string_view, T TPropStoreData::*>, N>& fields,
                 std::vector<TComponentProperty>& out, std::string_view prefix, TConvert convert) {
  // Fields equal to these defaults are left out, so the output restores the record only when read
  // into a freshly constructed one.
  static const TPropStoreData defaults;
  for (const auto& [name, field] : fields)
    if (!(data.*field == defaults.*field))
      out.push_back({std::string(prefix) + std::string(name), convert(data.*field)});
}

}  // namespace

void TPropStoreData::WriteProperties(std::vector<TComponentProperty>& out, std::string_view prefix) const {
  // Values are widened to the alternatives the readers expect; int32_t to int64_t and float to
  // double are both exact, so they read back unchanged.
  WriteFields(*this, kIntegerFields, out, prefix, [](int32_t v) { return TComponentValue{int64_t{v}}; });
  WriteFields(*this, kSingleFields, out, prefix, [](float v) { return TComponentValue{double{v}}; });
  WriteFields(*this, kStringFields, out, prefix, [](const std::string& v) { return TComponentValue{v}; });
  WriteFields(*this, kPropTypeField, out, prefix, [](TPropertyType v) {
    // The index is not checked, so PropType must hold one of the named enumerators.
    return TComponentValue{TComponentValue::Identifier{std::string(kPropTypeNames[v])}};
  });
}

namespace {

std::string CaptionOrName(int32_t id, TTextCatagory category) {
  std::string caption = GetCategoryText(id, category, kCaptionElement);
  return caption.empty() ? GetCategoryText(id, category, kNameElement) : caption;
}

}  // namespace

// The action texts are consulted only when the property has neither caption nor name and the ID
// belongs to an action.
std::string PropertyCaption(int32_t id) {
  std::string caption = CaptionOrName(id, tcProperty);
  return caption.empty() && IsActionTextID(id) ? CaptionOrName(id, tcAction) : caption;
}

TProperty::TProperty(const TPropStoreData* source) {
  // Without a source there is no ID to look texts up by, so every member keeps its initial value.
  if (!source) return;
  const int32_t id = source->PID;
  Init(id, PropertyCaption(id), GetCategoryText(id, tcProperty, kItemsElement),
       GetCategoryText(id, tcProperty, kHintTextElement), source);
}

// Texts are taken as given, without a lookup, and the id argument is used even if the source's PID
// differs.
TProperty::TProperty(int32_t id, std::string caption, std::string_view items, std::string hint,
                     const TPropStoreData* source) {
  Init(id, std::move(caption), items, std::move(hint), source);
}

void TProperty::Init(int32_t id, std::string caption, std::string_view items, std::string hint,
                     const TPropStoreData* source) {
  ID = id;
  Caption = std::move(caption);
  Hint = std::move(hint);
  SetItems(items);
  // A null source is allowed here: the property then has its ID and texts, and the remaining
  // members stay untouched.
  if (!source) return;
  HelpID = source->HelpID;
  ParentID = source->ParentID;
  Attributes = source->Attributes;
  PropType = source->PropType;
  FormatID = source->FormatID;
  EditorID = source->EditorID;
  ContentID = source->ContentID;
  ActionID = source->ActionID;
  Increment = source->Increment;
  Precision = source->Precision;
  MinValue = source->MinValue;
  MaxValue = source->MaxValue;
  Scale = source->Scale;
  PosNo = source->PosNo;
  DefType = static_cast<uint8_t>(source->DefType);
  // The stored icons are one comma text, split here like the items. For the default below, an
  // empty DefStr with an integer type sets no default at all, not 0.
  ItemIcons = CommaTextToList(source->ItemIcons);
  // An empty text is a default of its own for a text setting ("none chosen").
  if (!source->DefStr.empty() || source->DefType == kDefTypeString)
    DefaultValue = MakeDefaultValue(id, source->DefType, source->DefStr);
}

// Takes over the item; null leaves the property without a value, and DefaultValue is not affected.
void TProperty::SetValue(std::unique_ptr<TData> value) { Value = std::move(value); }

// Replaces the whole list rather than adding to it.
void TProperty::SetItems(std::string_view text) { Items = CommaTextToList(text); }

}  // namespace zn
