/*
 * Turns the stored definition lines of a cutter into three optional parts and back into lines.
 * Parse is a small state machine: outside a block it looks for a begin line, inside one it gathers
 * lines until the matching end line hands them to that part's parser. The result is all or
 * nothing, and FormatLines may be called only while all three parts are set.
 */
#include "output/cutting/user_plotter.h"

#include "foundation/assertion.h"

namespace zn {
namespace {

enum class TBlock { bkNone, bkPlotter, bkSettings, bkEmulation };

}  // namespace

bool TUserPlotter::Parse(const std::vector<std::string>& lines) {
  Emulation.reset();
  Info.reset();
  Settings.reset();
  TBlock block = TBlock::bkNone;
  std::vector<std::string> collected;
  for (const std::string& line : lines) {
    if (block == TBlock::bkNone) {
      if (line == kBeginPlotterLine)
        block = TBlock::bkPlotter;
      else if (line == kBeginSettingsLine)
        block = TBlock::bkSettings;
      else if (line == kBeginEmulationLine)
        block = TBlock::bkEmulation;
      // Runs for the begin line too, so a block starts without lines left from the one before.
      collected.clear();
      continue;
    }
    // Only the end line of the open block closes it; a begin line or another kind's end line is
    // gathered as content.
    if (block == TBlock::bkPlotter && line == kEndPlotterLine) {
      TPlotterInfo info;
      Info.reset();
      if (!collected.empty() && info.Parse(collected.front())) Info = std::move(info);
    } else if (block == TBlock::bkSettings && line == kEndSettingsLine) {
      TPlotterSettings settings;
      Settings.reset();
      if (!collected.empty() && settings.Parse(collected.front())) Settings = std::move(settings);
    } else if (block == TBlock::bkEmulation && line == kEndEmulationLine) {
      TPlotterEmulation emulation;
      Emulation.reset();
      if (!collected.empty() && emulation.ParsePlotterEmulation(collected)) Emulation = std::move(emulation);
    } else {
      if (!line.empty()) collected.push_back(line);
      continue;
    }
    block = TBlock::bkNone;
  }
  // A block still open after the last line never reached its parser, so it adds nothing here.
  if (Info && Settings && Emulation) return true;
  Emulation.reset();
  Info.reset();
  Settings.reset();
  return false;
}

std::vector<std::string> TUserPlotter::FormatLines() const {
  ZN_ASSERT(Info && Settings && Emulation);
  std::vector<std::string> lines = {kBeginPlotterLine, Info->FormatLine(), kEndPlotterLine};
  lines.insert(lines.end(), {kBeginSettingsLine, Settings->FormatLine(), kEndSettingsLine});
  lines.push_back(kBeginEmulationLine);
  for (std::string& line : Emulation->FormatLines()) lines.push_back(std::move(line));
  lines.push_back(kEndEmulationLine);
  return lines;
}

}  // namespace zn
