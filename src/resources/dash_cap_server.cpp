/*
 * Builds the dash catalogue from a table of plain lengths and hands its patterns to outlines as
 * pen records. Each row becomes a pattern of doubled pairs, is wrapped in a stored item whose ID
 * follows from its position, and is added as a choice; lookups then go by that position. The
 * constructor registers the server process-wide and the destructor withdraws it.
 */
#include "resources/dash_cap_server.h"

#include <initializer_list>
#include <vector>

namespace zn {
namespace {

// Dash, gap, dash, gap ... in the lengths users get; the catalogue stores
// them doubled.
const std::vector<std::vector<float>>& DashCatalogue() {
  // Line styles refer to a row by its position, so existing rows must keep their places. A row
  // needs an even number of lengths, eight at most, since a pattern has room for four pairs.
  static const std::vector<std::vector<float>> catalogue = {
      {},                          // 0 solid
      {1, 0},                      // 1
      {1, 1},          {1, 3},          {1, 5},          {2, 1},         {2, 3},
      {2, 5},          {5, 1},          {5, 3},          {5, 5},         {10, 1},
      {10, 3},         {10, 5},         {2, 2, 4, 2},    {3, 3, 6, 3},   {5, 5, 10, 5},
      {10, 10, 20, 10}, {2, 1, 1, 1},   {2, 2, 1, 2},    {2, 3, 1, 3},   {5, 1, 1, 1},
      {5, 3, 1, 3},    {5, 5, 1, 5},    {5, 10, 1, 10},  {5, 1, 2, 1},   {5, 3, 2, 3},
      {5, 5, 2, 5},    {5, 10, 2, 10},  {5, 1, 1, 1, 1, 1, 5, 1},        {5, 3, 1, 1, 1, 3, 5, 1},
      {5, 5, 1, 1, 1, 5, 5, 1},         {1, 5, 1, 10},   {1, 5, 1, 10, 1, 10},
      {2, 5, 2, 10},   {2, 5, 2, 10, 1, 10},            {5, 5, 5, 10},  {5, 5, 5, 10, 1, 10},
      {2, 2, 2, 2, 1, 2},               {5, 5, 5, 5, 1, 5},              {10, 10, 10, 10, 1, 10},
      {1, 3, 1, 3, 3, 3, 3, 3},         {1, 5, 1, 5, 5, 5, 5, 5},        {1, 5, 5, 5, 5, 5, 5, 5},
      {1, 5, 1, 5, 5, 5, 5, 5},         {5, 5, 5, 5, 1, 5, 1, 5},
  };
  return catalogue;
}

TDashPattern MakePattern(const std::vector<float>& lengths) {
  TDashPattern pattern;
  pattern.Count = static_cast<int32_t>(lengths.size() / 2);
  // The row {2, 1, 1, 1} gives Count 2 and the pairs (4, 2) and (2, 2). Testing i + 1 against the
  // size lets the empty solid row pass without a step, where size() - 1 would wrap around.
  for (size_t i = 0; i + 1 < lengths.size(); i += 2)
    pattern.Pairs[i / 2] = {lengths[i] * 2, lengths[i + 1] * 2};
  return pattern;
}

}  // namespace

bool TStoredDashCap::Equals(const TStorageItem& other) const {
  // The ID alone decides: two caps with equal lengths but different IDs are not equal, and an item
  // of another type fails the cast.
  return dynamic_cast<const TStoredDashCap*>(&other) && other.GetID() == GetID();
}

TRef<TStorageItem> TStoredDashCap::MakeCopy() const { return MakeRef<TStoredDashCap>(Pattern); }

std::string TStoredDashCap::GetName() const { return "Dash " + std::to_string(GetID()); }

TGlobalDashCapServer::TGlobalDashCapServer() : TBaseGlobalServer(kDashCapServerID) {
  SetGlobalDashCapServer(this);
  BuildPatterns();
}

TGlobalDashCapServer::~TGlobalDashCapServer() {
  // A server created later may have registered itself in the meantime, and that one must stay in
  // place.
  if (GlobalDashCapServer() == this) SetGlobalDashCapServer(nullptr);
  ClearServer();
}

TGlobalDashCapServer* TheDashCapServer() { return dynamic_cast<TGlobalDashCapServer*>(GlobalDashCapServer()); }

void TGlobalDashCapServer::BuildPatterns() {
  ClearChoices();
  for (const std::vector<float>& lengths : DashCatalogue()) {
    auto cap = MakeRef<TStoredDashCap>(MakePattern(lengths));
    // The count is read before the item is added, so it is the item's own index: the first ID is
    // 0x1000000, the last of 46 is 0x100002D.
    cap->SetID(kFirstDashID + GetChoiceCount());
    AddChoice(std::move(cap));
  }
}

TDashPattern TGlobalDashCapServer::GetDashPattern(int32_t index) const {
  if (index <= 0) return {};
  const auto* cap = dynamic_cast<const TStoredDashCap*>(GetChoiceItem(index));
  return cap ? cap->Pattern : TDashPattern{};
}

void TGlobalDashCapServer::GetDash(int32_t dashIndex, TPenParams& dash) {
  dash = {};
  const TDashPattern pattern = GetDashPattern(dashIndex);
  dash.DashCount = pattern.Count;
  // The record was zeroed above, so pairs beyond Count stay zero. The second bound keeps the
  // access inside the four pairs whatever Count says. The lengths are passed on still doubled.
  for (int32_t i = 0; i < pattern.Count && i < TDashPattern::kMaxPairs; ++i)
    dash.Dashes[static_cast<size_t>(i)] = pattern.Pairs[static_cast<size_t>(i)];
}

}  // namespace zn
