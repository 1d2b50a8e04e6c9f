/*
 * Places rectangles one by one into free rectangles, then searches over item order and orientation
 * for a shorter result. Nest packs the list as given, builds shuffled clones and lets Evolve breed
 * them; a shorter clone is copied back into the list. Pack must run before Compact, since
 * PlaceItem assigns the panel numbers by which Compact moves items and sets UsedLength. The random
 * draws come from one generator in a fixed order, which keeps results repeatable.
 */
#include "output/cutting/pack_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zn {

namespace {

bool Contains(const TPackFreeRect& Outer, const TPackFreeRect& Inner) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

TPackFreeRect MakeFreeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                           int32_t Panel) {
  return {Left, Top, Right, Bottom, Right - Left, Bottom - Top, Panel};
}

}  // namespace

TPackList::TPackList(int32_t MediaWidth, int32_t PanelLength)
    : MediaWidth(MediaWidth), PanelLength(PanelLength) {}

// Index stays -1 until NumberItems runs, and Crossover refuses such items.
int32_t TPackList::NewItem(const TRect& R, void* Data, int32_t Panel, int32_t Priority,
                           bool AvoidSpans, bool Fixed) {
  TPackItem Item;
  Item.Left = R.Left;
  Item.Top = R.Top;
  Item.Right = R.Right;
  Item.Bottom = R.Bottom;
  Item.Width = R.Right - R.Left;
  Item.Height = R.Bottom - R.Top;
  Item.Panel = Panel;
  Item.Priority = Priority;
  Item.AvoidSpans = AvoidSpans ? 1 : 0;
  Item.Fixed = Fixed ? 1 : 0;
  Item.Data = Data;
  Items.push_back(Item);
  return Count() - 1;
}

void TPackList::Clear() {
  Items.clear();
  FreeRects.clear();
  Spans.clear();
  UsedLength = 0;
}

// Index identifies an item wherever shuffling moves it; Crossover relies on it to take each item
// exactly once.
void TPackList::NumberItems() {
  for (int32_t I = 0; I < Count(); ++I) Items[I].Index = I;
}

void TPackList::TurnItem(TPackItem& Item) {
  std::swap(Item.Width, Item.Height);
  Item.Right = Item.Left + Item.Width;
  Item.Bottom = Item.Top + Item.Height;
}

void TPackList::Shuffle(bool Flip, TLcgRandom& Rng) {
  for (int32_t I = FixedCount; I < Count(); ++I) {
    std::swap(Items[I], Items[FixedCount + Rng.Random(Count() - FixedCount)]);
    // Only the size is swapped here; the next pack recomputes the corners.
    if (Flip && Rng.Random(1000) < 500) std::swap(Items[I].Width, Items[I].Height);
  }
}

void TPackList::Mutate(bool Flip, bool Swap, int32_t Start, TLcgRandom& Rng) {
  const int32_t Range = Count() - Start;
  if (Start < 0 || Range <= 0) return;
  if (Flip) TurnItem(Items[Start + Rng.Random(Range)]);
  if (Swap) {
    const int32_t B = Rng.Random(Range);
    const int32_t A = Rng.Random(Range);
    std::swap(Items[Start + A], Items[Start + B]);
  }
}

void TPackList::Pack() {
  FreeRects.clear();
  Spans.clear();
  UsedLength = 0;
  int32_t Y = StartY;
  const int32_t Fixed = std::clamp(FixedCount, 0, Count());

  std::vector<int32_t> Order;
  Order.reserve(Items.size());
  int32_t CurrentPanel = -1;
  if (Fixed > 0) {
    int32_t Lowest = std::numeric_limits<int32_t>::min();
    for (int32_t I = 0; I < Fixed; ++I) {
      Lowest = std::max(Lowest, Items[I].Bottom);
      Order.push_back(I);
    }
    const int32_t Height = RoundY(Lowest + 2 * MarginY);
    AddFreeRect(0, Y, MediaWidth, Y + Height, 0);
    Y += Height + 1;
    CurrentPanel = 0;
  }
  for (int32_t Priority = 2; Priority >= 0; --Priority)
    for (int32_t I = Fixed; I < Count(); ++I)
      if (Items[I].Priority == Priority) Order.push_back(I);
  // Items of any other class still get a place, after the known classes.
  for (int32_t I = Fixed; I < Count(); ++I)
    if (Items[I].Priority < 0 || Items[I].Priority > 2) Order.push_back(I);

  for (int32_t I : Order) {
    TPackItem& Item = Items[I];
    if (PlaceItem(Item)) continue;
    // The failed attempt may have turned the item, so its height is read only now. The strip fits
    // the taller of item and panel: height 50 with PanelLength 2000 and MarginY 2 gives 2004 when
    // GridY is 0.
    const int32_t Length = RoundY(std::max(Item.Height, PanelLength) + 2 * MarginY);
    ++CurrentPanel;
    AddFreeRect(0, Y, MediaWidth, Y + Length, CurrentPanel);
    // SplitFreeRects counts touching edges as meeting; the gap of 1 keeps an item in this strip
    // from splitting the next one and giving its parts the wrong panel.
    Y += Length + 1;
    PlaceItem(Item);
  }
}

