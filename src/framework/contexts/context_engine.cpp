/*
 * Keeps loaded and compiled items in one ID-keyed list and computes a Boolean for each in a single
 * pass. EvaluateAll first resets the results, then settles operands before the pairs that read
 * them, and last picks the help text from the finished values. GetContextValue reads only the
 * stored result, so a newly listed item answers false until the next pass. Loading and compiling
 * draw new IDs from the same counter, nextID_.
 */
#include "framework/contexts/context_engine.h"

#include <cmath>
#include <limits>

#include "foundation/commands/property_orical.h"
#include "foundation/general_utils.h"
#include "foundation/text/property_text.h"
#include "framework/contexts/context_builder.h"

namespace zn {
namespace {

// Gives back the reference that ListItem added; the destructor runs it for each listed item.
void ReleaseItem(int32_t, TContextScript* item) { item->Release(); }
const TLookupDeleteEvent<TContextScript> kReleaseItem = TLookupDeleteEvent<TContextScript>::Bind<&ReleaseItem>();

// Help lines: "$" and eight hexadecimal digits, "=", the text.
constexpr size_t kHelpIDLength = 9;

// A published value as the signed integer simple items compare: the value
// as an integer, else a Boolean as 0 or 1, else a single rounded half to
// even (saturated at the integer range), else 0.
int32_t ComparableValue(const TData& data) {
  int32_t i = 0;
  // The order matters: a value readable as an integer is never taken through the Boolean or
  // rounding branches.
  if (data.GetInt(i)) return i;
  bool b = false;
  if (data.GetBool(b)) return b ? 1 : 0;
  float f = 0;
  if (data.GetFloat(f) && !std::isnan(f)) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(static_cast<double>(f));
    // The limits are compared as double, which holds both int32_t bounds exactly; casting a value
    // outside them would be undefined.
    if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
  }
  return 0;
}

bool Compare(uint8_t op, int32_t value, int32_t operand) {
  switch (op) {
    case coEqual: return value == operand;
    case coNotEqual: return value != operand;
    case coGreater: return value > operand;
    case coLess: return value < operand;
    case coGreaterEqual: return value >= operand;
    case coLessEqual: return value <= operand;
    // Op comes from a line as a plain number and may match no code; such an item is false.
    // coReadable is answered by EvaluateSimple before this call.
    default: return false;
  }
}

}  // namespace

TContextEngine::TContextEngine(const TPropertyOrical& oracle) : oracle_(oracle) {}

TContextEngine::~TContextEngine() { items_.Clear(kReleaseItem); }

bool TContextEngine::ListItem(TContextScript* item) {
  // The reference is added only after the list accepted the item, so a refused duplicate leaves no
  // extra count behind and goes away with its holder.
  if (items_.Add(item->ID, item) < 0) return false;
  item->AddRef();
  return true;
}

void TContextEngine::LoadContexts(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (!line.empty()) AddContextLine(line);
}

int32_t TContextEngine::AddContextLine(std::string_view line) {
  TRef<TContextScript> item;
  try {
    item = ReadContextLine(line);
  } catch (const std::exception&) {
    // A line that raises counts as no item, so LoadContexts carries on with the next one.
    return -1;
  }
  if (!item) return -1;
  // Zero and negative IDs count as "no ID". The counter stops at the integer maximum instead of
  // wrapping, and from then on such lines are refused.
  if (item->ID <= 0) {
    if (nextID_ == std::numeric_limits<int32_t>::max()) return -1;
    item->ID = nextID_++;
  } else if (item->ID >= nextID_) {
    // Compiled items must never take a loaded item's ID.
    nextID_ = item->ID == std::numeric_limits<int32_t>::max() ? item->ID : item->ID + 1;
  }
  // The result is not needed: for a taken ID this item is dropped, and the returned ID refers to
  // the one listed first.
  ListItem(item.get());
  return item->ID;
}

void TContextEngine::BuildIndex() { items_.BuildJumpIndex(0); }

void TContextEngine::LoadContextHelp(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) AddContextHelpLine(line);
}

void TContextEngine::AddContextHelpLine(std::string_view line) {
  // The first "=" must be at index 9, so the text may contain more of them: "$000000A1=a=b" gives
  // ID 161 and the text "a=b".
  if (!line.starts_with('$') || line.find('=') != kHelpIDLength) return;
  const auto id = TryStrToInt(line.substr(0, kHelpIDLength));
  const std::string_view text = line.substr(kHelpIDLength + 1);
  if (id && !text.empty()) helpList_.push_back({std::string(text), *id});
}

