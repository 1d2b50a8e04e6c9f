/*
 * Answers whether a fill appears in printed output and, for the known system colours, in which
 * colour. Both queries rest on one lookup that pairs a show switch with a colour. The options in
 * force are a single global pointer that is swapped, not copied, so the record must stay alive
 * while installed.
 */
#include "geometry/fill/output_options.h"

#include <atomic>

#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

std::atomic<const TOutputColorOptions*> gOutputOptions{nullptr};

struct TSystemColorOutput {
  bool Shown;
  uint32_t Color;
};

// False for a fill that is not one of the known system colours.
bool SystemColorOutput(const TOutputColorOptions& options, int32_t fillRef, TSystemColorOutput& output) {
  if (GetFillKind(fillRef) != fkSystemColor) return false;
  switch (fillRef & kFillIndexMask) {
    case kContourCutColor:
      output = {options.ShowContourCut != 0, options.ContourCutColor};
      return true;
    case kRegistrationColor:
      output = {options.ShowRegistration != 0, options.RegistrationColor};
      return true;
    case kUnderBaseColor:
      output = {options.ShowUnderBase != 0, options.UnderBaseColor};
      return true;
    default:
      return false;
  }
}

}  // namespace

void ResetOutputOptions(TOutputColorOptions& options) { options = {}; }

bool ShowsFill(const TOutputColorOptions& options, int32_t fillRef) {
  TSystemColorOutput output;
  // Fills outside the known system colours are shown. The order matters: Shown is read only after
  // the lookup has filled it.
  return !SystemColorOutput(options, fillRef, output) || output.Shown;
}

bool GetSystemColorOutput(const TOutputColorOptions& options, int32_t fillRef, uint32_t& color) {
  TSystemColorOutput output;
  if (!SystemColorOutput(options, fillRef, output)) return false;
  color = output.Color;
  return true;
}

const TOutputColorOptions* GlobalOutputOptions() { return gOutputOptions.load(std::memory_order_acquire); }

const TOutputColorOptions* SetGlobalOutputOptions(const TOutputColorOptions* options) {
  // The release half pairs with the acquire load in GlobalOutputOptions: a thread that sees the
  // new pointer also sees the fields written before it was installed.
  return gOutputOptions.exchange(options, std::memory_order_acq_rel);
}

}  // namespace zn
