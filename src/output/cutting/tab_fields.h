#pragma once
// One line of tab-separated, typed fields, as a cutter's description and
// settings are stored. Each field has a kind and a default; a missing field
// counts as empty, and an empty or unreadable number takes its default, so
// parsing never fails - validity is for the record that owns the fields.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zn {

enum class TTabFieldKind : uint8_t {
  fkString,
  fkInteger,
  fkFloat,
  fkSwitch,    // a number, true when not 0
  fkBoolean,   // a truth text (see ReadTruthText)
  fkIntTriple  // three integers separated by commas
};

using TIntTriple = std::array<int32_t, 3>;
// Alternatives: string, integer, float, switch and boolean (both bool),
// triple.
using TTabFieldValue = std::variant<std::string, int32_t, float, bool, TIntTriple>;

struct TTabFieldLayout {
  TTabFieldKind Kind;
  // The value of an empty or unreadable integer or float field.
  float Default = 0;
};

// The fields of Line, one per layout entry; extra fields are ignored.
std::vector<TTabFieldValue> ParseTabFields(std::string_view line, std::span<const TTabFieldLayout> layouts);
// The line ParseTabFields reads back to the same values: tabs and line
// breaks inside strings become blanks, since they would split the line.
std::string FormatTabFields(const std::vector<TTabFieldValue>& fields);

// A record of typed tab fields with checked access by index.
class TTabRecord {
 public:
  explicit TTabRecord(std::span<const TTabFieldLayout> layouts);

  void ParseFields(std::string_view line) { fields_ = ParseTabFields(line, layouts_); }
  std::string FormatLine() const { return FormatTabFields(fields_); }
  size_t FieldCount() const { return fields_.size(); }

  // Throw std::bad_variant_access for a field of another kind and
  // std::out_of_range for an index past the record.
  const std::string& Text(size_t index) const { return std::get<std::string>(fields_.at(index)); }
  int32_t Integer(size_t index) const { return std::get<int32_t>(fields_.at(index)); }
  float Float(size_t index) const { return std::get<float>(fields_.at(index)); }
  bool Flag(size_t index) const { return std::get<bool>(fields_.at(index)); }
  const TIntTriple& Triple(size_t index) const { return std::get<TIntTriple>(fields_.at(index)); }
  // Replaces field Index with a value of its own kind (bad_variant_access
  // otherwise).
  void SetField(size_t index, TTabFieldValue value);

  friend bool operator==(const TTabRecord& a, const TTabRecord& b) { return a.fields_ == b.fields_; }

 private:
  std::span<const TTabFieldLayout> layouts_;
  std::vector<TTabFieldValue> fields_;
};

}  // namespace zn
