#pragma once
// TPlotterDatabase: the plotter command languages the program knows - the
// built-in HPGL and those of the emulations file ("PlotterEmulations.dat"
// in the system data folder), which holds any number of
//   BeginEmulation: / emulation lines (see TPlotterEmulation) / EndEmulation:
// blocks. Invalid blocks are skipped; a valid one replaces an emulation of
// the same name, so a file may redefine "HPGL".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/cutting/plotter_emulation.h"

namespace zn {

inline constexpr char kEmulationsFileName[] = "PlotterEmulations.dat";
// A larger emulations file is not read: the whole file is held in memory,
// and a real one is a few kilobytes.
inline constexpr uintmax_t kMaxEmulationsFileSize = 4u << 20;

class TPlotterDatabase {
 public:
  void Clear() { Emulations.clear(); }
  // The first emulation named exactly Name, or null.
  const TPlotterEmulation* FindEmulation(std::string_view name) const;
  // Reads the emulation blocks of Lines; a new "BeginEmulation:" restarts
  // the block being collected.
  void LoadEmulations(const std::vector<std::string>& lines);
  // Nothing (true) when FileName does not exist; false when it cannot be
  // read or is larger than kMaxEmulationsFileSize (nothing loaded then).
  bool LoadEmulationsFile(const std::string& fileName);
  // Appends the built-in HPGL emulation.
  void AddDefaultHPGL();
  // Orders the emulations by name, comparing bytes (case matters).
  void SortByName();

  std::vector<TPlotterEmulation> Emulations;
};

}  // namespace zn
