/*
 * Turns a property's value into the text of its cell, with an icon as well for list items and
 * Booleans. A value that is missing or of the wrong type gives empty text instead of an error. The
 * string and float formatters run the property's format through FormatOne, while sizes go to the
 * work space. For item values, ItemOf settles index and text together, and both FormatText and
 * Draw rely on it, so the two show the same wording.
 */
#include "framework/properties/std_formatters.h"

#include <QPainter>

#include "foundation/text/text_format.h"
#include "foundation/text/translator_interface.h"
#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"
#include "platform/locale_format.h"

namespace zn {
namespace {

// Format applied to one argument; Fallback when the format does not fit it.
std::string FormatOne(const std::string& format, TFormatArg arg, std::string fallback) {
  // A format text comes from the property definition and may not suit the argument's type;
  // catching the error here keeps one bad definition from breaking the display of the cell.
  try {
    const TFormatArg args[] = {std::move(arg)};
    return FormatText(format, args, LocaleNumberSeparators());
  } catch (const EFormatError&) {
    return fallback;
  }
}

// The item text at Index; empty past the end.
std::string ItemText(const TProperty& prop, int32_t index) {
  return index < static_cast<int32_t>(prop.Items.size()) ? prop.Items[index] : std::string();
}

}  // namespace

QImage LoadIconByName(const IIconResources* icons, const std::string& name, int32_t size) {
  if (!icons || name.empty() || size <= 0) return {};
  return icons->LoadIcon(name, size);
}

std::string TFormat_StringProp::FormatText(const TData* item, const TProperty* prop) const {
  std::u16string value;
  if (!item || !item->GetString(value)) return {};
  const std::string text = Utf16ToUtf8(value);
  const std::string& format = PropFormatText(prop);
  // Without a format the text goes through "%s" unchanged; the same text is also the fallback, so
  // a format that does not fit still shows the plain value.
  return FormatOne(format.empty() ? "%s" : format, text, text);
}

std::string TFormat_SizeProp::FormatText(const TData* item, const TProperty* prop) const {
  float value;
  if (!item || !prop || !item->GetFloat(value)) return {};
  const TWorkSpace& space = units_ ? *units_ : MillimetreWorkSpace();
  // Positions, angles and text sizes have conversions of their own in the work space; every other
  // property type is written as a length.
  switch (prop->PropType) {
    case ptPosX:
      return space.FormatPosX(kFormatAddSuffix, value);
    case ptPosY:
      return space.FormatPosY(kFormatAddSuffix, value);
    case ptAngle:
      return space.FormatAngle(kFormatAddSuffix, value);
    case ptPtSize:
      return space.FormatTextSize(kFormatAddSuffix, value);
    default:
      return space.FormatLength(kFormatAddSuffix, value);
  }
}

std::string TFormat_Float::FormatText(const TData* item, const TProperty* prop) const {
  float value;
  if (!item || !item->GetFloat(value)) return {};
  std::string fallback = Utf16ToUtf8(item->GetAsText());
  if (!prop) return FormatOne("%f", value, std::move(fallback));
  // A Scale of 0 means unscaled. For example, 0.5 with Scale 100 and the format "%.1f@" becomes
  // 50, then 50.0 with the locale's decimal separator, and last gets its percent sign.
  if (prop->Scale != 0) value *= prop->Scale;
  std::string format = PropFormatText(prop);
  // A trailing "@" stands for a percent sign after the number.
  const bool percent = format.ends_with('@');
  // The "@" must go before formatting, or it would appear in the text itself.
  if (percent) format.pop_back();
  // Precision counts only when the property has no format text: a Precision of 2 gives "%.2f".
  if (format.empty() && !percent) format = "%." + std::to_string(prop->Precision) + "f";
  std::string text = FormatOne(format, value, std::move(fallback));
  if (percent) text += '%';
  return text;
}

std::string TItemFormatter::IconName(const TProperty* prop, int32_t index) const {
  // Only the upper end is checked, as both ItemOf methods refuse negative indexes. ItemIcons may
  // be shorter than Items; the items beyond it have no icon.
  if (!prop || index >= static_cast<int32_t>(prop->ItemIcons.size())) return {};
  return prop->ItemIcons[index];
}

std::string TItemFormatter::FormatText(const TData* item, const TProperty* prop) const {
  int32_t index;
  std::string text;
  return ItemOf(item, prop, index, text) ? text : std::string();
}

void TItemFormatter::Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t /*state*/,
                          const TProperty* prop) {
  int32_t index;
  std::string text;
  if (!ItemOf(item, prop, index, text)) return;
  const std::string name = IconName(prop, index);
  const QImage icon = LoadIconByName(icons_, name, kCellIconSize);
  // No resources, no icon name and an icon that fails to load all end here as a null image, and
  // the text then takes the full width.
  if (icon.isNull()) {
    DrawPropText(canvas, rect, text, 0);
    return;
  }
  DrawPropText(canvas, rect, text, kCellIconTextIndent);
  canvas.drawImage(rect.Left, rect.Top + 1, icon);
}

bool TFormat_OrdList::ItemOf(const TData* item, const TProperty* prop, int32_t& index, std::string& text) const {
  if (!item || !prop || !item->GetInt(index) || index < 0) return false;
  // Without item texts the number itself is shown, so 3 gives "(Item 3.)"; with them, an index
  // past the last item shows nothing.
  if (prop->Items.empty()) {
    text = SafeWideFormat("(Item %d.)", {index});
    return true;
  }
  if (index >= static_cast<int32_t>(prop->Items.size())) return false;
  text = prop->Items[index];
  return true;
}

bool TFormat_Bool::ItemOf(const TData* item, const TProperty* prop, int32_t& index, std::string& text) const {
  if (!item || !prop) return false;
  bool flag;
  // A true Boolean is tried first, then an integer, so values stored as numbers work too.
  if (item->GetBool(flag)) {
    index = flag ? 1 : 0;
  } else if (!item->GetInt(index) || index < 0) {
    return false;
  }
  // Any number above 0 counts as on: 7 becomes 1 and picks the second item text or "On".
  index = std::min(index, 1);
  if (prop->Items.empty()) {
    text = LiteralText(index == 1 ? "On" : "Off");
    return true;
  }
  if (index >= static_cast<int32_t>(prop->Items.size())) return false;
  text = ItemText(*prop, index);
  return true;
}

std::string TFormat_Bool::IconName(const TProperty* prop, int32_t index) const {
  // The yes and no icons go with the built-in On and Off texts only; a property with its own item
  // texts uses its own item icons.
  if (prop && prop->Items.empty()) return index == 1 ? kIconYes : kIconNo;
  return TItemFormatter::IconName(prop, index);
}

void RegisterStdPropFormatters(const TRegisterFormatterProc& registerProc, TPropRegistry& registry,
                               const IIconResources* icons, const TWorkSpace* units) {
  // Calling an empty std::function would throw, so it is turned away first.
  if (!registerProc) return;
  registerProc(registry, kStringFormatterID, MakeRef<TFormat_StringProp>());
  registerProc(registry, kSizeFormatterID, MakeRef<TFormat_SizeProp>(units));
  registerProc(registry, kIntegerFormatterID, MakeRef<TFormat_Integer>());
  registerProc(registry, kFloatFormatterID, MakeRef<TFormat_Float>());
  registerProc(registry, kOrdListFormatterID, MakeRef<TFormat_OrdList>(icons));
  registerProc(registry, kBoolFormatterID, MakeRef<TFormat_Bool>(icons));
}

}  // namespace zn
