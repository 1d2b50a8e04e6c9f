// ctest-label: cut_dialog
// The cut spooler's settings file as the cut file manager reads it: the
// media size is always a positive finite size, and the cutter the spooler
// last used is one of the list or none.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_check.h"
#include "output/cut_dialog/cut_job_options.h"
#include "output/cutting/cut_spooler_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("zn_fuzz_cutinfo_" + std::to_string(getpid()) + ".ini")).string();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const TPoint2D media = ReadCutMediaSize(file);
  ZN_FUZZ_CHECK(std::isfinite(media.X) && media.X > 0 && std::isfinite(media.Y) && media.Y > 0);
  const std::vector<std::string> names{"Generic Plotter", "Roland GX-24", "graphtec ce6000"};
  const int32_t index = ReadCurrentPlotter(file, names);
  ZN_FUZZ_CHECK(index >= -1 && index < static_cast<int32_t>(names.size()));
  ReadNextJobID(file);
  std::filesystem::remove(file);
  return 0;
}
