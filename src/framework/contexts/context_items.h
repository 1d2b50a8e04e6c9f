#pragma once
// Availability items: the compiled form of availability expressions (see
// context_builder.h). Each item is a counted object with an ID, the display
// text of the expression that made it, and the memo of the last evaluation
// pass of the context engine:
//   TSimpleContext    compares one published property value with a constant;
//   TBinaryContext    a Boolean function (truth table) of two other items;
//   TExplicitContext  a value answered by the engine's explicit callback.
//
// One item is one line of comma text in context files:
//   $01000000,161=1,S,$000000A1,1,1
//   id, text ("?" when empty), kind letter S/B/E, then the kind's fields:
//   S: $PropID, Operand, Op[, Extra when not 0]; B: $LeftID, $RightID,
//   TruthTable; E: StateID.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

// The first ID that compiled items are given; IDs count up from here.
inline constexpr int32_t kFirstContextItemID = 0x1000000;

// Comparison codes of a simple item and their texts in expressions.
enum TContextOp : uint8_t {
  coReadable = 0,  // "?": operand 0 asks whether the property is published, -1 whether not
  coEqual = 1,     // "="
  coNotEqual = 2,  // "<>"
  coGreater = 3,   // ">"
  coLess = 4,      // "<"
  coGreaterEqual = 5,  // ">="
  coLessEqual = 6,     // "<="
};
inline constexpr std::string_view kContextOpTexts[] = {"?", "=", "<>", ">", "<", ">=", "<="};

using TContextFields = std::vector<std::string>;

class TContextScript : public TRefObj {
 public:
  // Appends the item's fields (id, text, kind letter, the kind's own).
  virtual void SaveToStrings(TContextFields& fields) const;
  // Reads the fields of a line: the id when field 1 is an integer (else it
  // stays as it is), the text, then the kind's own fields. A field that is
  // not an integer leaves its value and those after it untouched.
  virtual void LoadFromStrings(const TContextFields& fields);
  // The item's line.
  std::string GetAsCommaText() const;
  // Items of the same kind with the same operands; never in the base.
  virtual bool Equals(const TContextScript& other) const;
  virtual char KindLetter() const = 0;

  std::string Text;
  bool Evaluated = false;
  bool Value = false;
};

class TSimpleContext : public TContextScript {
 public:
  void SaveToStrings(TContextFields& fields) const override;
  void LoadFromStrings(const TContextFields& fields) override;
  bool Equals(const TContextScript& other) const override;
  char KindLetter() const override { return 'S'; }

  int32_t PropID = 0;
  int32_t Operand = 0;
  uint8_t Op = coReadable;
  // Kept, saved and compared, but takes no part in evaluation.
  int32_t Extra = 0;
};

class TBinaryContext : public TContextScript {
 public:
  void SaveToStrings(TContextFields& fields) const override;
  void LoadFromStrings(const TContextFields& fields) override;
  bool Equals(const TContextScript& other) const override;
  char KindLetter() const override { return 'B'; }

  int32_t LeftID = 0;
  int32_t RightID = 0;
  // Bit (L + 2 x R) holds the value for operand values L and R (0 or 1).
  int32_t TruthTable = 0;
};

class TExplicitContext : public TContextScript {
 public:
  void SaveToStrings(TContextFields& fields) const override;
  void LoadFromStrings(const TContextFields& fields) override;
  char KindLetter() const override { return 'E'; }

  int32_t StateID = 0;
};

// The item of one line, or null when the line is none (fewer than three
// fields, or an unknown kind letter).
TRef<TContextScript> ReadContextLine(std::string_view line);

}  // namespace zn
