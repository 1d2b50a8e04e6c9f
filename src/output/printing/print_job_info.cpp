/*
 * Resets a job's copies, options, scaling and placement to defaults, while its print range,
 * selected pages and printer choice stay unchanged.
 */
#include "output/printing/print_job_info.h"

namespace zn {

TznPrintJobInfo::TznPrintJobInfo() { SetDefaults(); }

void TznPrintJobInfo::SetDefaults() {
  Copies = 1;
  PrintOptions = kDefaultPrintOptions;
  PrintAsImage = 0;
  RegMarks = kRegMarksNone;
  LayoutMode = kLayoutAuto;
  PositionMode = kPositionCentred;
  ScaleMode = kScaleFitPage;
  Mirror = 0;
  Rotate = 0;
  Scale = 1;
  Left = 0;
  Top = 0;
}

}  // namespace zn
