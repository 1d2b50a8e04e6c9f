#pragma once
// The six standard property formatters: strings, sizes in the user's unit,
// integers, floats, ordinal lists and Booleans. Text comes from the value,
// the property's format text (its UI text element 7), precision, scale and
// item texts; lists and Booleans also draw the icon of their item.
#include <cstdint>
#include <functional>
#include <string>

#include <QImage>

#include "controls/core/icon_resources.h"
#include "resources/prop_formatter.h"

namespace zn {

class TWorkSpace;

inline constexpr char kIconYes[] = "ICON_YES";
inline constexpr char kIconNo[] = "ICON_NO";
// Icons in a cell are this square size; their text starts kIconTextIndent
// from the cell's left edge.
inline constexpr int32_t kCellIconSize = 16;
inline constexpr int32_t kCellIconTextIndent = 18;

// The icon Name of the program's icon resources at Size x Size pixels; a
// null image without resources or when there is no such icon.
QImage LoadIconByName(const IIconResources* icons, const std::string& name, int32_t size);

class TFormat_StringProp : public TGenericFormatter {
 protected:
  std::string FormatText(const TData* item, const TProperty* prop) const override;
};

class TFormat_SizeProp : public TGenericFormatter {
 public:
  // Units (borrowed, may be null: millimetres) must outlive the formatter.
  explicit TFormat_SizeProp(const TWorkSpace* units) : units_(units) {}

 protected:
  // In the units, with their suffix; empty without a property.
  std::string FormatText(const TData* item, const TProperty* prop) const override;

 private:
  const TWorkSpace* units_;
};

class TFormat_Float : public TGenericFormatter {
 protected:
  std::string FormatText(const TData* item, const TProperty* prop) const override;
};

// Base of the formatters whose value picks an item with an optional icon.
class TItemFormatter : public TGenericFormatter {
 public:
  // Icons (borrowed, may be null) must outlive the formatter.
  explicit TItemFormatter(const IIconResources* icons) : icons_(icons) {}

 protected:
  // The value's item index and text; false when nothing is to be shown.
  virtual bool ItemOf(const TData* item, const TProperty* prop, int32_t& index, std::string& text) const = 0;
  // The icon name of item Index; empty for none.
  virtual std::string IconName(const TProperty* prop, int32_t index) const;

  std::string FormatText(const TData* item, const TProperty* prop) const override;
  // The text at indent 18 after a 16 x 16 icon when the item's icon loads,
  // else at indent 0.
  void Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state, const TProperty* prop) override;

 private:
  const IIconResources* icons_;
};

class TFormat_OrdList : public TItemFormatter {
 public:
  using TItemFormatter::TItemFormatter;

 protected:
  bool ItemOf(const TData* item, const TProperty* prop, int32_t& index, std::string& text) const override;
};

class TFormat_Bool : public TItemFormatter {
 public:
  using TItemFormatter::TItemFormatter;

 protected:
  bool ItemOf(const TData* item, const TProperty* prop, int32_t& index, std::string& text) const override;
  std::string IconName(const TProperty* prop, int32_t index) const override;
};

class TPropRegistry;
using TRegisterFormatterProc = std::function<void(TPropRegistry&, int32_t, TRef<IPropFormatter>)>;

// Calls RegisterProc for the ids 10 to 15 in order, each with a new
// formatter of its class; nothing without a procedure. The list and Boolean
// formatters draw icons of Icons (borrowed; null: text only), the size
// formatter writes in Units (borrowed; null: millimetres).
void RegisterStdPropFormatters(const TRegisterFormatterProc& registerProc, TPropRegistry& registry,
                               const IIconResources* icons, const TWorkSpace* units);

}  // namespace zn
