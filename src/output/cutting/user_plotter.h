#pragma once
// TUserPlotter: one cutter the user set up - its description, settings and
// command language - parsed from the definition text the cut spooler
// stores for it:
//   BeginPlotter:   / the description line /  EndPlotter:
//   BeginSettings:  / the settings line /     EndSettings:
//   BeginEmulation: / the emulation lines /   EndEmulation:
// Lines outside a block are ignored; empty lines inside one are skipped.
#include <optional>
#include <string>
#include <vector>

#include "output/cutting/plotter_emulation.h"
#include "output/cutting/plotter_info.h"

namespace zn {

inline constexpr char kBeginPlotterLine[] = "BeginPlotter:";
inline constexpr char kEndPlotterLine[] = "EndPlotter:";
inline constexpr char kBeginSettingsLine[] = "BeginSettings:";
inline constexpr char kEndSettingsLine[] = "EndSettings:";
inline constexpr char kBeginEmulationLine[] = "BeginEmulation:";
inline constexpr char kEndEmulationLine[] = "EndEmulation:";

class TUserPlotter {
 public:
  std::string Name;  // the name the definition is stored under
  std::optional<TPlotterEmulation> Emulation;
  std::optional<TPlotterInfo> Info;
  std::optional<TPlotterSettings> Settings;

  // Parses a definition. An empty block or a failed parse leaves its part
  // missing, and a later block of a kind replaces the earlier result. True
  // when all three parts are present; otherwise all three are dropped.
  [[nodiscard]] bool Parse(const std::vector<std::string>& lines);
  // The definition text Parse reads back to the same three parts; requires
  // all three (an assertion failure otherwise).
  std::vector<std::string> FormatLines() const;
};

}  // namespace zn