int32_t TContextEngine::CompileContext(std::string_view text) {
  if (text.empty()) return -1;
  TContextBuilder builder;
  builder.NextID = nextID_;
  const int32_t result = builder.Compile(text);
  // Taken back whatever the result, because parts of an expression may have used up IDs even when
  // the whole did not build. Equal items are shared only within one builder, so compiling the same
  // text again lists new items under new IDs.
  nextID_ = builder.NextID;
  for (TContextScript* item : builder.Items) ListItem(item);
  return result;
}

void TContextEngine::EvaluateAll() {
  if (!items_.HasJumpIndex()) BuildIndex();
  // All items are reset before any is evaluated: one Evaluate call can settle items further down
  // the list, and resetting them later would wipe finished results.
  for (int32_t i = 0; i < items_.GetCount(); ++i) {
    TContextScript* item = items_.GetValue(i);
    item->Evaluated = false;
    item->Value = false;
  }
  for (int32_t i = 0; i < items_.GetCount(); ++i) Evaluate(items_.GetValue(i));
  helpText_.clear();
  for (const THelpEntry& entry : helpList_) {
    if (GetContextValue(entry.ItemID)) {
      helpText_ = entry.Text;
      break;
    }
  }
}

// Binary items may chain deeply in context files, so their operands are
// walked with a stack of our own instead of recursion. A binary item is
// marked evaluated before its operands, so one that reaches itself reads
// its own value as false in this pass.
void TContextEngine::Evaluate(TContextScript* root) {
  struct TFrame {
    TContextScript* Item;
    bool OperandsDone;
  };
  std::vector<TFrame> stack{{root, false}};
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    TContextScript* item = frame.Item;
    auto* binary = dynamic_cast<TBinaryContext*>(item);
    if (frame.OperandsDone) {
      // A missing operand counts as false.
      const TContextScript* leftItem = FindItem(binary->LeftID);
      const TContextScript* rightItem = FindItem(binary->RightID);
      const bool left = leftItem && leftItem->Value;
      const bool right = rightItem && rightItem->Value;
      // The operands form a bit index. For table 8 (AND), true and true give index 3 and 8 >> 3 is
      // 1; true and false give index 1, whose bit is 0.
      item->Value = (binary->TruthTable >> ((left ? 1 : 0) + (right ? 2 : 0))) & 1;
      stack.pop_back();
      continue;
    }
    // A missing operand is pushed as null and ends here. An item already evaluated through another
    // pair is not computed twice.
    if (!item || item->Evaluated) {
      stack.pop_back();
      continue;
    }
    if (!binary) {
      EvaluateLeaf(*item);
      stack.pop_back();
      continue;
    }
    item->Evaluated = true;
    item->Value = false;
    // Must be set before the pushes, since push_back may move the stack's storage and leave frame
    // dangling.
    frame.OperandsDone = true;
    // The first operand goes on top, so it is evaluated first.
    stack.push_back({FindItem(binary->RightID), false});
    stack.push_back({FindItem(binary->LeftID), false});
  }
}

void TContextEngine::EvaluateLeaf(TContextScript& item) const {
  if (const auto* simple = dynamic_cast<const TSimpleContext*>(&item)) {
    item.Evaluated = true;
    item.Value = EvaluateSimple(*simple);
  } else if (const auto* explicitItem = dynamic_cast<const TExplicitContext*>(&item)) {
    item.Value = OnExplicit ? OnExplicit(explicitItem->StateID) : item.Value;
    item.Evaluated = true;
  }
}

bool TContextEngine::EvaluateSimple(const TSimpleContext& item) const {
  const TData* published = oracle_.FindPropValue(0, item.PropID);
  // For an unpublished property only "?-1" holds: "161=0" and "161<>1" are both false then, so <>
  // is not the plain opposite of =.
  if (!published) return item.Op == coReadable && item.Operand == -1;
  if (item.Op == coReadable) return item.Operand == 0;
  return Compare(item.Op, ComparableValue(*published), item.Operand);
}

bool TContextEngine::GetContextValue(int32_t id) const {
  const TContextScript* item = items_.Find(id);
  return item && item->Value;
}

std::vector<std::string> TContextEngine::DumpContexts() const {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < items_.GetCount(); ++i) {
    const TContextScript* item = items_.GetValue(i);
    lines.push_back(DollarHex8(item->ID) + "\t" + item->Text + "\t" + (item->Value ? "True" : "False"));
  }
  return lines;
}

std::vector<std::string> TContextEngine::ListContextHelp() const {
  std::vector<std::string> lines;
  for (const THelpEntry& entry : helpList_) lines.push_back(DollarHex8(entry.ItemID) + "\t" + entry.Text);
  return lines;
}

}  // namespace zn