bool TPackList::InSpan(int32_t V) const {
  return std::any_of(Spans.begin(), Spans.end(),
                     [V](const TPackSpan& S) { return S.Lo <= V && V <= S.Hi; });
}

// One pass is enough because the stored spans never overlap each other: with 0-10 and 20-30
// stored, adding 8-22 grows first to 0-22, then to 0-30.
void TPackList::AddSpan(int32_t Lo, int32_t Hi) {
  TPackSpan Merged{Lo, Hi};
  std::vector<TPackSpan> Kept;
  for (const TPackSpan& S : Spans) {
    if (S.Lo <= Merged.Hi && S.Hi >= Merged.Lo) {
      Merged.Lo = std::min(Merged.Lo, S.Lo);
      Merged.Hi = std::max(Merged.Hi, S.Hi);
    } else {
      Kept.push_back(S);
    }
  }
  Kept.push_back(Merged);
  Spans = std::move(Kept);
}

// Compact moves items without updating Spans; this derives them again from the current positions.
void TPackList::RebuildSpans() {
  Spans.clear();
  for (const TPackItem& Item : Items) AddSpan(Item.Top, Item.Bottom);
}

void TPackList::AddFreeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                            int32_t Panel) {
  FreeRects.push_back(MakeFreeRect(Left, Top, Right, Bottom, Panel));
}

// Takes the lowest Top, then the leftmost, among the free rectangles that fit the item with its
// margins and grid rounding; false when none does. A fixed item keeps its corners and always
// succeeds.
bool TPackList::PlaceItem(TPackItem& Item) {
  auto Sizes = [&](int32_t& W, int32_t& H) {
    W = RoundX(Item.Width + 2 * MarginX);
    H = RoundY(Item.Height + 2 * MarginY);
  };
  int32_t W = 0;
  int32_t H = 0;
  Sizes(W, H);
  int32_t X = Item.Left;
  int32_t Y = Item.Top;
  int32_t Panel = -1;
  if (!Item.Fixed) {
    // A strip wider than the media is turned when it is flatter than wide.
    if (H < W && MediaWidth < W) {
      // With media 600 and margins of 2, a 700 x 300 item needs 704 x 304, so it is turned and
      // needs 304 x 704. The turn stays even if no place is found.
      std::swap(Item.Width, Item.Height);
      Sizes(W, H);
    }
    W = std::min(W, MediaWidth);
    const TPackFreeRect* Chosen = nullptr;
    for (const TPackFreeRect& R : FreeRects) {
      if (R.Width < W || R.Height < H) continue;
      int32_t Top = R.Top;
      if (Item.AvoidSpans && InSpan(Top + H)) {
        // The cell's lower edge would fall within an occupied span, so try the bottom of the free
        // rectangle instead, where the upper edge must be clear of spans.
        Top = R.Bottom - H;
        if (InSpan(Top)) continue;
      }
      if (Chosen == nullptr || Top < Y || (Top == Y && R.Left < X)) {
        Chosen = &R;
        X = R.Left;
        Y = Top;
      }
    }
    if (Chosen == nullptr) return false;
    // Read before SplitFreeRects rebuilds the vector that Chosen points into.
    Panel = Chosen->Panel;
  }

  Item.Panel = Panel;
  SplitFreeRects({X, Y, X + W, Y + H}, Panel);
  // Free rectangles beside the item are divided at the cell's lower edge, so no later cell taken
  // from them can straddle that line.
  if (Item.AvoidSpans) CutFreeRectsAt(Y + H);
  if (!Item.Fixed) {
    Item.Left = X + MarginX;
    Item.Top = Y + MarginY;
    Item.Right = Item.Left + Item.Width;
    Item.Bottom = Item.Top + Item.Height;
  }
  AddSpan(Item.Top, Item.Bottom);
  return true;
}

