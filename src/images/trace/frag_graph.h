#pragma once
// The fragment graph: finished fragments end at junctions; walking from
// junction to junction along the fragments that touch one colour yields a
// TFragContour, the closed outline of a region of that colour or of a hole
// in it. The graph chains and orients the contours (outer outlines
// clockwise on the screen, holes counter-clockwise), finds which contours of
// a colour lie inside which, gathers each outer outline with its holes into
// a TFragGroup, and offers the region clean-up: recolouring small regions,
// dropping contours of unwanted colours and fusing the fragments of a
// region surrounded by one other region into one closed fragment.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "images/trace/fragment.h"

namespace zn {

class TFragList;

class TFragJunction {
 public:
  // Registers F in the slot of the direction in which it leaves this point
  // (twice for a fragment that starts and ends here).
  void Attach(TFragment* f);
  // The slot of a direction (south for none); SlotOf answers null for none.
  TFragment*& SlotFor(uint8_t dir);
  TFragment* SlotOf(uint8_t dir) const;

  int32_t X = 0, Y = 0;
  TFragment* West = nullptr;
  TFragment* East = nullptr;
  TFragment* North = nullptr;
  TFragment* South = nullptr;
  int32_t Index = -1;
  uint32_t FreeDirs = 0;
};

class TFragContour {
 public:
  void Add(TFragment* f);
  int32_t FragmentCount() const { return static_cast<int32_t>(Fragments.size()); }
  TFragment* GetFragment(int32_t i) const { return Fragments.at(std::size_t(i)); }
  // Cached signed area; positive for a clockwise outline. An area of 0 is
  // recomputed on every request.
  int32_t GetArea();
  TRect GetBounds();
  TLatticePt FirstPoint() const;
  // The upper end of one of the outline's vertical steps. Halfway down
  // that step no other outline of the colour passes, even where outlines
  // touch at corners: the point to test whether one lies inside another.
  TLatticePt StepPoint() const;
  // The crossing count of the outline at (P.X, P.Y + 1/2); 0 outside the
  // bounds.
  int32_t Winding2Below(const TLatticePt& p);
  uint32_t GetColorMask();
  bool IsTwoColored();
  // Q (of the same colour) lies inside this outline.
  bool Contains(TFragContour& q);
  // Chains the fragments into one walk (straight on preferred over right
  // and left turns) and sets each fragment's direction flag for this colour.
  void Order();
  void Reverse();
  // Links every fragment side of this colour to the largest such contour.
  void AssignFragments();
  // The only other contour that borders this one (this one itself when it
  // borders no other); nil when there are several.
  TFragContour* UniqueNeighbour() const;
  void Recolor(int32_t c);

  int32_t ChildCount() const { return static_cast<int32_t>(Children.size()); }
  TFragContour* GetChild(int32_t i) const { return Children.at(std::size_t(i)); }
  void AddChild(TFragContour* c) { Children.push_back(c); }

  std::vector<TFragment*> Fragments;
  int32_t Color = 0;
  uint32_t ColorMask = 0;  // 0: not computed; all bits: recoloured
  bool BoundsValid = false;
  TRect Bounds;
  int32_t Area = 0;
  int32_t Depth = 0;
  bool Claimed = false;
  int32_t Index = 0;
  std::vector<TFragContour*> Children;
  TFragContour* Parent = nullptr;
};

class TFragGroup {
 public:
  void AddHole(TFragContour* c) { Holes.push_back(c); }
  int32_t HoleCount() const { return static_cast<int32_t>(Holes.size()); }
  TFragContour* GetHole(int32_t i) const { return Holes.at(std::size_t(i)); }

  std::vector<TFragContour*> Holes;
  TFragContour* Outer = nullptr;
};

// Colour ascending, then left edge ascending, then |area| descending.
bool ContourLess(TFragContour* a, TFragContour* b);

class TFragGraph {
 public:
  explicit TFragGraph(TFragList* owner) : Owner(owner) {}

  void Clear();
  TFragJunction* FindOrAddJunction(const TLatticePt& p);
  void TraceColor(int32_t c);
  int32_t ContourCount() const { return static_cast<int32_t>(Contours.size()); }
  TFragContour* GetContour(int32_t i) const { return Contours.at(std::size_t(i)).get(); }
  int32_t GroupCount() const { return static_cast<int32_t>(Groups.size()); }
  TFragGroup* GetGroup(int32_t i) const { return Groups.at(std::size_t(i)).get(); }
  int32_t JunctionCount() const { return static_cast<int32_t>(Junctions.size()); }
  TFragJunction* GetJunction(int32_t i) const { return Junctions.at(std::size_t(i)).get(); }

  void OrderContours();
  void CountEnclosures();
  void OrientContours();
  void BuildContourTree();
  void BuildGroups();
  // Removes every contour whose colour (taken mod 32) has its bit in Mask.
  void DeleteContoursOfColors(uint32_t mask);
  void Simplify();
  // Merges every region of at most MaxArea lattice units into the nearest
  // bordering colour that Nearest (Color, neighbour mask) names.
  template <typename NearestFn>
  void RecolorSmallRegions(int32_t maxArea, NearestFn nearest);

  std::vector<std::unique_ptr<TFragJunction>> Junctions;  // by y, then x
  std::vector<std::unique_ptr<TFragContour>> Contours;
  TFragList* Owner;
  std::vector<std::unique_ptr<TFragGroup>> Groups;

 private:
  void SortContours();
  void ClaimInside(std::vector<TFragContour*>& list);
  void RefineSubtree(TFragContour* c);
  void OfferToGroup(TFragContour* c);
  void PrepareRecolor();
};

template <typename NearestFn>
void TFragGraph::RecolorSmallRegions(int32_t maxArea, NearestFn nearest) {
  PrepareRecolor();
  std::vector<TFragContour*> byArea;
  for (const auto& c : Contours) byArea.push_back(c.get());
  std::stable_sort(byArea.begin(), byArea.end(),
                   [](TFragContour* a, TFragContour* b) { return std::abs(a->GetArea()) < std::abs(b->GetArea()); });
  for (TFragContour* c : byArea)
    if (!c->Claimed && std::abs(c->GetArea()) <= maxArea) c->Recolor(nearest(c->Color, c->GetColorMask()));
}

}  // namespace zn
