/*
 * Holds one set of print colour options for the whole process behind a lock and looks up the three
 * system fill references in a set the caller passes. Painters take a copy first, so the lookup
 * touches no shared state.
 */
#include "document/shapes/print_color_options.h"

#include "document/shapes/shared_setting.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

TSharedSetting<TPrintColorOptions>& SharedPrintColorOptions() {
  static TSharedSetting<TPrintColorOptions> options;
  return options;
}

}  // namespace

TPrintColorOptions GetPrintColorOptions() { return SharedPrintColorOptions().Get(); }
void SetPrintColorOptions(const TPrintColorOptions& options) { SharedPrintColorOptions().Set(options); }

// On false neither output is written, so callers preset them: an ordinary fill keeps the colour it
// came with.
bool SystemColorPrintOption(const TPrintColorOptions& options, int32_t ref, bool& printed, uint32_t& color) {
  switch (ref) {
    case kSystemColorFillRef | kContourCutColor:
      printed = options.PrintContourCut != 0;
      color = options.ContourCutColor;
      return true;
    case kSystemColorFillRef | kRegistrationColor:
      printed = options.PrintRegistration != 0;
      color = options.RegistrationColor;
      return true;
    case kSystemColorFillRef | kUnderBaseColor:
      printed = options.PrintUnderBase != 0;
      color = options.UnderBaseColor;
      return true;
    default:
      return false;
  }
}

}  // namespace zn