// The parts may overlap: taking 0,0-104,54 from 0,0-600,2004 leaves 105,0-600,2004 and
// 0,55-600,2004. Hence every free rectangle the cell meets has to be split, not just the chosen
// one.
void TPackList::SplitFreeRects(const TRect& Taken, int32_t Panel) {
  std::vector<TPackFreeRect> Parts;
  std::vector<TPackFreeRect> Untouched;
  for (const TPackFreeRect& R : FreeRects) {
    const bool Meets = R.Left <= Taken.Right && R.Right >= Taken.Left && R.Top <= Taken.Bottom &&
                       R.Bottom >= Taken.Top;
    if (!Meets) {
      Untouched.push_back(R);
      continue;
    }
    // Parts narrower or lower than 2 are slivers no item can use.
    if (Taken.Left - 1 - R.Left >= 2)
      Parts.push_back(MakeFreeRect(R.Left, R.Top, Taken.Left - 1, R.Bottom, Panel));
    if (Taken.Top - 1 - R.Top >= 2)
      Parts.push_back(MakeFreeRect(R.Left, R.Top, R.Right, Taken.Top - 1, Panel));
    if (R.Right - (Taken.Right + 1) >= 2)
      Parts.push_back(MakeFreeRect(Taken.Right + 1, R.Top, R.Right, R.Bottom, Panel));
    if (R.Bottom - (Taken.Bottom + 1) >= 2)
      Parts.push_back(MakeFreeRect(R.Left, Taken.Bottom + 1, R.Right, R.Bottom, Panel));
  }
  // Drop parts inside another part (of two equal parts the later one goes).
  std::vector<bool> Dropped(Parts.size(), false);
  for (size_t I = 0; I < Parts.size(); ++I)
    for (size_t J = 0; J < Parts.size() && !Dropped[I]; ++J) {
      if (I == J || Dropped[J] || !Contains(Parts[J], Parts[I])) continue;
      if (!Contains(Parts[I], Parts[J]) || J < I) Dropped[I] = true;
    }
  FreeRects.clear();
  for (size_t I = Parts.size(); I-- > 0;)
    if (!Dropped[I]) FreeRects.push_back(Parts[I]);
  FreeRects.insert(FreeRects.end(), Untouched.begin(), Untouched.end());
}

void TPackList::CutFreeRectsAt(int32_t Y) {
  std::vector<TPackFreeRect> Cut;
  for (const TPackFreeRect& R : FreeRects) {
    if (R.Top < Y && Y < R.Bottom) {
      Cut.push_back(MakeFreeRect(R.Left, R.Top, R.Right, Y, R.Panel));
      Cut.push_back(MakeFreeRect(R.Left, Y, R.Right, R.Bottom, R.Panel));
    } else {
      Cut.push_back(R);
    }
  }
  FreeRects = std::move(Cut);
}

int32_t TPackList::MaxBottom() const {
  int32_t Result = 0;
  bool Any = false;
  for (const TPackItem& Item : Items) {
    Result = Any ? std::max(Result, Item.Bottom) : Item.Bottom;
    Any = true;
  }
  return Result;
}

// Each panel is moved to two margins below the deepest item of the one before, and later panels
// move along with it; the first unused panel number ends the loop. A deepest bottom of 152, a next
// top of 2007 and MarginY 2 give a shift of 1851 and a new top of 156.
void TPackList::Compact() {
  for (int32_t P = 0;; ++P) {
    int32_t A = StartY;
    bool PreviousAny = false;
    int32_t B = 0;
    bool Any = false;
    for (const TPackItem& Item : Items) {
      if (P > 0 && Item.Panel == P - 1) {
        A = PreviousAny ? std::max(A, Item.Bottom) : Item.Bottom;
        PreviousAny = true;
      }
      if (Item.Panel == P) {
        B = Any ? std::min(B, Item.Top) : Item.Top;
        Any = true;
      }
    }
    if (!Any) break;
    const int32_t Shift = B - A - 2 * MarginY;
    for (TPackItem& Item : Items) {
      if (Item.Panel < P) continue;
      Item.Top -= Shift;
      Item.Bottom -= Shift;
    }
  }
  UsedLength = MaxBottom();
}

std::unique_ptr<TPackList> TPackList::Clone(bool WithItems) const {
  auto Copy = std::make_unique<TPackList>(MediaWidth, PanelLength);
  Copy->StartY = StartY;
  Copy->MarginX = MarginX;
  Copy->MarginY = MarginY;
  Copy->FixedCount = FixedCount;
  if (WithItems) {
    Copy->Items = Items;
    Copy->UsedLength = UsedLength;
  } else {
    // A length of -1 would win any comparison in Evolve, so a child must be packed and compacted
    // before it joins the population.
    Copy->UsedLength = -1;
  }
  return Copy;
}

void TPackList::AssignFrom(const TPackList& Source) {
  MediaWidth = Source.MediaWidth;
  PanelLength = Source.PanelLength;
  MarginX = Source.MarginX;
  MarginY = Source.MarginY;
  FixedCount = Source.FixedCount;
  UsedLength = Source.UsedLength;
  Items = Source.Items;
}

