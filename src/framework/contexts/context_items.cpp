/*
 * Converts items to and from the fields of a comma-text line and decides when two items are equal.
 * ReadContextLine chooses the class by the kind letter, then that class loads the shared fields
 * through the base and its own from index 3 on. Saving writes the same sequence, so a kind's save
 * and load must change together. Unreadable numbers leave the members as they were, so a line with
 * bad fields can still yield an item.
 */
#include "framework/contexts/context_items.h"

#include "foundation/general_utils.h"
#include "foundation/text/property_text.h"

namespace zn {
namespace {

// Reads integer fields in order from a start index and stops at the first
// one that is missing or not an integer, leaving that value and the ones
// after it as they are.
class TFieldReader {
 public:
  TFieldReader(const TContextFields& fields, size_t index) : fields_(fields), index_(index) {}
  template <class T>
  TFieldReader& Next(T& value) {
    if (!valid_ || index_ >= fields_.size()) {
      valid_ = false;
      return *this;
    }
    // If a simple item's own fields are "161", "x", "1", PropID becomes 161 while Operand and Op
    // keep their defaults, although the last field is readable.
    if (const auto read = TryStrToInt(fields_[index_++]))
      value = static_cast<T>(*read);
    else
      valid_ = false;
    return *this;
  }

 private:
  const TContextFields& fields_;
  size_t index_;
  bool valid_ = true;
};

// Fields before the kind's own ones: id, text, kind letter.
constexpr size_t kCommonFieldCount = 3;

}  // namespace

void TContextScript::SaveToStrings(TContextFields& fields) const {
  fields.push_back(DollarHex8(ID));
  // Loading does not reverse this: the "?" comes back as the text itself.
  fields.push_back(Text.empty() ? "?" : Text);
  fields.emplace_back(1, KindLetter());
}

void TContextScript::LoadFromStrings(const TContextFields& fields) {
  if (!fields.empty())
    if (const auto id = TryStrToInt(fields[0])) ID = *id;
  if (fields.size() > 1) Text = fields[1];
}

std::string TContextScript::GetAsCommaText() const {
  TContextFields fields;
  SaveToStrings(fields);
  return ListToCommaText(fields);
}

// Explicit items do not override this, so two of them are never equal, even with the same StateID.
bool TContextScript::Equals(const TContextScript&) const { return false; }

void TSimpleContext::SaveToStrings(TContextFields& fields) const {
  TContextScript::SaveToStrings(fields);
  fields.push_back(DollarHex8(PropID));
  fields.push_back(std::to_string(Operand));
  fields.push_back(std::to_string(Op));
  // Left out when 0, which loads back correctly because the reader stops at the missing field and
  // Extra stays 0.
  if (Extra != 0) fields.push_back(std::to_string(Extra));
}

void TSimpleContext::LoadFromStrings(const TContextFields& fields) {
  TContextScript::LoadFromStrings(fields);
  // Six fields are the minimum. A shorter line keeps its ID and text but none of the kind's own
  // values; the seventh, Extra, is optional.
  if (fields.size() < kCommonFieldCount + 3) return;
  TFieldReader(fields, kCommonFieldCount).Next(PropID).Next(Operand).Next(Op).Next(Extra);
}

bool TSimpleContext::Equals(const TContextScript& other) const {
  const auto* o = dynamic_cast<const TSimpleContext*>(&other);
  // ID and Text are not compared, so the atoms 161=1 and 161=$1 count as the same item.
  return o && o->PropID == PropID && o->Operand == Operand && o->Op == Op && o->Extra == Extra;
}

void TBinaryContext::SaveToStrings(TContextFields& fields) const {
  TContextScript::SaveToStrings(fields);
  fields.push_back(DollarHex8(LeftID));
  fields.push_back(DollarHex8(RightID));
  fields.push_back(std::to_string(TruthTable));
}

void TBinaryContext::LoadFromStrings(const TContextFields& fields) {
  TContextScript::LoadFromStrings(fields);
  if (fields.size() < kCommonFieldCount + 3) return;
  TFieldReader(fields, kCommonFieldCount).Next(LeftID).Next(RightID).Next(TruthTable);
}

bool TBinaryContext::Equals(const TContextScript& other) const {
  const auto* o = dynamic_cast<const TBinaryContext*>(&other);
  // Operands are compared by position: a pair and its mirror image, with left and right swapped,
  // are different items.
  return o && o->LeftID == LeftID && o->RightID == RightID && o->TruthTable == TruthTable;
}

void TExplicitContext::SaveToStrings(TContextFields& fields) const {
  TContextScript::SaveToStrings(fields);
  fields.push_back(std::to_string(StateID));
}

void TExplicitContext::LoadFromStrings(const TContextFields& fields) {
  TContextScript::LoadFromStrings(fields);
  if (fields.size() < kCommonFieldCount + 1) return;
  TFieldReader(fields, kCommonFieldCount).Next(StateID);
}

TRef<TContextScript> ReadContextLine(std::string_view line) {
  const TContextFields fields = CommaTextToList(line);
  if (fields.size() < kCommonFieldCount || fields[2].empty()) return {};
  TRef<TContextScript> item;
  // Only the first character of the field decides, and case matters.
  switch (fields[2][0]) {
    case 'S': item = MakeRef<TSimpleContext>(); break;
    case 'B': item = MakeRef<TBinaryContext>(); break;
    case 'E': item = MakeRef<TExplicitContext>(); break;
    default: return {};
  }
  item->LoadFromStrings(fields);
  return item;
}

}  // namespace zn
