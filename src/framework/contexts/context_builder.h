#pragma once
// The availability expression language and its compiler.
//
// An expression is an atom or a parenthesised pair, written without
// precedence: every pair has its own parentheses.
//   atom:  <property id><op><integer>        161=1   100291>=0   100291?-1
//          op one of ? = <> > < >= <=; integers are decimal, "$" hex or 0x hex
//   pair:  ( [!]operand WORD [!]operand )     (161=1 AND !172=1)
//          WORD one of FALSE TRUE AND OR XOR NAND NOR XNOR, any case
//   {comments} name an expression and are skipped: "{SingleImageSel}(...)".
// Only the first node is read: "161=1 AND 172=1" compiles as "161=1". A "!"
// before the whole expression has no effect (negation exists only as an
// operand sign of a pair).
//
// Compiling builds items bottom-up (context_items.h): one simple item per
// distinct atom and one binary item per distinct pair, shared inside one
// compilation; the result is the ID of the item that stands for the whole
// expression. A pair whose signs and word have no truth table gets table 0
// (always false).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ref_obj_list.h"
#include "framework/contexts/context_items.h"

namespace zn {

// One node of the parse tree.
struct TScript {
  int32_t ItemID = 0;      // the item built for the node; 0 until built or when building failed
  std::string Text;        // the atom of a leaf, the word of a pair as written
  bool IsPair = false;
  bool Negated = false;    // a "!" stood before the node
  std::unique_ptr<TScript> Left;
  std::unique_ptr<TScript> Right;
};

// Words of a pair and their codes; -1 for an unknown word.
enum : int32_t { kWordFalse = 1, kWordTrue, kWordAnd, kWordOr, kWordXor, kWordNand, kWordNor, kWordXnor };
int32_t ContextWordCode(std::string_view word);

// Expressions nest at most this deep; deeper ones do not parse.
inline constexpr int32_t kMaxContextNesting = 200;

class TContextBuilder {
 public:
  // The ID of the item that stands for the whole expression (new, or an
  // equal item made earlier in this compilation); 0 when the expression
  // parses but does not build; -1 when it has no tokens or does not parse.
  // Never raises.
  int32_t Compile(std::string_view text);
  // The parse tree of Text; null for a text without tokens. Raises
  // EAssertionFailed for nesting deeper than kMaxContextNesting.
  std::unique_ptr<TScript> Parse(std::string_view text) const;
  // Builds the items of a tree bottom-up and sets the nodes' ItemID.
  void Build(TScript& node);

  // A new simple item for an atom with ID -1, or with the ID of an equal
  // item in Items; null for a malformed atom.
  TRef<TSimpleContext> MakeSimple(std::string_view atom) const;
  // A new binary item of two operand IDs in the same way; null when either
  // ID is 0.
  TRef<TBinaryContext> MakeBinary(int32_t leftID, int32_t rightID, bool leftNegated, bool rightNegated,
                                  std::string_view word) const;
  // The truth table of a pair: signs +1 plain, -1 negated (0 none).
  static int32_t FindTruthTable(int32_t leftSign, int32_t rightSign, int32_t wordCode);
  // The item in Items equal to Item, or null.
  TContextScript* FindEqual(const TContextScript& item) const;

  // The items made by this compilation in the order made, one reference each.
  TReleaseList<TContextScript> Items;
  // The next ID to give; the engine sets it before and takes it back after.
  int32_t NextID = kFirstContextItemID;

 private:
  // Gives Item the next ID unless it took an equal item's, lists it and
  // returns its ID.
  int32_t Register(TRef<TContextScript> item);
  const TContextScript* FindItem(int32_t id) const;
};

}  // namespace zn