// Child has to arrive empty. It takes A's items up to the cut, then B's from there on, then those
// still missing in A's order: A = 0 1 2 3 4 and B = 4 2 0 3 1 cut at 2 give 0 1 3 2 4. The cut is
// not below Start, so the leading fixed items stay in front.
void TPackList::Crossover(const TPackList& A, const TPackList& B, TPackList& Child,
                          int32_t Start, TLcgRandom& Rng) {
  const int32_t N = A.Count();
  if (B.Count() != N) return;
  auto Valid = [N](const TPackItem& Item) { return Item.Index >= 0 && Item.Index < N; };
  if (!std::all_of(A.Items.begin(), A.Items.end(), Valid) ||
      !std::all_of(B.Items.begin(), B.Items.end(), Valid))
    return;

  bool Same = true;
  for (int32_t I = 0; I < N && Same; ++I) Same = A.Items[I].Index == B.Items[I].Index;
  // Parents in the same order would only reproduce that order, so a copy of A is mutated instead.
  if (Same) {
    Child.Items = A.Items;
    const int32_t M = Rng.Random(4);
    for (int32_t K = Start; K <= M; ++K) Child.Mutate(true, true, Start, Rng);
    return;
  }

  const int32_t Cut = std::clamp(Start + Rng.Random(N - Start), 0, N);
  std::vector<bool> Taken(N, false);
  auto Take = [&](const TPackItem& Item) {
    if (Taken[Item.Index]) return;
    Taken[Item.Index] = true;
    Child.Items.push_back(Item);
  };
  for (int32_t I = 0; I < Cut; ++I) Take(A.Items[I]);
  for (int32_t I = Cut; I < N; ++I) Take(B.Items[I]);
  for (const TPackItem& Item : A.Items) Take(Item);
}

int32_t TPackList::Evolve(TPackPopulation& Population, TPackList& Best, float MutationRate,
                          float EliteShare, TLcgRandom& Rng) {
  const int32_t N = static_cast<int32_t>(Population.size());
  if (N == 0) return Best.UsedLength;
  // At least one survivor is needed to draw parents from; 10 members at 0.3 keep 3.
  const int32_t Elite =
      std::clamp(static_cast<int32_t>(std::lround(N * static_cast<double>(EliteShare))), 1, N);

  TPackPopulation Survivors;
  for (int32_t K = 0; K < Elite; ++K) {
    auto Shortest = Population.begin();
    for (auto It = Population.begin(); It != Population.end(); ++It)
      if ((*It)->UsedLength < (*Shortest)->UsedLength) Shortest = It;
    Survivors.push_back(std::move(*Shortest));
    Population.erase(Shortest);
  }
  Population.clear();

  for (int32_t K = 0; K < N - Elite; ++K) {
    const TPackList& A = *Survivors[Rng.Random(Elite)];
    const TPackList& B = *Survivors[Rng.Random(Elite)];
    auto Child = A.Clone(false);
    Crossover(A, B, *Child, A.FixedCount, Rng);
    if (Rng.Fraction() <= MutationRate) Child->Mutate(true, true, Child->FixedCount, Rng);
    Child->Pack();
    Child->Compact();
    Population.push_back(std::move(Child));
  }
  // Survivors are moved only after breeding, because the parents are referenced in that vector
  // until then; they bring the size back to N.
  for (auto& Survivor : Survivors) Population.push_back(std::move(Survivor));

  // Best changes only for a strictly shorter member, so its length never grows.
  const TPackList* Better = nullptr;
  for (const auto& Member : Population)
    if (Member->UsedLength < (Better ? Better->UsedLength : Best.UsedLength)) Better = Member.get();
  if (Better != nullptr) Best.AssignFrom(*Better);
  return Best.UsedLength;
}

// Numbering comes before cloning so that all members agree on which item an Index means.
TPackPopulation TPackList::MakePopulation(int32_t Size, TLcgRandom& Rng) {
  NumberItems();
  Rng.SetSeed(0);
  TPackPopulation Population;
  for (int32_t K = 0; K < Size; ++K) {
    auto Member = Clone(true);
    Member->Shuffle(true, Rng);
    Member->Pack();
    Member->Compact();
    Population.push_back(std::move(Member));
  }
  return Population;
}

int32_t TPackList::Nest(int32_t PopulationSize, int32_t Generations, float MutationRate,
                        float EliteShare) {
  // The arrangement as given sets the length to beat; with no generations it is the result.
  Pack();
  Compact();
  TLcgRandom Rng;
  TPackPopulation Population = MakePopulation(PopulationSize, Rng);
  for (int32_t G = 0; G < Generations; ++G)
    Evolve(Population, *this, MutationRate, EliteShare, Rng);
  return UsedLength;
}

}  // namespace zn
