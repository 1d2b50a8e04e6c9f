#pragma once
// Nesting of whole-millimetre rectangles on a roll of media of fixed width.
// Each rectangle goes to the lowest free position; where none fits, a new
// panel (a further length of media) is opened below, and the panels are then
// pushed together. An evolutionary search over order and orientation looks
// for the arrangement that uses the least media length.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lcg_random.h"
#include "platform/point_rect.h"

namespace zn {

struct TPackItem {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Panel = 0;
  int32_t Index = -1;
  int32_t Priority = 0;  // placing order class: 2 first, then 1, then 0
  uint8_t AvoidSpans = 0;
  uint8_t Fixed = 0;
  void* Data = nullptr;  // the owner's object, not owned
};

struct TPackFreeRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Panel = 0;
};

struct TPackSpan {
  int32_t Lo = 0;
  int32_t Hi = 0;
};

class TPackList;
using TPackPopulation = std::vector<std::unique_ptr<TPackList>>;

class TPackList {
 public:
  TPackList(int32_t MediaWidth, int32_t PanelLength);

  std::vector<TPackItem> Items;
  std::vector<TPackFreeRect> FreeRects;
  std::vector<TPackSpan> Spans;
  int32_t UsedLength = 0;
  int32_t FixedCount = 0;
  int32_t MediaWidth = 0;
  int32_t PanelLength = 0;
  int32_t StartY = 0;
  int32_t GridX = 0;
  int32_t GridY = 0;
  int32_t MarginX = 2;
  int32_t MarginY = 2;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }

  // Appends an item of R's size; returns its position.
  int32_t NewItem(const TRect& R, void* Data, int32_t Panel, int32_t Priority, bool AvoidSpans,
                  bool Fixed);
  void Clear();
  void NumberItems();
  static void TurnItem(TPackItem& Item);

  void Shuffle(bool Flip, TLcgRandom& Rng);
  void Mutate(bool Flip, bool Swap, int32_t Start, TLcgRandom& Rng);
  void Pack();
  bool PlaceItem(TPackItem& Item);
  void Compact();
  void RebuildSpans();

  std::unique_ptr<TPackList> Clone(bool WithItems) const;
  void AssignFrom(const TPackList& Source);

  static void Crossover(const TPackList& A, const TPackList& B, TPackList& Child, int32_t Start,
                        TLcgRandom& Rng);
  static int32_t Evolve(TPackPopulation& Population, TPackList& Best, float MutationRate,
                        float EliteShare, TLcgRandom& Rng);

  // Numbers the items, then makes Size shuffled, packed and compacted clones
  // (the generator is reset to seed 0 first).
  TPackPopulation MakePopulation(int32_t Size, TLcgRandom& Rng);
  // The whole search: this list is packed as given, then a population of PopulationSize evolved for Generations;
  // the best arrangement ends up in this list. Returns its used length.
  int32_t Nest(int32_t PopulationSize, int32_t Generations, float MutationRate = 0.01f,
               float EliteShare = 0.3f);

 private:
  int32_t RoundX(int32_t S) const { return GridX != 0 ? GridX * (S / GridX + 1) : S; }
  int32_t RoundY(int32_t S) const { return GridY != 0 ? GridY * (S / GridY + 1) : S; }
  bool InSpan(int32_t V) const;
  void AddSpan(int32_t Lo, int32_t Hi);
  void AddFreeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t Panel);
  void SplitFreeRects(const TRect& Taken, int32_t Panel);
  void CutFreeRectsAt(int32_t Y);
  int32_t MaxBottom() const;
};

}  // namespace zn
