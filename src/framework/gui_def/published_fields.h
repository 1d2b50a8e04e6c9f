#pragma once
// The published properties of the tool components, declared once per class
// as a walk over its fields. One walk serves both directions: a reader
// visitor takes a stored property into the field of that name, a writer
// visitor emits every field that differs from its default. Nested objects
// (ToolText, PropData, ToolIcon) appear under dotted names such as
// "ToolText.Caption".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/component_text.h"

namespace zn {

struct TPropStoreData;
class TPublished;

// Identifier names of an enumeration or of a set's elements, by ordinal.
using TNameTable = std::span<const std::string_view>;

class TFieldVisitor {
 public:
  virtual ~TFieldVisitor() = default;
  // AlwaysStored: written even at its default (Tool_ID, ParentTID).
  virtual void Integer(std::string_view name, int32_t& value, int32_t defaultValue = 0,
                       bool alwaysStored = false) = 0;
  virtual void Boolean(std::string_view name, bool& value) = 0;
  virtual void String(std::string_view name, std::string& value) = 0;
  // The name of an event handler, stored as an identifier.
  virtual void MethodName(std::string_view name, std::string& value) = 0;
  // An enumeration stored by its identifier.
  virtual void Ordinal(std::string_view name, int32_t& value, TNameTable names, int32_t defaultValue) = 0;
  // A set stored as "[a, b]"; bit n is element n.
  virtual void SetOf(std::string_view name, uint32_t& bits, TNameTable names) = 0;
  virtual void Object(std::string_view name, TPublished& object) = 0;
  virtual void PropStore(std::string_view name, TPropStoreData& data) = 0;

  template <class E>
  void Enum(std::string_view name, E& value, TNameTable names, E defaultValue = E{}) {
    int32_t ordinal = static_cast<int32_t>(value);
    Ordinal(name, ordinal, names, static_cast<int32_t>(defaultValue));
    value = static_cast<E>(ordinal);
  }
};

// An object with published properties.
class TPublished {
 public:
  virtual ~TPublished() = default;
  virtual void PublishFields(TFieldVisitor& visitor) = 0;
};

// Takes Property into the field of that name of Object. False when Object
// publishes no such name; EReadError "Invalid property value" for a value of
// the wrong kind, an unknown identifier or a number out of range.
bool ReadPublished(TPublished& object, const TComponentProperty& property);

// The stored properties of Object in publishing order.
std::vector<TComponentProperty> WritePublished(TPublished& object);

}  // namespace zn
