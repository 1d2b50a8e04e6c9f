#pragma once
// How printed output treats the system colours (contour cut, registration,
// under base). The print code fills a record from its settings and installs
// it while it prints; the drawing code of document objects, on printer
// surfaces, leaves out objects filled with a system colour whose show
// switch is off and prints the others in the colours given here. Users test
// the accessor for null (no options: nothing is being printed).
#include <cstdint>

namespace zn {

struct TOutputColorOptions {
  int32_t Mode = 0;
  uint8_t Option1 = 1;
  uint8_t Option2 = 1;
  uint8_t Option3 = 1;
  uint8_t ShowRegistration = 0;
  uint8_t ShowContourCut = 0;
  uint8_t ShowUnderBase = 0;
  // ARGB.
  uint32_t RegistrationColor = 0xFF000000;
  uint32_t ContourCutColor = 0xFF000000;
  uint32_t UnderBaseColor = 0xFF000000;
};

// Mode 0, the three options 1, the show switches 0, the colours opaque black.
void ResetOutputOptions(TOutputColorOptions& options);
// False for a fill of a system colour whose show switch is off.
bool ShowsFill(const TOutputColorOptions& options, int32_t fillRef);
// For a fill of a known system colour: true and the colour it prints in.
bool GetSystemColorOutput(const TOutputColorOptions& options, int32_t fillRef, uint32_t& color);

// The installed options, or null.
const TOutputColorOptions* GlobalOutputOptions();
// Installs Options (null removes them) and returns the ones they replace.
// The record stays its owner's, who removes it before it goes.
const TOutputColorOptions* SetGlobalOutputOptions(const TOutputColorOptions* options);

}  // namespace zn
