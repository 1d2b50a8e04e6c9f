/*
 * Compiles a text expression of comparisons and logic words into numbered context items. Tokenize
 * splits the text, TParser builds a tree of nodes, and Build walks it from the leaves up, turning
 * comparisons into simple items and pairs into binary items that refer to their sides by ID.
 * MakeSimple and MakeBinary look for an equal item in Items, and Register either reuses its ID or
 * adds the new item under NextID. Compiling several texts with one builder therefore shares their
 * common parts.
 */
#include "framework/contexts/context_builder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

#include "foundation/assertion.h"
#include "foundation/text/property_text.h"

namespace zn {
namespace {

// Parentheses stand in the token list as "<" and ">", so that a lone "<" or
// ">" written between blanks acts as a parenthesis too.
constexpr std::string_view kOpenToken = "<";
constexpr std::string_view kCloseToken = ">";
constexpr std::string_view kNotToken = "!";

// "!(12=3 AND 7>1)" gives the tokens "!", "<", "12=3", "AND", "7>1" and ">". A blank ends a token,
// so a comparison has to be written without blanks to stay one atom.
std::vector<std::string> Tokenize(std::string_view text) {
  std::vector<std::string> tokens;
  std::string token;
  auto endToken = [&] {
    if (!token.empty()) tokens.push_back(std::move(token));
    // A moved-from string has an unspecified content, so it is cleared before the next characters
    // are added.
    token.clear();
  };
  bool inComment = false;
  for (const char c : text) {
    if (inComment) {
      // Comments do not nest: the first closing brace ends one. A comment also parts the tokens on
      // its two sides.
      inComment = c != '}';
      continue;
    }
    switch (c) {
      case ' ': endToken(); break;
      case '!': endToken(); tokens.emplace_back(kNotToken); break;
      case '(': endToken(); tokens.emplace_back(kOpenToken); break;
      case ')': endToken(); tokens.emplace_back(kCloseToken); break;
      case '{': endToken(); inComment = true; break;
      default: token += c;
    }
  }
  // An unclosed comment runs to the end; a token at the end still counts.
  endToken();
  return tokens;
}

// Recursive descent over the tokens; one call reads one node.
class TParser {
 public:
  explicit TParser(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

  std::unique_ptr<TScript> ReadNode(int32_t depth) {
    // Depth grows by one with each open parenthesis, so this limit bounds the recursion here and
    // in Build, which follows the same tree.
    ZN_ASSERT_MSG(depth <= kMaxContextNesting, "Context expression nested too deep");
    const std::string* token = NextToken();
    if (!token) return nullptr;
    auto node = std::make_unique<TScript>();
    if (*token == kNotToken) {
      node->Negated = true;
      token = NextToken();
      if (!token) return nullptr;
    }
    if (*token != kOpenToken) {
      node->Text = *token;
      return node;
    }
    node->IsPair = true;
    node->Left = ReadNode(depth + 1);
    const std::string* word = NextToken();
    // A parenthesis around a single expression ends here, with Left set but neither a word nor a
    // Right.
    if (!word || *word == kCloseToken) return node;
    node->Text = *word;
    node->Right = ReadNode(depth + 1);
    NextToken();  // the closing parenthesis, whatever stands there
    return node;
  }

 private:
  // The pointer refers into tokens_, which does not change after construction, so it stays valid
  // while nested calls read on.
  const std::string* NextToken() { return pos_ < tokens_.size() ? &tokens_[pos_++] : nullptr; }

  std::vector<std::string> tokens_;
  size_t pos_ = 0;
};

bool IsOpChar(char c) { return c == '<' || c == '=' || c == '>' || c == '?'; }

// Canonical spelling of each truth table: first sign, second sign, word.
struct TTableSpelling {
  // A sign is 1 for a side taken as it is, -1 for a negated side and 0 for a side that plays no
  // part; Word 0 means that no word is needed.
  int32_t LeftSign;
  int32_t RightSign;
  int32_t Word;
};
// The index is the truth table itself, as a sum of the cases that give true: 1 neither side, 2
// only the first, 4 only the second, 8 both. OR is 2 + 4 + 8 = 14. FindTruthTable returns this
// index, so rows must not be moved.
constexpr std::array<TTableSpelling, 16> kTableSpellings = {{
    {0, 0, kWordFalse},   // 0  never
    {1, 1, kWordNor},     // 1  neither
    {1, -1, kWordAnd},    // 2  first and not second
    {0, -1, 0},           // 3  not second
    {-1, 1, kWordAnd},    // 4  second and not first
    {-1, 0, 0},           // 5  not first
    {1, 1, kWordXor},     // 6  exactly one
    {1, 1, kWordNand},    // 7  not both
    {1, 1, kWordAnd},     // 8  both
    {1, 1, kWordXnor},    // 9  both or neither
    {1, 0, 0},            // 10 first
    {1, -1, kWordOr},     // 11 first or not second
    {0, 1, 0},            // 12 second
    {-1, 1, kWordOr},     // 13 second or not first
    {1, 1, kWordOr},      // 14 either
    {0, 0, kWordTrue},    // 15 always
}};

}  // namespace

// The code is the position in the list plus one, so "and" at index 2 gives 3. The list order has
// to agree with the kWord constants used in the spelling table. An unknown word gives -1, which
// differs from the 0 that stands for no word.
int32_t ContextWordCode(std::string_view word) {
  static constexpr std::array<std::string_view, 8> kWords = {"FALSE", "TRUE", "AND",  "OR",
                                                             "XOR",   "NAND", "NOR", "XNOR"};
  for (size_t i = 0; i < kWords.size(); ++i) {
    const bool same = std::equal(word.begin(), word.end(), kWords[i].begin(), kWords[i].end(), [](char a, char b) {
      // The cast is needed because toupper is undefined for negative char values, as bytes above
      // 0x7F can be.
      return std::toupper(static_cast<unsigned char>(a)) == b;
    });
    if (same) return static_cast<int32_t>(i) + 1;
  }
  return -1;
}

int32_t TContextBuilder::FindTruthTable(int32_t leftSign, int32_t rightSign, int32_t wordCode) {
  for (size_t table = 0; table < kTableSpellings.size(); ++table) {
    const TTableSpelling& s = kTableSpellings[table];
    // All three parts must match: signs 1 and -1 with the code of AND give 2, first and not
    // second.
    if (s.LeftSign == leftSign && s.RightSign == rightSign && s.Word == wordCode) return static_cast<int32_t>(table);
  }
  return 0;
}

std::unique_ptr<TScript> TContextBuilder::Parse(std::string_view text) const {
  return TParser(Tokenize(text)).ReadNode(0);
}

// Gives the root's item ID, or -1 for a text without tokens or after an exception. Items
// registered before an exception stay in Items.
int32_t TContextBuilder::Compile(std::string_view text) {
  try {
    const std::unique_ptr<TScript> root = Parse(text);
    if (!root) return -1;
    Build(*root);
    return root->ItemID;
  } catch (const std::exception&) {
    return -1;
  }
}

TContextScript* TContextBuilder::FindEqual(const TContextScript& item) const {
  for (TContextScript* listed : Items)
    if (item.Equals(*listed)) return listed;
  return nullptr;
}

const TContextScript* TContextBuilder::FindItem(int32_t id) const {
  for (const TContextScript* listed : Items)
    if (listed->ID == id) return listed;
  return nullptr;
}

TRef<TSimpleContext> TContextBuilder::MakeSimple(std::string_view atom) const {
  // Splits the atom at its first run of operator characters: "12>=3" gives "12", ">=" and "3".
  // Without an operator the whole atom lands in idRun, and the empty opRun rejects it.
  const size_t opStart = static_cast<size_t>(std::find_if(atom.begin(), atom.end(), IsOpChar) - atom.begin());
  size_t operandStart = opStart;
  while (operandStart < atom.size() && IsOpChar(atom[operandStart])) ++operandStart;
  const std::string_view idRun = atom.substr(0, opStart);
  const std::string_view opRun = atom.substr(opStart, operandStart - opStart);
  const std::string_view operandRun = atom.substr(operandStart);
  if (idRun.empty() || opRun.empty() || operandRun.empty()) return {};

  const auto op = std::find(std::begin(kContextOpTexts), std::end(kContextOpTexts), opRun);
  const auto propID = TryStrToInt(idRun);
  const auto operand = TryStrToInt(operandRun);
  if (op == std::end(kContextOpTexts) || !propID || *propID < 0 || !operand) return {};

  auto item = MakeRef<TSimpleContext>();
  item->PropID = *propID;
  // The operator is stored as its position in kContextOpTexts, so reordering that list changes the
  // meaning of stored items.
  item->Op = static_cast<uint8_t>(op - std::begin(kContextOpTexts));
  item->Operand = *operand;
  item->Text = std::string(atom);
  const TContextScript* equal = FindEqual(*item);
  // An ID of -1 marks the item as new, so that Register gives it a number.
  item->ID = equal ? equal->ID : -1;
  return item;
}

TRef<TBinaryContext> TContextBuilder::MakeBinary(int32_t leftID, int32_t rightID, bool leftNegated,
                                                  bool rightNegated, std::string_view word) const {
  // ID 0 marks a side that produced no item, and a pair with such a side gets none either.
  if (leftID == 0 || rightID == 0) return {};
  auto item = MakeRef<TBinaryContext>();
  item->LeftID = leftID;
  item->RightID = rightID;
  // Negation is not an item of its own: it goes into the truth table as the sign of its side. For
  // 12=3 AND !7=1 the right ID is that of plain 7=1.
  item->TruthTable = FindTruthTable(leftNegated ? -1 : 1, rightNegated ? -1 : 1, ContextWordCode(word));
  const TContextScript* equal = FindEqual(*item);
  item->ID = equal ? equal->ID : -1;
  const TContextScript* left = FindItem(leftID);
  const TContextScript* right = FindItem(rightID);
  item->Text = "(" + std::string(leftNegated ? "!" : "") + (left ? left->Text : std::string()) + " " +
               std::string(word) + " " + (rightNegated ? "!" : "") + (right ? right->Text : std::string()) + ")";
  return item;
}

int32_t TContextBuilder::Register(TRef<TContextScript> item) {
  if (item->ID > 0) return item->ID;  // an equal item stands for it; this one goes
  // The largest value is excluded, so the increment below cannot overflow.
  ZN_ASSERT_MSG(NextID > 0 && NextID < std::numeric_limits<int32_t>::max(), "No context item id left");
  item->ID = NextID++;
  Items.Add(item.Detach());
  // Detach has given the reference up to Items, so the ID is read back from the entry just added.
  return Items[Items.Count() - 1]->ID;
}

void TContextBuilder::Build(TScript& node) {
  // A node without children is treated as a comparison; a text that is none leaves ItemID
  // untouched.
  if (!node.IsPair || (!node.Left && !node.Right)) {
    if (TRef<TSimpleContext> item = MakeSimple(node.Text)) node.ItemID = Register(std::move(item));
    return;
  }
  // The children come first because MakeBinary needs their IDs.
  if (node.Left) Build(*node.Left);
  if (node.Right) Build(*node.Right);
  if (!node.Left || !node.Right) return;
  if (TRef<TBinaryContext> item =
          MakeBinary(node.Left->ItemID, node.Right->ItemID, node.Left->Negated, node.Right->Negated, node.Text))
    node.ItemID = Register(std::move(item));
}

}  // namespace zn
