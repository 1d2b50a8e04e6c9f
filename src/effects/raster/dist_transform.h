#pragma once
// TDistTransform: the exact squared Euclidean distance transform of a
// TSingleMap (Felzenszwalb and Huttenlocher's lower envelope of parabolas,
// one pass over the columns, one over the rows). Every cell becomes its
// squared distance, in cells, to the nearest cell that held 0. A map
// without any zero cell gets values around 2^31 everywhere.
#include <cstdint>
#include <vector>

#include "text/single_map.h"

namespace zn {

class TDistTransform {
 public:
  explicit TDistTransform(TSingleMap& map) : map_(map) {}
  void Run();

 private:
  // D[0 .. N-1] := the lower envelope of the parabolas rooted in F.
  void Transform1D(int32_t n);

  TSingleMap& map_;
  std::vector<float> f_;
  std::vector<float> d_;
  std::vector<int32_t> v_;
  std::vector<int32_t> z_;
};

}  // namespace zn
