#pragma once
// The fuzz targets built into the replay program, by name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zn::fuzz {

struct FuzzTarget {
  std::string Name;
  int (*Run)(const uint8_t* data, size_t size);
};

const std::vector<FuzzTarget>& FuzzTargets();

}  // namespace zn::fuzz
