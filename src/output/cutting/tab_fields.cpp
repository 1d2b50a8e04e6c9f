/*
 * Turns a tab-separated line into typed values and back, guided by a table of layouts.
 * ParseTabFields cuts the line and lets ParseField choose the variant alternative by kind;
 * FormatTabFields writes each value by the alternative it holds. TTabRecord relies on both and
 * keeps one value per layout entry, so a field's index and type stay fixed for the life of the
 * record.
 */
#include "output/cutting/tab_fields.h"

#include <cmath>
#include <stdexcept>

#include "foundation/text/property_text.h"
#include "output/cutting/plotter_text.h"

namespace zn {
namespace {

// Gives one part more than there are separators, so "a,,b" yields "a", "" and "b", and an empty
// text yields one empty part. The parts are views into text and must not outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
    parts.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

TTabFieldValue ParseField(std::string_view text, const TTabFieldLayout& layout) {
  switch (layout.Kind) {
    case TTabFieldKind::fkString:
      return std::string(text);
    case TTabFieldKind::fkInteger:
      return TryStrToInt(text).value_or(static_cast<int32_t>(layout.Default));
    case TTabFieldKind::fkFloat:
      return ReadFiniteFloat(text).value_or(layout.Default);
    case TTabFieldKind::fkSwitch:
      // Only numbers count here: "true" is unreadable as a number and gives false, unlike in a
      // fkBoolean field.
      return ReadFiniteFloat(text).value_or(0) != 0;
    case TTabFieldKind::fkBoolean:
      return ReadTruthText(text).value_or(false);
    case TTabFieldKind::fkIntTriple: {
      TIntTriple triple{};
      const std::vector<std::string_view> parts = SplitAt(text, ',');
      // Missing numbers stay 0 and those past the third are ignored, so "5,7" becomes 5, 7, 0.
      for (size_t i = 0; i < triple.size() && i < parts.size(); ++i) triple[i] = StrToIntDefZero(parts[i]);
      return triple;
    }
  }
  throw std::logic_error("unknown tab field kind");
}

std::string FieldText(const TTabFieldValue& value) {
  struct {
    std::string operator()(const std::string& s) const {
      std::string text = s;
      for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
      return text;
    }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return FloatText(f); }
    // Both fkSwitch and fkBoolean read "1" and "0" back, so one form serves the two kinds that
    // share bool.
    std::string operator()(bool b) const { return b ? "1" : "0"; }
    std::string operator()(const TIntTriple& t) const {
      return std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]);
    }
  } visitor;
  return std::visit(visitor, value);
}

}  // namespace

std::vector<TTabFieldValue> ParseTabFields(std::string_view line, std::span<const TTabFieldLayout> layouts) {
  const std::vector<std::string_view> parts = SplitAt(line, '\t');
  std::vector<TTabFieldValue> fields;
  fields.reserve(layouts.size());
  // Looping over the layouts, not the parts, gives the full number of fields even for a short
  // line.
  for (size_t i = 0; i < layouts.size(); ++i)
    fields.push_back(ParseField(i < parts.size() ? parts[i] : std::string_view(), layouts[i]));
  return fields;
}

std::string FormatTabFields(const std::vector<TTabFieldValue>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += FieldText(fields[i]);
  }
  return line;
}

// Parsing an empty line gives a new record all its fields, with their types and defaults, before
// anything is read. The layouts are kept as a span, so the table must outlive the record.
TTabRecord::TTabRecord(std::span<const TTabFieldLayout> layouts) : layouts_(layouts), fields_(ParseTabFields("", layouts)) {}

void TTabRecord::SetField(size_t index, TTabFieldValue value) {
  TTabFieldValue& field = fields_.at(index);
  // A value of another type would make the typed getters throw later, so it is refused before the
  // field changes.
  if (field.index() != value.index()) throw std::bad_variant_access();
  field = std::move(value);
}

}  // namespace zn
