#pragma once
// Short node chains for the node editor's tests: nodes given by point,
// weight and sliders, linked open or as a ring, each holding a backup of
// its starting state as the editor's working chain does.
#include <initializer_list>
#include <vector>

#include "curves/curve_node.h"

namespace zn::node_test {

struct TNodeDraft {
  float X, Y;
  float Weight = 0;
  float Slider1 = 0;
  float Slider2 = 0;
};

class TTestChain {
 public:
  TTestChain(std::initializer_list<TNodeDraft> nodes, bool ring) {
    int32_t index = 0;
    for (const TNodeDraft& s : nodes) {
      auto* node = new TCurveNode({s.X, s.Y}, s.Weight);
      node->Slider1 = s.Slider1;
      node->Slider2 = s.Slider2;
      node->Index = index++;
      if (!nodes_.empty()) nodes_.back()->InsertAfter(node);
      nodes_.push_back(node);
    }
    if (ring && nodes_.size() > 1) {
      nodes_.back()->Next = nodes_.front();
      nodes_.front()->Prev = nodes_.back();
    }
    nodes_.front()->SaveBackupChain();
  }
  ~TTestChain() { TCurveNode::FreeChain(nodes_.front()); }
  TTestChain(const TTestChain&) = delete;
  TTestChain& operator=(const TTestChain&) = delete;

  TCurveNode& operator[](size_t i) { return *nodes_[i]; }

 private:
  std::vector<TCurveNode*> nodes_;
};

}  // namespace zn::node_test
