#pragma once
// What a print job hands the object painters: the surface flags and the
// output options (which object kinds print, which system colours print and
// in which colours). Both are built from the job's options and handed to the
// drawing explicitly; ScopedPrintColors installs the colour part for the
// painters that read it while a print page draws.
#include <cstdint>

#include "document/shapes/print_color_options.h"
#include "geometry/fill/output_options.h"

namespace zn {

class TznPrintJobInfo;

// TOutputColorOptions::Mode.
inline constexpr int32_t kRenderModePreview = 1;
inline constexpr int32_t kRenderModePrint = 3;

// Surface flags of print drawing.
inline constexpr uint16_t kPrintSurfaceFlags = 0x200;
inline constexpr uint16_t kPrintSurfaceWireframe = 0x04;
inline constexpr uint16_t kPrintSurfaceBlack = 0x10 | 0x20;

struct TPrintDrawSetup {
  uint16_t SurfaceFlags = kPrintSurfaceFlags;
  // Option1 guides, Option2 dimensions, Option3 images.
  TOutputColorOptions Render;
};

// The setup for printing (ForPrint) or for the preview, with the colours of
// the "Contour Cut Color" and "Registration Color" pickers (ARGB).
TPrintDrawSetup GetDrawFlags(const TznPrintJobInfo& job, uint32_t contourCutColor, uint32_t registrationColor,
                             bool forPrint);

// Whether an object of kind ObjKind prints: guides need the guides option,
// other dimension objects the dimensions option, images the images option;
// everything else prints.
bool IncludeObject(const TznPrintJobInfo& job, int32_t objKind);

// The painters' colour options from a setup.
TPrintColorOptions ToPrintColorOptions(const TOutputColorOptions& render);

// Installs the colour options of a setup for its lifetime and puts the
// previous ones back.
class TScopedPrintColors {
 public:
  explicit TScopedPrintColors(const TOutputColorOptions& render);
  ~TScopedPrintColors();
  TScopedPrintColors(const TScopedPrintColors&) = delete;
  TScopedPrintColors& operator=(const TScopedPrintColors&) = delete;

 private:
  TPrintColorOptions previous_;
};

}  // namespace zn
