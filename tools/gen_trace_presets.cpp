// Generates data/System/Data/TracePresets.ini, the trace modes the program
// installs, through the program's own preset writer:
//
//   cmake --build build --target zn_gen_trace_presets   (built with the tests)
//   build/tools/zn_gen_trace_presets > data/System/Data/TracePresets.ini
//
// Each mode names a kind of source picture, the smoothing and corner slider
// positions it starts from and the ranges the two sliders sweep. The values
// were chosen for this program by tracing drawn test pictures of each kind.
#include <cstdio>
#include <vector>

#include "images/trace/trace_presets.h"

namespace {

zn::TTracePreset Mode(const char* name, const char* hint, float smooth, float corner, float detail) {
  zn::TTracePreset p;
  p.Name = name;
  p.Hint = hint;
  p.DefSmooth = smooth;
  p.DefCorner = corner;
  p.DefDetail = detail;
  return p;
}

}  // namespace

int main() {
  std::vector<zn::TTracePreset> modes;
  modes.push_back(Mode("Default", "Balanced smoothing and corners for most pictures.", 0.5f, 0.5f, 0.5f));

  zn::TTracePreset logo = Mode("Logo / Clip Art",
                               "Flat-coloured artwork: straight edges stay straight and corners stay sharp.", 0.4f,
                               0.7f, 0.8f);
  logo.LineTolRange = {0.01f, 0.02f, 0.05f};
  logo.CornerSepRange = {2, 10, 30};
  modes.push_back(logo);

  zn::TTracePreset lettering =
      Mode("Hand Lettering", "Brush and pen strokes: long smooth curves with few corners.", 0.65f, 0.3f, 0.7f);
  lettering.RawSmoothRange = {0, 2, 12};
  lettering.SplineRange = {2, 5, 20};
  lettering.CornerDevRange = {0, 1.5f, 10};
  modes.push_back(lettering);

  zn::TTracePreset scan = Mode("Scanned Print", "Scans and photographs of printed signs: noise is smoothed away.",
                               0.7f, 0.5f, 0.4f);
  scan.RawSmoothRange = {1, 3, 15};
  scan.SplineRange = {2, 6, 20};
  modes.push_back(scan);

  zn::TTracePreset technical = Mode("Technical Drawing",
                                    "Plans and line drawings: straight lines and exact corners.", 0.2f, 0.85f, 0.9f);
  technical.LineTolRange = {0.02f, 0.04f, 0.1f};
  technical.CornerSepRange = {1, 6, 20};
  technical.CornerDevRange = {0, 1, 8};
  modes.push_back(technical);

  std::fputs(zn::TracePresetsText(modes).c_str(), stdout);
  return 0;
}
