/*
 * Translates a print job's options into the settings that drawing works from. GetDrawFlags fills
 * the render options and surface flags, while IncludeObject answers for a single object kind from
 * the same job. ToPrintColorOptions repacks the colour part of the render options, and
 * TScopedPrintColors puts that part in force for its own lifetime.
 */
#include "output/printing/print_draw_flags.h"

#include "output/page/page_to_cmf.h"
#include "output/printing/print_job_info.h"

namespace zn {
namespace {

constexpr int32_t kGuideObjKind = 112;
// The third system colour is not chosen in the print dialog.
constexpr uint32_t kUnsetColor = 0xFFFFFFFF;

}  // namespace

TPrintDrawSetup GetDrawFlags(const TznPrintJobInfo& job, uint32_t contourCutColor, uint32_t registrationColor,
                             bool forPrint) {
  TPrintDrawSetup setup;
  TOutputColorOptions& r = setup.Render;
  // The reset must come first, since it would otherwise undo the assignments below.
  ResetOutputOptions(r);
  r.Option1 = job.HasOption(kPrintGuides);
  r.Option2 = job.HasOption(kPrintDimensions);
  r.Option3 = job.HasOption(kPrintImages);
  r.ShowRegistration = job.HasOption(kPrintRegColor);
  r.ShowContourCut = job.HasOption(kPrintCutColor);
  r.ShowUnderBase = job.HasOption(kPrintBaseColor);
  r.ContourCutColor = contourCutColor;
  r.RegistrationColor = registrationColor;
  r.UnderBaseColor = kUnsetColor;
  r.Mode = forPrint ? kRenderModePrint : kRenderModePreview;
  // Wireframe and black are added separately, so a job with both options gets both flags.
  if (job.HasOption(kPrintWireframe)) setup.SurfaceFlags |= kPrintSurfaceWireframe;
  if (job.HasOption(kPrintInBlack)) setup.SurfaceFlags |= kPrintSurfaceBlack;
  return setup;
}

bool IncludeObject(const TznPrintJobInfo& job, int32_t objKind) {
  switch (objKind) {
    case kGuideObjKind:
      return job.HasOption(kPrintGuides);
    case kDimensionObjKind:
    case kDynamicDimensionObjKind:
      return job.HasOption(kPrintDimensions);
    case kPlacedImageObjKind:
      return job.HasOption(kPrintImages);
    // Kinds without an option of their own are included; a new kind that should follow an option
    // needs its own case.
    default:
      return true;
  }
}

TPrintColorOptions ToPrintColorOptions(const TOutputColorOptions& render) {
  TPrintColorOptions options;
  options.PrintRegistration = render.ShowRegistration;
  options.PrintContourCut = render.ShowContourCut;
  options.PrintUnderBase = render.ShowUnderBase;
  options.RegistrationColor = render.RegistrationColor;
  options.ContourCutColor = render.ContourCutColor;
  options.UnderBaseColor = render.UnderBaseColor;
  return options;
}

// The initialiser saves the options in force before the body replaces them.
TScopedPrintColors::TScopedPrintColors(const TOutputColorOptions& render) : previous_(GetPrintColorOptions()) {
  SetPrintColorOptions(ToPrintColorOptions(render));
}

// Nested scopes must end in reverse order of their creation, or an outer scope's colours would be
// put back after it has ended.
TScopedPrintColors::~TScopedPrintColors() { SetPrintColorOptions(previous_); }

}  // namespace zn
