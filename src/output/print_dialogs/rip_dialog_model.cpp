/*
 * Turns a folder of printer descriptions and one artwork into the values the RIP dialog edits.
 * LoadRipPrinters gathers the files and ReadRipPrinter accepts or drops each one; the model's
 * constructor takes such a list, selects its first printer and fills the colour rows, tiling
 * geometry and job name from the artwork. The media width is reset whenever a printer is selected.
 * Crop corners travel from preview pixels back through the view to artwork units, are scaled to
 * output units and then go into Tiling.
 */
#include "output/print_dialogs/rip_dialog_model.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "foundation/assertion.h"
#include "foundation/text/utf_text.h"
#include "platform/ini_file.h"
#include "output/rip/rip_tile_drawing.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_item.h"

namespace zn {
namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f); }

std::vector<TRipColorRow> ColorRows(const TcmfFile& artwork) {
  const TRef<TStandardColorConverter> converter = MakeRef<TStandardColorConverter>();
  std::vector<TRipColorRow> rows;
  for (const TRef<TStorageItem>& item : artwork.Colors) {
    const auto* color = dynamic_cast<const TuniColorObj*>(item.get());
    // Items of another type get no row, so a row's index can differ from the item's index in the
    // artwork's Colors.
    if (!color) continue;
    TRipColorRow row;
    std::string name = color->GetName();
    std::erase(name, '|');
    row.SpotColor = std::string(10, ' ') + name;
    row.ColorType = converter->GetModelName(color->Color.Model, color->Color.Index);
    row.Value = converter->FormatColor(color->Color, false);
    TRGBFloat rgb;
    converter->ColorToRGB(color->Color, rgb);
    row.Swatch = 0xFF000000u | uint32_t{ToByte(rgb.R)} << 16 | uint32_t{ToByte(rgb.G)} << 8 | ToByte(rgb.B);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::optional<TRipPrinter> ReadRipPrinter(const TznInifile& file, size_t position) {
  const int64_t id = file.ReadInt64(kRipPrinterSection, "PrinterID", 0);
  if (id <= 0) return std::nullopt;
  TRipPrinter printer;
  printer.PrinterID = id;
  // A printer without a name, or with an empty one, gets a name to be listed by.
  printer.Name = file.ReadString(kRipPrinterSection, "PrinterName", "");
  if (printer.Name.empty()) printer.Name = "Unknown " + std::to_string(position);
  const double width = file.ReadFloat(kRipPrinterSection, "MaxWidthMM", 0);
  // NaN fails the first comparison, and the upper bound keeps the cast to float in range; a
  // rejected width falls back to the default.
  const bool usable = width > 0 && width <= std::numeric_limits<float>::max();
  printer.MaxWidthMM = usable ? static_cast<float>(width) : kDefaultRipMediaWidth;
  return printer;
}

std::vector<TRipPrinter> LoadRipPrinters(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return {};
  // With an error code, a folder that cannot be opened gives an end iterator instead of an
  // exception, so the loop body does not run.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && entry.path().extension() == kRipPrinterExtension &&
        entry.file_size(error) <= kMaxRipPrinterFileBytes)
      files.push_back(entry.path().string());
  // Directory order is unspecified; sorting keeps the list, the default names and the printer
  // selected at the start the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<TRipPrinter> printers;
  for (const std::string& file : files) {
    // The position counts accepted printers, not files: after two accepted and one rejected file,
    // the next nameless printer is "Unknown 3".
    if (std::optional<TRipPrinter> printer = ReadRipPrinter(TznInifile(file), printers.size() + 1)) {
      printer->FileName = file;
      printers.push_back(std::move(*printer));
    }
  }
  return printers;
}

TRipDialogModel::TRipDialogModel(TRef<TcmfFile> artwork, std::vector<TRipPrinter> printers)
    : View(TMatrixObj::Create()), artwork_(std::move(artwork)), printers_(std::move(printers)) {
  ZN_ASSERT(artwork_);
  SelectPrinter(printers_.empty() ? -1 : 0);
  Colors = ColorRows(*artwork_);
  Tiling.InitArtworkGeometry(artwork_->Bounds);
  JobName = Utf16ToUtf8(artwork_->Title);
}

// An index outside the list becomes -1. The media width entry is overwritten even when the same
// printer is selected again.
void TRipDialogModel::SelectPrinter(int32_t index) {
  printerIndex_ = index >= 0 && index < static_cast<int32_t>(printers_.size()) ? index : -1;
  ResetMediaWidth();
}

void TRipDialogModel::ResetMediaWidth() {
  Tiling.MediaWidthEntry = printerIndex_ >= 0 ? printers_[printerIndex_].MaxWidthMM : kDefaultRipMediaWidth;
}

bool TRipDialogModel::SetPrintMethod(int32_t method) {
  // The range test relies on the method values being consecutive, 0 to 2.
  if (method == printMethod_ || method < kRipPrintOnly || method > kRipCutOnly) return false;
  printMethod_ = method;
  return true;
}

void TRipDialogModel::FitView(int32_t width, int32_t height) { View = FitViewMatrix(artwork_->Bounds, width, height); }

// The view is undone before the tiling scale is applied: a pixel over artwork point (10, 20) with
// ScaleX 2 and ScaleY 0.5 gives (20, 10).
TPoint2D TRipDialogModel::OutputPointAt(const TPoint2D& pixel) const {
  const TPoint2D p = View->UntransformPt(pixel);
  return {p.X * Tiling.ScaleX, p.Y * Tiling.ScaleY};
}

void TRipDialogModel::SetCropCorner(const TPoint2D& pixel, bool leftTop) {
  const TPoint2D p = OutputPointAt(pixel);
  const TRect2D crop = Tiling.CropRect;
  if (leftTop)
    Tiling.SetCrop(p.X, p.Y, crop.Right, crop.Bottom);
  else
    Tiling.SetCrop(crop.Left, crop.Top, p.X, p.Y);
}

}  // namespace zn
