#pragma once
// TRipDialogModel: the state of the "Send Artwork to RIP" dialog without
// widgets: the RIP printers read from their description files, the media
// width, copies, output method, job name and information, the job options,
// the artwork's colours offered as spot colours, the preview's view and the
// tiling geometry (TRipTilingModel) it shares with the preview drawing.
//
// RIP printer description files ("*.znPrinter", INI text, section
// "General"): "PrinterID" ('$' and hexadecimal digits, or decimal; files
// without an id above 0 are left out), "PrinterName" (default "Unknown "
// and the printer's place in the list from 1) and "MaxWidthMM" (the media
// width, 1200 when missing or not a positive number). Unreadable files are
// left out; a missing folder gives no printers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/output_tree/cmf_file.h"
#include "geometry/matrix_obj.h"
#include "output/rip/rip_tiling_model.h"

namespace zn {

class TznInifile;

inline constexpr char kRipDialogCaption[] = "Send Artwork to RIP";
inline constexpr char kRipHelpLink[] = "RipDlg";
// The system path table's entry of the RIP drivers folder.
inline constexpr int32_t kRipDriversPathId = 20;
inline constexpr char kRipPrinterExtension[] = ".znPrinter";
inline constexpr char kRipPrinterSection[] = "General";
// Description files are a few lines; larger files are no description.
inline constexpr uintmax_t kMaxRipPrinterFileBytes = 1 << 20;

// PrintMethod.
enum : int32_t {
  kRipPrintOnly = 0,
  kRipPrintAndCut = 1,
  kRipCutOnly = 2,
};
inline constexpr const char* kRipPrintMethodItems[] = {"Print Only", "Print & Cut", "Cut Only"};
inline constexpr int32_t kRipMaxCopies = 99;
// "Zoom In" scales the view by this factor, "Zoom Out" by its inverse.
inline constexpr float kRipZoomStep = 1.1f;

struct TRipPrinter {
  std::string FileName;
  int64_t PrinterID = 0;
  std::string Name;
  float MaxWidthMM = kDefaultRipMediaWidth;
};

// The printer described by a description file, Position its place in the
// list from 1 (for the default name); none without an id above 0 (written
// in decimal, or in hexadecimal after "$").
std::optional<TRipPrinter> ReadRipPrinter(const TznInifile& file, size_t position);
// The printers described by the "*.znPrinter" files of Folder, in file
// name order.
std::vector<TRipPrinter> LoadRipPrinters(const std::string& folder);

// One row of the spot colour list.
struct TRipColorRow {
  std::string SpotColor;
  std::string ColorType;
  std::string Value;
  // The colour on screen, opaque ARGB.
  uint32_t Swatch = 0xFF000000;
  bool Checked = true;
};

class TRipDialogModel {
 public:
  // Artwork must not be null (an assertion failure otherwise).
  TRipDialogModel(TRef<TcmfFile> artwork, std::vector<TRipPrinter> printers);

  const TcmfFile& Artwork() const { return *artwork_; }
  const std::vector<TRipPrinter>& Printers() const { return printers_; }
  int32_t PrinterIndex() const { return printerIndex_; }
  // Selects a printer and takes its media width; -1 for none.
  void SelectPrinter(int32_t index);
  // The selected printer's media width, 1200 without one.
  void ResetMediaWidth();
  // False when Method is the one in force or out of range.
  bool SetPrintMethod(int32_t method);
  int32_t PrintMethod() const { return printMethod_; }
  void SetCopies(int32_t copies) { Copies = std::clamp(copies, 1, kRipMaxCopies); }

  // ---- View (artwork units to preview pixels) ----
  void FitView(int32_t width, int32_t height);
  void ZoomIn() { View->Scale(kRipZoomStep, kRipZoomStep); }
  void ZoomOut() { View->Scale(1 / kRipZoomStep, 1 / kRipZoomStep); }
  void Pan(float dx, float dy) { View->Translate(dx, dy); }
  // The point under Pixel in output units (artwork units times the scale).
  TPoint2D OutputPointAt(const TPoint2D& pixel) const;
  // A corner of the crop at Pixel: the left and top edges, or the right and
  // bottom ones; the other two stay.
  void SetCropCorner(const TPoint2D& pixel, bool leftTop);

  TRipTilingModel Tiling;
  TRef<IMatrix> View;
  int32_t Copies = 1;
  std::string JobName;
  bool UseJobInfo = false;
  std::string JobInfo;
  bool UseSpotColors = false;
  bool PrintUnderbase = false;
  bool AutoUnderbase = false;
  bool CropMarks = false;
  bool IncludeWeedBox = false;
  std::vector<TRipColorRow> Colors;

 private:
  TRef<TcmfFile> artwork_;
  std::vector<TRipPrinter> printers_;
  int32_t printerIndex_ = -1;
  int32_t printMethod_ = kRipPrintOnly;
};

}  // namespace zn
