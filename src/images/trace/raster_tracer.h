#pragma once
// TFragList: the scan-line stage of the raster tracer. The caller fills
// CurRow with one row of colour indices (the low 6 bits count; index 0 is
// the outside colour by convention) and calls AddRow with consecutive rows
// from 0. Every boundary step between pixels of different indices becomes a
// TFragment; at corners where only two colours meet the steps are joined
// into longer fragments, and a fragment is finished once both its ends stop
// at junctions (three or four colours) or it closes on itself. Fragments
// with a free end that no later row continues (a boundary running off the
// raster's right or bottom edge) are dropped, so a caller that wants every
// region closed gives the outermost pixels the outside index.
//
// After the last row, Finish (or BuildGraph) builds the fragment graph of
// contours and groups (frag_graph.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "images/trace/fragment.h"

namespace zn {

class TFragGraph;

struct TFragNode {
  TFragment* West = nullptr;
  TFragment* East = nullptr;
  TFragment* North = nullptr;
  TFragment* South = nullptr;
  bool Junction = false;
  // The row Junction was worked out for.
  int32_t Row = -1;
  // The row on which a border runs straight down through the node and the
  // fragment that comes down into it goes on without a step of its own.
  int32_t ThroughRow = -1;

  TFragment*& Slot(uint8_t dir);
};

class TFragList {
 public:
  explicit TFragList(int32_t width);
  ~TFragList();
  TFragList(const TFragList&) = delete;
  TFragList& operator=(const TFragList&) = delete;

  int32_t Width() const { return static_cast<int32_t>(CurRow.size()); }
  // Processes CurRow as lattice row Y (callers pass Row), then swaps the rows.
  void AddRow(int32_t y);

  int32_t FinishedCount() const { return static_cast<int32_t>(Finished.size()); }
  // Nil for an index out of range.
  TFragment* GetFinished(int32_t index) const;
  // Clears the graph, drops the finished fragments with one colour on both
  // sides and builds the graph again.
  void Finish();
  void Renumber();

  // The graph stage (frag_graph.cpp).
  void BuildGraph();
  void BuildContours();
  void DeleteContoursOfColors(uint32_t mask);
  void Simplify();
  // Frees the finished fragments with fewer than two points and renumbers.
  void DropEmptyFragments();
  TFragGraph& Graph() { return *graph_; }

  std::vector<uint8_t> CurRow;
  std::vector<uint8_t> PrevRow;
  int32_t Row = 0;
  // Optional inspection hook: every step of the fragments registered at a
  // node of the row, with a colour per slot.
  std::function<void(const TLatticePt&, const TLatticePt&, uint32_t)> OnDrawSegment;

  std::vector<std::unique_ptr<TFragment>> Finished;

 private:
  void EmitNewFragments(int32_t y);
  void RegisterNodes(int32_t y);
  void ReportSegments() const;
  void JoinFragments(int32_t y);
  // Whether the fragment F that comes down into a node of row Y can simply
  // go on through it (and through its other end's node, where that lies on
  // the row too), and that extension.
  bool CanContinueThrough(const TFragment* f, int32_t y) const;
  void ContinueThrough(TFragment* f, int32_t y);
  void ClearSlotsOnRow(TFragment* f, int32_t y);
  bool ExtendEnd(TFragment* f, int32_t y);
  bool ExtendStart(TFragment* f, int32_t y);
  std::unique_ptr<TFragment> TakePending(TFragment* f);
  // A fragment of one step, reusing a spare one's storage.
  std::unique_ptr<TFragment> NewStep(const TLatticePt& from, const TLatticePt& to, uint8_t right, uint8_t left);

  std::unique_ptr<TFragGraph> graph_;
  std::vector<std::unique_ptr<TFragment>> open_;
  std::vector<std::unique_ptr<TFragment>> pending_;
  std::vector<TFragNode> nodes_;
  // The nodes where fragments end on the current row, left to right.
  std::vector<int32_t> touched_;
  // The nodes of the current row that a border runs straight down through.
  std::vector<int32_t> throughs_;
  // Fragments joined into others, kept for their point storage.
  std::vector<std::unique_ptr<TFragment>> spare_;
};

}  // namespace zn
