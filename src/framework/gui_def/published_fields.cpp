/*
 * Converts between the published fields of an object and stored name and value pairs. Both
 * directions run the object's own PublishFields walk: ReadPublished passes a TFieldReader that
 * looks for one property's name, WritePublished a TFieldWriter that appends to a list. For dotted
 * names an inner visitor drops one part of the path when reading and adds one when writing. Fields
 * are reached by reference, so a read changes the object during the walk itself.
 */
#include "framework/gui_def/published_fields.h"

#include <limits>
#include <optional>
#include <variant>

#include "foundation/commands/property.h"
#include "foundation/read_error.h"

namespace zn {
namespace {

[[noreturn]] void InvalidValue() { throw EReadError("Invalid property value"); }

// The value must already hold a T. Nothing is converted, so an integer stored for a string field
// is refused.
template <class T>
const T& ValueAs(const TComponentValue& value) {
  const T* held = std::get_if<T>(&value.Value);
  if (!held) InvalidValue();
  return *held;
}

// The match is exact, including case, and the position found is the result: stToolBar gives 2 in
// kSlotTypeNames.
int32_t OrdinalOf(std::string_view name, TNameTable names) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int32_t>(i);
  InvalidValue();
}

// Finds the field named by the property (the part after Prefix of a dotted
// name) and converts the value into it.
class TFieldReader final : public TFieldVisitor {
 public:
  TFieldReader(const TComponentProperty& property, std::string_view name) : property_(property), name_(name) {}
  bool Found() const { return found_; }

  void Integer(std::string_view name, int32_t& value, int32_t, bool) override {
    if (!Take(name)) return;
    const int64_t number = ValueAs<int64_t>(property_.Value);
    // Checked before the narrowing cast: 2147483648 is refused and the field keeps its old value.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) InvalidValue();
    value = static_cast<int32_t>(number);
  }
  void Boolean(std::string_view name, bool& value) override {
    if (!Take(name)) return;
    const std::string& ident = ValueAs<TComponentValue::Identifier>(property_.Value).Name;
    if (ident != "True" && ident != "False") InvalidValue();
    value = ident == "True";
  }
  void String(std::string_view name, std::string& value) override {
    if (Take(name)) value = ValueAs<std::string>(property_.Value);
  }
  void MethodName(std::string_view name, std::string& value) override {
    if (Take(name)) value = ValueAs<TComponentValue::Identifier>(property_.Value).Name;
  }
  void Ordinal(std::string_view name, int32_t& value, TNameTable names, int32_t) override {
    if (Take(name)) value = OrdinalOf(ValueAs<TComponentValue::Identifier>(property_.Value).Name, names);
  }
  void SetOf(std::string_view name, uint32_t& bits, TNameTable names) override {
    if (!Take(name)) return;
    // Gathered aside, so an unknown element throws before the field changes. [gpaMaster,
    // gpaNoSave] sets bits 1 and 3, giving 10; an empty set clears the field.
    uint32_t result = 0;
    for (const std::string& element : ValueAs<TComponentValue::Set>(property_.Value).Names)
      result |= 1u << OrdinalOf(element, names);
    bits = result;
  }
  void Object(std::string_view name, TPublished& object) override {
    // For ToolText.Caption the inner reader looks for Caption alone. If the object publishes no
    // such name, found_ stays false and the walk goes on.
    if (const auto rest = Nested(name)) {
      TFieldReader inner(property_, *rest);
      object.PublishFields(inner);
      found_ = inner.found_;
    }
  }
  void PropStore(std::string_view name, TPropStoreData& data) override {
    if (const auto rest = Nested(name)) {
      TComponentProperty inner{std::string(*rest), property_.Value};
      found_ = data.ReadProperty(inner);
    }
  }

 private:
  // After a match, later fields are passed over; the walk still runs to its end but assigns
  // nothing more.
  bool Take(std::string_view name) {
    if (found_ || name != name_) return false;
    found_ = true;
    return true;
  }
  // The rest of the name after "Name.", when the property is nested in it.
  std::optional<std::string_view> Nested(std::string_view name) const {
    // Something must follow the dot: "ToolText." has 9 characters, not more than 8 + 1, so it is
    // not nested. The length test also keeps the index at the end of this condition inside the
    // name.
    if (found_ || name_.size() <= name.size() + 1 || !name_.starts_with(name) || name_[name.size()] != '.')
      return std::nullopt;
    return name_.substr(name.size() + 1);
  }

  const TComponentProperty& property_;
  std::string_view name_;
  bool found_ = false;
};

// Emits every field that differs from its default, named with the dotted
// path of the objects it is nested in.
class TFieldWriter final : public TFieldVisitor {
 public:
  TFieldWriter(std::vector<TComponentProperty>& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {}

  void Integer(std::string_view name, int32_t& value, int32_t defaultValue, bool alwaysStored) override {
    // Widened because the reader asks the value for an int64_t and refuses other kinds.
    if (alwaysStored || value != defaultValue) Emit(name, {int64_t{value}});
  }
  void Boolean(std::string_view name, bool& value) override {
    if (value) Emit(name, {TComponentValue::Identifier{"True"}});
  }
  void String(std::string_view name, std::string& value) override {
    if (!value.empty()) Emit(name, {value});
  }
  void MethodName(std::string_view name, std::string& value) override {
    if (!value.empty()) Emit(name, {TComponentValue::Identifier{value}});
  }
  void Ordinal(std::string_view name, int32_t& value, TNameTable names, int32_t defaultValue) override {
    // An ordinal with no identifier in the table cannot be named in a store, so it is left out.
    if (value != defaultValue && value >= 0 && static_cast<size_t>(value) < names.size())
      Emit(name, {TComponentValue::Identifier{std::string(names[size_t(value)])}});
  }
  void SetOf(std::string_view name, uint32_t& bits, TNameTable names) override {
    if (bits == 0) return;
    TComponentValue::Set set;
    for (size_t i = 0; i < names.size() && i < 32; ++i)
      if (bits & (1u << i)) set.Names.emplace_back(names[i]);
    Emit(name, {std::move(set)});
  }
  void Object(std::string_view name, TPublished& object) override {
    // The inner writer shares out_, so nested fields keep their place in publishing order.
    TFieldWriter inner(out_, prefix_ + std::string(name) + ".");
    object.PublishFields(inner);
  }
  void PropStore(std::string_view name, TPropStoreData& data) override {
    data.WriteProperties(out_, prefix_ + std::string(name) + ".");
  }

 private:
  void Emit(std::string_view name, TComponentValue value) {
    out_.push_back({prefix_ + std::string(name), std::move(value)});
  }

  std::vector<TComponentProperty>& out_;
  std::string prefix_;
};

}  // namespace

bool ReadPublished(TPublished& object, const TComponentProperty& property) {
  TFieldReader reader(property, property.Name);
  object.PublishFields(reader);
  return reader.Found();
}

std::vector<TComponentProperty> WritePublished(TPublished& object) {
  std::vector<TComponentProperty> out;
  TFieldWriter writer(out, "");
  object.PublishFields(writer);
  return out;
}

}  // namespace zn
