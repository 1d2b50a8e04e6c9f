#pragma once
// Property formatters: how the property inspector shows one value of a
// property (a paper size, a line cap ...) as text and as a drawn cell, and
// the registry through which start-up hands pick-list painters and
// formatters to the property system by number. The property system itself
// lives higher up and implements IPropRegistry; the resource libraries only
// create what it registers.
#include <cstdint>
#include <string>

#include "drawing/dynamic_painter.h"
#include "foundation/commands/property.h"
#include "foundation/data/data.h"
#include "foundation/release_obj.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

// Bit of a formatter's drawing State: the cell is the selected one.
inline constexpr int32_t kPropStateSelected = 1;
// Bit of a value item's Flags: several objects hold different values.
inline constexpr uint8_t kPropValueMixedFlag = 2;
// What a formatter shows for a value that names no item of its list.
inline constexpr char kNoItemText[] = "(None)";

// Item may be null (no value); Prop, the description of the value's
// property, may be null where the caller has none.
class IPropFormatter : public virtual IInterface {
 public:
  virtual void DrawValue(QPainter& canvas, const TRect& rect, const TData* item, int32_t state,
                         const TProperty* prop = nullptr) = 0;
  virtual std::string GetValueText(const TData* item, const TProperty* prop = nullptr) = 0;
  virtual bool IsValueMixed(const TData* item, const TProperty* prop = nullptr) = 0;
};

// Base of the formatters: the interface through three overridable steps.
class TGenericFormatter : public TInterfacedObj, public IPropFormatter {
 public:
  void DrawValue(QPainter& canvas, const TRect& rect, const TData* item, int32_t state,
                 const TProperty* prop = nullptr) final {
    Draw(canvas, rect, item, state, prop);
  }
  std::string GetValueText(const TData* item, const TProperty* prop = nullptr) final {
    return FormatText(item, prop);
  }
  bool IsValueMixed(const TData* item, const TProperty* /*prop*/ = nullptr) final { return IsMarked(item); }

 protected:
  // The mixed-value flag of the item.
  virtual bool IsMarked(const TData* item) const;
  // Writes a non-empty FormatText with DrawPropText at indent 0.
  virtual void Draw(QPainter& canvas, const TRect& rect, const TData* item, int32_t state, const TProperty* prop);
  // The item's text form; empty without an item.
  virtual std::string FormatText(const TData* item, const TProperty* prop) const;
};

// Integer values through the property's format text, else "%d"; the value
// in decimal when the format text does not fit. Empty for an item without
// an integer.
class TFormat_Integer : public TGenericFormatter {
 protected:
  std::string FormatText(const TData* item, const TProperty* prop) const override;
};

// The format text of a property: its UI text element 7, which property
// descriptions carry as their hint text; empty without a property.
const std::string& PropFormatText(const TProperty* prop);

// Draws Text with the painter's pen and font, without a background, its top
// left corner at (X, Y).
void DrawTextAt(QPainter& canvas, int32_t x, int32_t y, const std::string& text);
// DrawTextAt (Left + Indent, Top + 3) of Rect.
void DrawPropText(QPainter& canvas, const TRect& rect, const std::string& text, int32_t indent);

// What start-up registers with the property system.
class IPropRegistry {
 public:
  // Replace an earlier painter or formatter of that number.
  virtual void RegisterPainter(int32_t id, TRef<IDynamicPainter> painter) = 0;
  virtual void RegisterFormatter(int32_t id, TRef<IPropFormatter> formatter) = 0;
  // The property's pick list uses painter PainterID, and EditPainterID where
  // the list offers its extra entry, which runs action EditActionID (0:
  // none).
  virtual void SetPropertyPainters(int32_t propID, int32_t painterID, int32_t editPainterID,
                                   int32_t editActionID) = 0;

 protected:
  ~IPropRegistry() = default;
};

}  // namespace zn
