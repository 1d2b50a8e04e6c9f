#pragma once
// A cutter's description (TPlotterInfo) and its settings (TPlotterSettings),
// each one line of tab-separated fields written by the cut spooler program.
// This program uses the plotter id and the media size of the description;
// the other fields are kept and written back as they are, so a definition
// saved here loses nothing of what the spooler stored.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/cutting/tab_fields.h"

namespace zn {

class TPlotterInfo : public TTabRecord {
 public:
  // Field indices: 0 plotter id, 1 and 2 required texts, 3 and 4 media width
  // and length in millimetres; 17 fields in all.
  static constexpr size_t kPlotterIDField = 0;
  static constexpr size_t kMediaWidthField = 3;
  static constexpr size_t kMediaLengthField = 4;
  static constexpr size_t kFieldCount = 17;

  TPlotterInfo();

  // Reads Line (missing fields count as empty); valid when the plotter id is
  // at least 0 and fields 1 and 2 are not empty.
  [[nodiscard]] bool Parse(std::string_view line);

  int32_t PlotterID() const { return Integer(kPlotterIDField); }
  float MediaWidth() const { return Float(kMediaWidthField); }
  float MediaLength() const { return Float(kMediaLengthField); }
};

class TPlotterSettings : public TTabRecord {
 public:
  static constexpr size_t kFieldCount = 23;

  TPlotterSettings();

  // Reads Line; valid when fields 0 and 3 are not empty.
  [[nodiscard]] bool Parse(std::string_view line);
};

}  // namespace zn
