#pragma once
// TCutMaker turns one page into cut jobs for the vinyl cutter: it gathers
// the cut outlines of the page's objects, turns the job by a half turn so
// its bounds start at (0, 0), gives every distinct fill an index, hands the
// curves to a group manager (one group per colour, tiled to the media) held
// by a viewer, and writes one spool file per output tile into the spool
// folder, where the separate cut spooler program picks them up.
//
// Mode cmCut cuts every outline (or those of the selection); mode
// cmContourCut (print and cut) cuts only outlines in the contour-cut
// colour, in their place on the page, and gives each spool file a preview
// of the printed page. Without a page nothing is collected. The cut file
// manager also saves and loads its layouts through a cut maker
// (SaveCutDialogFile, LoadCutDialogFile); only one without a document loads.
//
// Failures the user must know of (no spool file name, a spool file not
// written, the job counter not advanced) are recorded in LastError and
// shown through Messages when one is handed in; the operation then
// returns false.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "foundation/stream/stream.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/matrix_obj.h"
#include "output/cutting/cut_group_viewer.h"
#include "output/cutting/cut_job_records.h"
#include "output/cutting/cut_messages.h"
#include "output/cutting/cut_page_source.h"

namespace zn {

class TGeoCutTile;

enum TCutMode : int32_t { cmCut = 0, cmContourCut = 1 };

// System fill references of note.
inline constexpr int32_t kContourCutFill = 0x20000001;
inline constexpr int32_t kRegistrationFill = 0x20000002;
// What contour-cut spool files show of their colour.
inline constexpr uint32_t kContourCutDisplayColor = 0xFF0080FF;
inline constexpr char16_t kContourCutColorName[] = u"Cutting Contour";
inline constexpr uint32_t kUnknownCutColor = 0xFF808080;
inline constexpr char kUnableToCreateCutfile[] = "Unable to Create Cutfile!";
// The system path of the spool folder.
inline constexpr int32_t kSpoolFolderPathID = 17;
// Preview pixels per millimetre of the page, and its largest side before
// halving.
inline constexpr float kPreviewPixelsPerMM = 10;
inline constexpr int32_t kPreviewMaxSide = 512;

class TCutMaker : public TRefObj {
 public:
  // Page may be null (a cut maker for loading cut manager files).
  TCutMaker(TRef<ICutPageSource> page, int32_t mode);
  static TRef<TCutMaker> Create(TRef<ICutPageSource> page, int32_t mode);

  TRef<ICutPageSource> Page;
  int32_t Mode = cmCut;
  TRef<TCompoundGeo> Geometry;  // null before collecting
  std::vector<int32_t> Colors;  // fill reference per colour index
  std::unique_ptr<TCutGroupViewer> Viewer;
  std::string SourceName;  // UTF-8; spool files keep 40 characters of it
  float MediaWidthOverride = 0;   // 0: read the spooler's settings
  float MediaHeightOverride = 0;
  std::vector<TVinylColorInfo> ColorInfos;  // from a loaded cut manager file
  // The spool folder; empty means system path 17.
  std::string SpoolFolderOverride;
  // Where failures are shown (borrowed; null: only recorded).
  ICutMessages* Messages = nullptr;
  // The last failure, empty when none happened.
  std::string LastError;
  // The time spool files are named and stamped with.
  std::chrono::system_clock::time_point (*Clock)() = &std::chrono::system_clock::now;
  // The spool files the last WriteCutSpoolFiles wrote, in order.
  std::vector<std::string> WrittenFiles;

  // ---- Building the job ----
  void CollectCutGeometry();
  void CollectContourGeometry();
  void IndexColors();
  void SpreadRegistrationMarks();
  // Collects, indexes and builds a new group manager and viewer.
  void BuildGroups(bool autoTile);
  TGeoGroupManager* Manager() const { return Viewer ? Viewer->Manager.get() : nullptr; }

  // ---- Spool files ----
  // Builds afresh with automatic tiling and writes every output tile under
  // one new job id. True when at least one spool file was written.
  [[nodiscard]] bool WriteCutSpoolFiles();
  // Writes every output tile of the colours cut (not excluded) of the job
  // as it stands (arranged or not) under one new job id. True when at
  // least one spool file was written.
  [[nodiscard]] bool WriteOutputTiles();
  // True when written or when there was nothing to write; false (message
  // shown, no file left behind) when the file could not be made.
  [[nodiscard]] bool WriteTileCutfile(const TGeoCutTile* tile, int32_t jobID);
  // A new unused spool file name, or empty.
  std::string MakeSpoolFileName() const;

  // ---- Settings ----
  float MediaWidth() const;
  float MediaHeight() const;
  // Ends with a separator; empty when the folder is unknown.
  std::string SpoolFolder() const;
  std::string CutInfoPath() const;
  int32_t GetNextJobID() const;
  // False, with the reason shown, when the counter could not be written.
  [[nodiscard]] bool SetNextJobID(int32_t value);

  // ---- Colours ----
  uint32_t GetCutColor(int32_t fill, bool dim) const;
  // Always true.
  bool GetColorInfo(int32_t fill, TVinylColorInfo& info) const;
  int32_t IndexOfColorInfo(int32_t fill) const;

  // ---- Preview of the printed page (contour cut) ----
  // Null without a page or for a page without area.
  std::unique_ptr<TBitmap32> MakePreviewBitmap();
  void RenderPreview(TBitmap32& bitmap, const IMatrix* matrix);

  // Records Text as the last failure and shows it.
  void ReportError(const std::string& text);

  // ---- Cut manager files ----
  // False, with nothing changed beyond the emptied colours and geometry,
  // for a cut maker with a document and for bytes that are no cut manager
  // file. Never throws for damaged bytes.
  [[nodiscard]] bool LoadCutDialogFile(TStream& stream);
  // Nothing without a group manager. Throws EWriteError on a short write.
  void SaveCutDialogFile(TStream& stream) const;

 protected:
  ~TCutMaker() override;

 private:
  void CollectObjectCurves(int32_t index);
  void CollectContourCurves(int32_t index);
  // Maps the geometry by (x, y) -> (R - x, B - y) for bounds (L, T, R, B);
  // nothing for empty bounds.
  void PlaceGeometry(TRect2D bounds);
  void SetViewerManager(TRef<TGeoGroupManager> manager);
};

// Colour with its HSV value capped at 0.8 (the dimmed look of the dialog).
uint32_t DimCutColor(uint32_t color);

}  // namespace zn
