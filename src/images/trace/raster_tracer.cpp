#include "images/trace/raster_tracer.h"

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

// Horizontal steps along the border with the previous row (one fragment per
// run of equal colour pairs; the run reaching the row's end is left out),
// then vertical steps between horizontally adjacent cells of this row.
void TFragList::EmitNewFragments(int32_t y) {
  const int32_t w = Width();
  auto color = [](uint8_t cell) { return uint8_t(cell & 63); };
  int32_t start = 0;
  for (int32_t x = 1; x < w; ++x) {
    const uint8_t up = color(PrevRow[x]), down = color(CurRow[x]);
    const uint8_t runUp = color(PrevRow[start]), runDown = color(CurRow[start]);
    if (up == runUp && down == runDown) continue;
    if (runUp != runDown) {
      auto f = std::make_unique<TFragment>();
      f->Points = {PackPoint({start, y}), PackPoint({x, y})};
      f->SetColors(runDown, runUp);
      open_.push_back(std::move(f));
    }
    start = x;
  }
  for (int32_t x = 1; x < w; ++x) {
    const uint8_t left = color(CurRow[x - 1]), right = color(CurRow[x]);
    if (left == right) continue;
    auto f = std::make_unique<TFragment>();
    f->Points = {PackPoint({x, y}), PackPoint({x, y + 1})};
    f->SetColors(left, right);
    open_.push_back(std::move(f));
  }
}

void TFragList::RegisterNodes(int32_t y) {
  const int32_t w = Width();
  for (int32_t x = 0; x < w; ++x) {
    TFragNode& n = nodes_[std::size_t(x)];
    n = TFragNode{};
    const int32_t l = std::max(x - 1, 0);
    n.UpperLeft = PrevRow[l] & 63;
    n.UpperRight = PrevRow[x] & 63;
    n.LowerLeft = CurRow[l] & 63;
    n.LowerRight = CurRow[x] & 63;
    const uint64_t bits = (1ull << n.UpperLeft) | (1ull << n.UpperRight) | (1ull << n.LowerLeft) | (1ull << n.LowerRight);
    // Three or more colours: a bit is left once the lowest two are cleared.
    const uint64_t beyondOne = bits & (bits - 1);
    n.Junction = (beyondOne & (beyondOne - 1)) != 0;
  }
  for (const auto& f : open_) {
    const TLatticePt first = f->FirstPoint(), last = f->LastPoint();
    if (first.Y == y && first.X < w) {
      TFragNode& n = nodes_[std::size_t(first.X)];
      n.Slot(f->StartDirection()) = f.get();
      f->SetFlag(kFragStartAtJunction, n.Junction);
    }
    if (last.Y == y && last.X < w) {
      TFragNode& n = nodes_[std::size_t(last.X)];
      n.Slot(f->EndDirection()) = f.get();
      f->SetFlag(kFragEndAtJunction, n.Junction);
    }
  }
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
  for (TFragNode& n : nodes_) {
    for (TFragment* TFragNode::*slot : {&TFragNode::West, &TFragNode::North, &TFragNode::East, &TFragNode::South}) {
      TFragment* f = n.*slot;
      if (!f) continue;
      while (ExtendEnd(f, y)) {
      }
      while (ExtendStart(f, y)) {
      }
      ClearSlotsOnRow(f, y);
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
  for (const TFragNode& n : nodes_)
    if (n.West || n.East || n.North || n.South) throw std::logic_error("Not all Fragments processed");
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
    TakePending(g);  // destroyed: its steps now belong to F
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
    TakePending(g);
    return true;
  }
  return false;
}

}  // namespace zn
