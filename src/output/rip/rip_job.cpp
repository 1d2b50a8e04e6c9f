/*
 * Turns the dialog's model into two files that share one stem. WriteRipJob makes sure of the
 * folder, finds a stem free for both extensions, converts the artwork in memory and then writes
 * the artwork and the settings, in that order. JobText builds the settings as one growing string,
 * passing its values through OneLine and SetProfileValue. A failure gives an empty path with the
 * reason in error, and a std::system_error from writing is turned into that form too.
 */
#include "output/rip/rip_job.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "output/metafile/cmf_writer.h"
#include "output/print_dialogs/rip_dialog_model.h"
#include "platform/atomic_file.h"
#include "platform/profile_file.h"

namespace zn {
namespace {

constexpr size_t kMaxNameInFile = 40;
constexpr int32_t kMaxNameTries = 999;

// The shortest text that reads back as the same single, whatever the locale.
std::string Number(float value) {
  // The shortest form of a float fits well within 32 characters, so result.ec is not looked at.
  // to_chars writes no terminating zero, hence the string is built from the two pointers.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Flag(bool on) { return on ? "1" : "0"; }

std::string RectText(const TRect2D& r) {
  return Number(r.Left) + "," + Number(r.Top) + "," + Number(r.Right) + "," + Number(r.Bottom);
}

// One line of INI text: line breaks become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// Letters, digits, '-' and '_' of the job name (blanks as '_'), so the name
// is safe in a file name on any system; "Job" when nothing is left.
std::string FileNamePart(const std::string& jobName) {
  // Other characters, including the bytes of non-ASCII letters, are dropped and do not count
  // towards the limit, which applies to the characters kept. "Shop #7 / red" becomes
  // "Shop_7__red".
  std::string part;
  for (const char c : jobName) {
    if (part.size() == kMaxNameInFile) break;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      part += c;
    else if (c == ' ')
      part += '_';
  }
  return part.empty() ? "Job" : part;
}

std::string TimeStamp(std::chrono::system_clock::time_point time) {
  // The stamp is local time in whole seconds, so two jobs of the same name within one second get
  // the same base; FreeStem then tells them apart.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A path without extension under which neither job file exists yet.
std::string FreeStem(const std::filesystem::path& folder, const std::string& base) {
  std::error_code error;
  for (int32_t n = 1; n <= kMaxNameTries; ++n) {
    // The first try is the plain base, then "-2", "-3" and so on up to "-999". Both extensions
    // must be free, because the pair shares the stem.
    const std::string stem = (folder / (n == 1 ? base : base + "-" + std::to_string(n))).string();
    if (!std::filesystem::exists(stem + kRipJobExtension, error) &&
        !std::filesystem::exists(stem + kRipArtworkExtension, error))
      return stem;
  }
  return {};
}

std::string SpotColorNames(const TRipDialogModel& model) {
  std::string names;
  for (const TRipColorRow& row : model.Colors) {
    if (!row.Checked) continue;
    // Leading blanks are cut off: the checked rows " Red" and "Gold" give "Red|Gold".
    const size_t start = row.SpotColor.find_first_not_of(' ');
    if (!names.empty()) names += '|';
    names += start == std::string::npos ? std::string() : row.SpotColor.substr(start);
  }
  return names;
}

std::string JobText(const TRipDialogModel& model, const std::string& artworkFile) {
  std::string text;
  const auto set = [&text](const char* section, const std::string& key, const std::string& value) {
    // Each call replaces text with a version that holds the new value. Without OneLine, a line
    // break in a job name would start a new line of the INI text.
    text = SetProfileValue(text, section, key, OneLine(value));
  };
  const auto job = [&set](const std::string& key, const std::string& value) { set(kRipJobSection, key, value); };
  job("Artwork", artworkFile);
  // A negative index means no printer is chosen; both printer keys are then left out.
  if (model.PrinterIndex() >= 0) {
    const TRipPrinter& printer = model.Printers()[static_cast<size_t>(model.PrinterIndex())];
    char id[24];
    // '$', 16 digits and the terminating zero take 18 of the 24 characters. An ID of 255 gives
    // $00000000000000FF.
    std::snprintf(id, sizeof id, "$%016" PRIX64, static_cast<uint64_t>(printer.PrinterID));
    job("PrinterID", id);
    job("PrinterName", printer.Name);
  }
  const TRipTilingModel& t = model.Tiling;
  job("MediaWidthMM", Number(t.GetMediaWidth()));
  job("Copies", std::to_string(model.Copies));
  job("PrintMethod", std::to_string(model.PrintMethod()));
  job("PrintMethodName", kRipPrintMethodItems[model.PrintMethod()]);
  job("JobName", model.JobName);
  if (model.UseJobInfo) job("JobInfo", model.JobInfo);
  job("UseSpotColors", Flag(model.UseSpotColors));
  if (model.UseSpotColors) job("SpotColors", SpotColorNames(model));
  job("PrintUnderbase", Flag(model.PrintUnderbase));
  job("AutoUnderbase", Flag(model.AutoUnderbase));
  job("CropMarks", Flag(model.CropMarks));
  job("IncludeWeedBox", Flag(model.IncludeWeedBox));
  job("ScaleX", Number(t.ScaleX));
  job("ScaleY", Number(t.ScaleY));
  // In artwork units, before ScaleX and ScaleY: artwork 0,0,200,100 with CropLeft 0.25 and
  // CropWidth 0.5 gives 50,0,150,100 at any scale.
  job("CropMM", RectText(t.GetCroppedArtworkRect()));
  job("TileToMedia", Flag(t.TileToMedia));
  if (!t.TileToMedia) return text;
  job("NumberTiles", Flag(t.NumberTiles));
  job("TilesAcross", std::to_string(t.TilesAcross));
  job("TilesDown", std::to_string(t.TilesDown));
  // Keys run row by row: with 3 tiles across, column 1 of row 1 is Tile5. The rectangles include
  // the overlap, so with a positive overlap neighbours share a strip.
  for (int32_t row = 0; row < t.TilesDown; ++row)
    for (int32_t column = 0; column < t.TilesAcross; ++column)
      set(kRipTileSection, "Tile" + std::to_string(t.TileNumber(column, row)), RectText(t.GetTileRect(column, row)));
  return text;
}

}  // namespace

std::string WriteRipJob(const TRipDialogModel& model, const std::string& folder,
                        std::chrono::system_clock::time_point time, std::string& error) {
  std::error_code ec;
  if (folder.empty()) {
    error = "The RIP job folder is not known.";
    return {};
  }
  std::filesystem::create_directories(folder, ec);
  // The folder itself is tested because create_directories also returns false when it already
  // exists.
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "Cannot create the folder " + folder + (ec ? ": " + ec.message() : std::string());
    return {};
  }
  const std::string stem = FreeStem(folder, TimeStamp(time) + "-" + FileNamePart(model.JobName));
  if (stem.empty()) {
    error = "No free name for the RIP job in " + folder;
    return {};
  }
  // Converting in memory first means that a failed conversion leaves no job file on disk.
  TMemoryStream artwork;
  if (!TcmfWriter().WriteCmfFile(&model.Artwork(), artwork)) {
    error = "The artwork could not be written.";
    return {};
  }
  const std::string artworkFile = stem + kRipArtworkExtension;
  const std::string jobFile = stem + kRipJobExtension;
  try {
    const std::vector<uint8_t>& bytes = artwork.Bytes();
    WriteFileAtomic(artworkFile, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // The settings come last: a spooler takes up a job by its settings file.
    WriteFileAtomic(jobFile, JobText(model, std::filesystem::path(artworkFile).filename().string()));
  } catch (const std::system_error& e) {
    // Artwork without settings would be an orphan, so it goes when the second write fails. If the
    // first write failed there may be nothing to remove; the overload taking ec keeps that from
    // throwing.
    std::filesystem::remove(artworkFile, ec);
    error = e.what();
    return {};
  }
  return jobFile;
}

}  // namespace zn
