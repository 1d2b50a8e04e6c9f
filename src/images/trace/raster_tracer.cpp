#include "images/trace/raster_tracer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "images/trace/frag_graph.h"

namespace zn {

TFragment*& TFragNode::Slot(uint8_t dir) { return DirectionSlot(*this, dir); }

TFragList::TFragList(int32_t width)
    : CurRow(std::size_t(std::max(width, 0))),
      PrevRow(std::size_t(std::max(width, 0))),
      graph_(std::make_unique<TFragGraph>(this)),
      nodes_(std::size_t(std::max(width, 0))) {}

TFragList::~TFragList() = default;

TFragment* TFragList::GetFinished(int32_t index) const {
  return index >= 0 && index < FinishedCount() ? Finished[std::size_t(index)].get() : nullptr;
}

void TFragList::Renumber() {
  for (std::size_t i = 0; i < Finished.size(); ++i) Finished[i]->Index = int32_t(i);
}

void TFragList::Finish() {
  graph_->Clear();
  std::erase_if(Finished, [](const auto& f) { return f->RightColor() == f->LeftColor(); });
  BuildGraph();
}

void TFragList::DropEmptyFragments() {
  std::erase_if(Finished, [](const auto& f) { return f->PointCount() < 2; });
  Renumber();
}

void TFragList::AddRow(int32_t y) {
  Row = y;
  EmitNewFragments(y);
  RegisterNodes(y);
  if (OnDrawSegment) ReportSegments();
  JoinFragments(y);
  std::swap(PrevRow, CurRow);
  Row = y + 1;
}

std::unique_ptr<TFragment> TFragList::NewStep(const TLatticePt& from, const TLatticePt& to, uint8_t right,
                                              uint8_t left) {
  std::unique_ptr<TFragment> f;
  if (spare_.empty()) {
    f = std::make_unique<TFragment>();
  } else {
    f = std::move(spare_.back());
    spare_.pop_back();
    f->Reset();
  }
  f->AppendPoint(from);
  f->AppendPoint(to);
  f->SetColors(right, left);
  return f;
}

namespace {

uint64_t EightCells(const uint8_t* cells) {
  uint64_t v;
  std::memcpy(&v, cells, sizeof v);
  return v;
}

// The high bit of every byte of eight cells whose colour differs between A
// and B.
uint64_t ColourChanges(uint64_t a, uint64_t b) {
  constexpr uint64_t kColours = 0x3F3F3F3F3F3F3F3Full, kHighBits = 0x8080808080808080ull;
  // A colour difference of at most 63 plus 127 reaches the high bit exactly
  // when it is not 0, and carries into no other byte.
  return (((a ^ b) & kColours) + 0x7F7F7F7F7F7F7F7Full) & kHighBits;
}

}  // namespace

// Horizontal steps along the border with the previous row (one fragment per
// run of equal colour pairs; the run reaching the row's end is left out),
// then vertical steps between horizontally adjacent cells of this row.
// Eight cells at a time: where the two rows are alike no run that ends
// there has a border, and a vertical step lies only where a cell differs
// from its left neighbour.
void TFragList::EmitNewFragments(int32_t y) {
  const int32_t w = Width();
  auto color = [](uint8_t cell) { return uint8_t(cell & 63); };
  const uint8_t* prev = PrevRow.data();
  const uint8_t* cur = CurRow.data();
  int32_t start = 0;
  for (int32_t x = 1; x < w; ++x) {
    const uint8_t runUp = color(prev[start]), runDown = color(cur[start]);
    if (runUp == runDown && x + 8 <= w && ColourChanges(EightCells(prev + x), EightCells(cur + x)) == 0) {
      // A run without a border may as well start at the last of the cells.
      x += 7;
      start = x;
      continue;
    }
    const uint8_t up = color(prev[x]), down = color(cur[x]);
    if (up == runUp && down == runDown) continue;
    if (runUp != runDown) open_.push_back(NewStep({start, y}, {x, y}, runDown, runUp));
    start = x;
  }
  // Where the cells either side keep their colours from the row above, the
  // fragment coming down may be extended instead of joined with a new step
  // (unless every step is reported).
  throughs_.clear();
  const bool extendDown = !OnDrawSegment;
  const auto addStep = [&](int32_t x) {
    if (extendDown && color(prev[x - 1]) == color(cur[x - 1]) && color(prev[x]) == color(cur[x])) {
      nodes_[std::size_t(x)].ThroughRow = y;
      throughs_.push_back(x);
    } else {
      open_.push_back(NewStep({x, y}, {x, y + 1}, color(cur[x - 1]), color(cur[x])));
    }
  };
  int32_t x = 1;
  for (; x + 8 <= w; x += 8)
    for (uint64_t steps = ColourChanges(EightCells(cur + x - 1), EightCells(cur + x)); steps; steps &= steps - 1)
      addStep(x + std::countr_zero(steps) / 8);
  for (; x < w; ++x)
    if (color(cur[x - 1]) != color(cur[x])) addStep(x);
}

// Only the nodes where a fragment ends on this row are looked at: the
// others hold no fragment.
void TFragList::RegisterNodes(int32_t y) {
  const int32_t w = Width();
  touched_.clear();
  auto touch = [&](int32_t x) -> TFragNode& {
    TFragNode& n = nodes_[std::size_t(x)];
    if (n.Row == y) return n;
    n.Row = y;
    const int32_t l = std::max(x - 1, 0);
    const uint64_t bits = (1ull << (PrevRow[l] & 63)) | (1ull << (PrevRow[x] & 63)) | (1ull << (CurRow[l] & 63)) |
                          (1ull << (CurRow[x] & 63));
    // Three or more colours: a bit is left once the lowest two are cleared.
    const uint64_t beyondOne = bits & (bits - 1);
    n.Junction = (beyondOne & (beyondOne - 1)) != 0;
    touched_.push_back(x);
    return n;
  };
  for (const auto& f : open_) {
    const TLatticePt first = f->FirstPoint(), last = f->LastPoint();
    if (first.Y == y && first.X < w) {
      TFragNode& n = touch(first.X);
      n.Slot(f->StartDirection()) = f.get();
      f->SetFlag(kFragStartAtJunction, n.Junction);
    }
    if (last.Y == y && last.X < w) {
      TFragNode& n = touch(last.X);
      n.Slot(f->EndDirection()) = f.get();
      f->SetFlag(kFragEndAtJunction, n.Junction);
    }
  }
  for (const int32_t x : throughs_) {
    TFragNode& n = touch(x);
    if (CanContinueThrough(n.North, y)) continue;
    // The step after all, joined as any other.
    n.ThroughRow = -1;
    open_.push_back(NewStep({x, y}, {x, y + 1}, CurRow[std::size_t(x) - 1] & 63, CurRow[std::size_t(x)] & 63));
    n.South = open_.back().get();
  }
  std::sort(touched_.begin(), touched_.end());
}

void TFragList::ReportSegments() const {
  static constexpr uint32_t kSlotColors[4] = {0x0000FF, 0xFF0000, 0x008000, 0x00FFFF};
  for (const TFragNode& n : nodes_) {
    const TFragment* slots[4] = {n.West, n.North, n.East, n.South};
    for (int32_t s = 0; s < 4; ++s) {
      if (!slots[s]) continue;
      for (int32_t i = 1; i < slots[s]->PointCount(); ++i)
        OnDrawSegment(slots[s]->GetPoint(i - 1), slots[s]->GetPoint(i), kSlotColors[s]);
    }
  }
}

std::unique_ptr<TFragment> TFragList::TakePending(TFragment* f) {
  // During the joining pass Index holds the fragment's place in pending_.
  return std::move(pending_[std::size_t(f->Index)]);
}

void TFragList::JoinFragments(int32_t y) {
  pending_ = std::move(open_);
  open_.clear();
  for (std::size_t i = 0; i < pending_.size(); ++i) pending_[i]->Index = int32_t(i);
  for (const int32_t x : touched_) {
    TFragNode& n = nodes_[std::size_t(x)];
    if (n.ThroughRow == y) {
      // Empty when the fragment went on from its other end.
      if (n.North) ContinueThrough(n.North, y);
      continue;
    }
    for (TFragment* TFragNode::*slot : {&TFragNode::West, &TFragNode::North, &TFragNode::East, &TFragNode::South}) {
      TFragment* f = n.*slot;
      if (!f) continue;
      // Each try clears F's slots first, so none is left once both fail.
      while (ExtendEnd(f, y)) {
      }
      while (ExtendStart(f, y)) {
      }
      std::unique_ptr<TFragment> owned = TakePending(f);
      if (f->HasFlag(kFragStartAtJunction) && f->HasFlag(kFragEndAtJunction)) {
        Finished.push_back(std::move(owned));
      } else if (f->IsClosed()) {
        f->SetFlag(kFragClosed, true);
        Finished.push_back(std::move(owned));
      } else {
        open_.push_back(std::move(owned));
      }
    }
  }
  pending_.clear();
  for (const int32_t x : touched_) {
    const TFragNode& n = nodes_[std::size_t(x)];
    if (n.West || n.East || n.North || n.South) throw std::logic_error("Not all Fragments processed");
  }
}

// F (coming down into its nodes on row Y) joined with the steps down from
// them as ExtendEnd and ExtendStart would join them: F turned to run left
// to right (by its ends), then every end of it on the row taken one step
// down. The cells either side of such an end must have F's colours, as
// they had above: the border runs straight down through its node, and F
// meets nothing else on the row. Its ends' nodes are no junctions.
bool TFragList::CanContinueThrough(const TFragment* f, int32_t y) const {
  if (!f) return false;
  const bool reverse = f->LastPoint().X < f->FirstPoint().X;
  const TLatticePt first = reverse ? f->LastPoint() : f->FirstPoint();
  const TLatticePt last = reverse ? f->FirstPoint() : f->LastPoint();
  const uint16_t colors = reverse ? f->ColorKey() : f->Colors;
  // Walking down a step, the cell left of it is on the right; F runs down
  // at its last point and up from its first.
  const auto goesOn = [&](const TLatticePt& end, bool down) {
    if (end.Y != y) return true;
    const uint8_t west = CurRow[std::size_t(end.X) - 1] & 63, east = CurRow[std::size_t(end.X)] & 63;
    return colors == (down ? uint16_t(west | east << 8) : uint16_t(east | west << 8));
  };
  return goesOn(last, true) && goesOn(first, false);
}

void TFragList::ContinueThrough(TFragment* f, int32_t y) {
  if (f->LastPoint().X < f->FirstPoint().X) f->Reverse();
  const TLatticePt first = f->FirstPoint(), last = f->LastPoint();
  if (last.Y == y) {
    nodes_[std::size_t(last.X)].North = nullptr;
    f->AppendPoint({last.X, y + 1});
  }
  if (first.Y == y) {
    nodes_[std::size_t(first.X)].North = nullptr;
    f->PrependPoint({first.X, y + 1});
  }
  open_.push_back(TakePending(f));
}

void TFragList::ClearSlotsOnRow(TFragment* f, int32_t y) {
  const int32_t w = Width();
  const TLatticePt first = f->FirstPoint(), last = f->LastPoint();
  if (first.Y == y && first.X >= 0 && first.X < w) {
    TFragment*& s = nodes_[std::size_t(first.X)].Slot(f->StartDirection());
    if (s == f) s = nullptr;
  }
  if (last.Y == y && last.X >= 0 && last.X < w) {
    TFragment*& s = nodes_[std::size_t(last.X)].Slot(f->EndDirection());
    if (s == f) s = nullptr;
  }
}

namespace {

// The slots tried at a fragment's end (start), left turn first, by the
// turn index (west, south, east, north) of its end (start) direction.
constexpr uint8_t kEndCandidates[4][3] = {{kDirNorth, kDirEast, kDirSouth},
                                          {kDirWest, kDirNorth, kDirEast},
                                          {kDirSouth, kDirWest, kDirNorth},
                                          {kDirEast, kDirSouth, kDirWest}};
constexpr uint8_t kStartCandidates[4][3] = {{kDirSouth, kDirEast, kDirNorth},
                                            {kDirEast, kDirNorth, kDirWest},
                                            {kDirNorth, kDirWest, kDirSouth},
                                            {kDirWest, kDirSouth, kDirEast}};

}  // namespace

bool TFragList::ExtendEnd(TFragment* f, int32_t y) {
  ClearSlotsOnRow(f, y);
  if (f->LastPoint().X < f->FirstPoint().X) f->Reverse();
  const TLatticePt last = f->LastPoint();
  if (last.Y != y || last.X < 0 || last.X >= Width()) return false;
  TFragNode& n = nodes_[std::size_t(last.X)];
  f->SetFlag(kFragEndAtJunction, n.Junction);
  if (n.Junction) return false;
  const uint8_t* dirs = kEndCandidates[DirIndex(f->EndDirection())];
  for (int32_t k = 0; k < 3; ++k) {
    TFragment* g = n.Slot(dirs[k]);
    if (!g || g == f) continue;
    if (!f->HasFlag(kFragEndAtJunction) && !g->HasFlag(kFragStartAtJunction) && last == g->FirstPoint() &&
        f->Colors == g->Colors) {
      ClearSlotsOnRow(g, y);
      f->AppendFragment(*g);
    } else if (!f->HasFlag(kFragEndAtJunction) && !g->HasFlag(kFragEndAtJunction) && last == g->LastPoint() &&
               g->ColorKey() == f->Colors) {
      ClearSlotsOnRow(g, y);
      f->AppendReversed(*g);
    } else {
      continue;
    }
    spare_.push_back(TakePending(g));  // its steps now belong to F
    return true;
  }
  return false;
}

bool TFragList::ExtendStart(TFragment* f, int32_t y) {
  ClearSlotsOnRow(f, y);
  const TLatticePt first = f->FirstPoint();
  if (first.Y != y || first.X < 0 || first.X >= Width()) return false;
  TFragNode& n = nodes_[std::size_t(first.X)];
  f->SetFlag(kFragStartAtJunction, n.Junction);
  if (n.Junction) return false;
  const uint8_t* dirs = kStartCandidates[DirIndex(f->StartDirection())];
  for (int32_t k = 0; k < 3; ++k) {
    TFragment* g = n.Slot(dirs[k]);
    if (!g || g == f) continue;
    if (!g->HasFlag(kFragEndAtJunction) && !f->HasFlag(kFragStartAtJunction) && g->LastPoint() == first &&
        f->Colors == g->Colors) {
      ClearSlotsOnRow(g, y);
      g->Reverse();
      f->PrependReversed(*g);
    } else if (!g->HasFlag(kFragStartAtJunction) && !f->HasFlag(kFragStartAtJunction) && g->FirstPoint() == first &&
               g->ColorKey() == f->Colors) {
      ClearSlotsOnRow(g, y);
      f->PrependReversed(*g);
    } else {
      continue;
    }
    spare_.push_back(TakePending(g));
    return true;
  }
  return false;
}

}  // namespace zn
