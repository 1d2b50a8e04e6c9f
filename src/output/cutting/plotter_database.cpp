/*
 * Keeps a list of emulations, filled from the built-in one and from marked blocks of text. Loading
 * a block removes entries of the same name while AddDefaultHPGL just appends, so the built-in one
 * has to be added first for a file to redefine it.
 */
#include "output/cutting/plotter_database.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "output/cutting/plotter_text.h"
#include "output/cutting/user_plotter.h"
#include "platform/file_bytes.h"

namespace zn {

// The pointer goes into Emulations, so adding, sorting or clearing can invalidate it.
const TPlotterEmulation* TPlotterDatabase::FindEmulation(std::string_view name) const {
  for (const TPlotterEmulation& emulation : Emulations)
    if (emulation.EN == name) return &emulation;
  return nullptr;
}

void TPlotterDatabase::LoadEmulations(const std::vector<std::string>& lines) {
  bool inBlock = false;
  std::vector<std::string> collected;
  for (const std::string& line : lines) {
    if (line == kBeginEmulationLine) {
      inBlock = true;
      collected.clear();
    } else if (inBlock && line == kEndEmulationLine) {
      inBlock = false;
      TPlotterEmulation emulation;
      // An invalid block leaves an earlier emulation of that name in place.
      if (!emulation.ParsePlotterEmulation(collected)) continue;
      std::erase_if(Emulations, [&](const TPlotterEmulation& e) { return e.EN == emulation.EN; });
      Emulations.push_back(std::move(emulation));
    } else if (inBlock) {
      collected.push_back(line);
    }
  }
}

bool TPlotterDatabase::LoadEmulationsFile(const std::string& fileName) {
  std::error_code error;
  // A missing file leaves error clear and gives true; a failed test sets it and gives false.
  if (!std::filesystem::exists(fileName, error)) return !error;
  const uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error || size > kMaxEmulationsFileSize) return false;
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  LoadEmulations(SplitTextLines(StoredBytesToText(bytes)));
  return true;
}

void TPlotterDatabase::AddDefaultHPGL() {
  TPlotterEmulation emulation;
  (void)emulation.LoadDefaults(kBuiltInEmulationName);
  Emulations.push_back(std::move(emulation));
}

void TPlotterDatabase::SortByName() {
  // Stable, so FindEmulation still returns the same one of equal names.
  std::stable_sort(Emulations.begin(), Emulations.end(),
                   [](const TPlotterEmulation& a, const TPlotterEmulation& b) { return a.EN < b.EN; });
}

}  // namespace zn
