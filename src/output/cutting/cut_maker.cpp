/*
 * Turns a page's outlines into spool files for a cutter. BuildGroups collects copies of the
 * curves, turns them, numbers their fills and hands them to a group manager held by a new viewer;
 * WriteOutputTiles then writes the tiles that have content under one job id. Geometry and Colors
 * belong together: a curve's Color is a fill reference until IndexColors runs and an index into
 * Colors afterwards, so the steps cannot change places. Mode decides which outlines are collected
 * and whether the media or the page sets the sheet size.
 */
#include "output/cutting/cut_maker.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/general_utils.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/text/utf_text.h"
#include "output/cutting/cut_spooler_settings.h"
#include "output/cutting/geo_cut_tile.h"
#include "output/cutting/spool_file_name.h"

namespace zn {
namespace {

// The order of colours in a job: the kind byte of the fill reference
// (unsigned), then its low 24 bits.
bool ColorBefore(uint32_t a, uint32_t b) {
  // The comparison is unsigned: 0x20000001 comes before 0x80000000, which as a signed number would
  // be negative and come first.
  if ((a >> 24) != (b >> 24)) return (a >> 24) < (b >> 24);
  return (a & 0xFFFFFF) < (b & 0xFFFFFF);
}

// Also true for the inverted bounds of geometry without extent.
bool HasNoBounds(const TRect2D& r) { return !(r.Left <= r.Right && r.Top <= r.Bottom); }

bool IsSinglePoint(const TRect2D& r) {
  // Both sides must vanish. A horizontal or vertical line has extent in one direction and is still
  // cut.
  return HasNoBounds(r) || (AlmostZero(r.Right - r.Left) && AlmostZero(r.Bottom - r.Top));
}

}  // namespace

TCutMaker::TCutMaker(TRef<ICutPageSource> page, int32_t mode) : Page(std::move(page)), Mode(mode) {}

TRef<TCutMaker> TCutMaker::Create(TRef<ICutPageSource> page, int32_t mode) {
  return MakeRef<TCutMaker>(std::move(page), mode);
}

TCutMaker::~TCutMaker() {
  Viewer.reset();
  Colors.clear();
  Page = nullptr;
  Geometry = nullptr;
}

// ---- Collecting ----

void TCutMaker::CollectObjectCurves(int32_t index) {
  for (const TGeoCurvePtr& curve : Page->GetChildCurves(index)) {
    if (!curve || curve->GetPointCount() == 0 || IsSinglePoint(curve->GetBounds())) continue;
    TGeoCurvePtr copy = curve->MakeWorldCopy();
    // The job works on copies because IndexColors later overwrites Color, which must not reach the
    // page's own curves.
    copy->Tag = index;
    copy->Color = static_cast<uint32_t>(Page->ResolveChildFill(index, static_cast<int32_t>(curve->Color)));
    Geometry->Add(std::move(copy));
  }
}

void TCutMaker::CollectCutGeometry() {
  Geometry = nullptr;
  if (!Page) return;
  // A selection counts only when the page has a document; otherwise every child is collected.
  const bool selectionOnly = Page->HasDocument() && Page->HasSelection();
  Geometry = TCompoundGeo::Create();
  for (int32_t i = 0; i < Page->GetChildCount(); ++i)
    if (!selectionOnly || Page->IsChildSelected(i)) CollectObjectCurves(i);
  PlaceGeometry(Geometry->GetBounds());
}

void TCutMaker::CollectContourCurves(int32_t index) {
  // The tag is reset on each run, so an object that has lost its contour outline does not keep the
  // mark from an earlier collection.
  Page->SetChildTag(index, 0);
  for (const TGeoCurvePtr& curve : Page->GetChildCurves(index)) {
    // The curve's own colour is compared, without resolving it through the page as
    // CollectObjectCurves does.
    if (!curve || curve->Color != static_cast<uint32_t>(kContourCutFill)) continue;
    Page->SetChildTag(index, 1);  // left out of the preview
    TGeoCurvePtr copy = curve->MakeWorldCopy();
    copy->Tag = index;
    copy->Color = curve->Color;
    Geometry->Add(std::move(copy));
  }
}

void TCutMaker::CollectContourGeometry() {
  Geometry = nullptr;
  if (!Page) return;
  Geometry = TCompoundGeo::Create();
  for (int32_t i = 0; i < Page->GetChildCount(); ++i) CollectContourCurves(i);
  const TPoint2D size = Page->GetPageSize();
  // The page rectangle is used instead of the outlines' bounds, so the outlines keep their place
  // on the sheet. On a 210 by 297 page the point (10, 20) goes to (200, 277).
  PlaceGeometry({0, 0, size.X, size.Y});
}

void TCutMaker::PlaceGeometry(TRect2D r) {
  if (HasNoBounds(r)) return;  // no curves
  const bool flatX = AlmostEqual(r.Right, r.Left);
  const bool flatY = AlmostEqual(r.Bottom, r.Top);
  // Geometry without extent in either direction stays where it is.
  if (flatX && flatY) return;
  // A straight line still needs a job of some width to be cut.
  if (flatX) r.Right = r.Left + 0.5f;
  if (flatY) r.Bottom = r.Top + 0.5f;
  // For bounds (10, 20, 110, 70) the corner (110, 70) goes to (0, 0) and (10, 20) to (100, 50), so
  // the turned job starts at the origin. The copy replaces Geometry, and pointers to the earlier
  // curves must not be kept.
  const TRef<TMatrixObj> halfTurn = TMatrixObj::CreateScaleOffset(-1, -1, r.Right, r.Bottom);
  Geometry = Geometry->MakeTransformedCopy(halfTurn.get(), true);
}

// ---- Colours of the job ----

void TCutMaker::IndexColors() {
  Colors.clear();
  if (!Geometry) return;
  std::vector<TGeoCurve*> sorted;
  for (int32_t i = 0; i < Geometry->GetCount(); ++i) sorted.push_back(Geometry->GetCurve(i));
  // Only the pointers are sorted; the curves keep their order in Geometry. Sorting must be
  // finished before the loop below starts to replace the fills it compares.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TGeoCurve* a, const TGeoCurve* b) { return ColorBefore(a->Color, b->Color); });
  for (TGeoCurve* curve : sorted) {
    const int32_t fill = static_cast<int32_t>(curve->Color);
    // Equal fills are neighbours after sorting, so comparing with the last entry is enough. Fills
    // 9, 5, 5 give Colors {5, 9}, the two curves with 5 get index 0 and the other gets 1.
    if (Colors.empty() || Colors.back() != fill) Colors.push_back(fill);
    curve->Color = static_cast<uint32_t>(Colors.size() - 1);
  }
}

// Gives every remaining colour its own copy of the registration marks and removes the marks as a
// colour of their own. It needs the indexes set by IndexColors, and leaves a job alone when the
// marks are its only colour.
void TCutMaker::SpreadRegistrationMarks() {
  const auto found = std::find(Colors.begin(), Colors.end(), kRegistrationFill);
  if (!Geometry || Colors.size() < 2 || found == Colors.end()) return;
  const uint32_t marks = static_cast<uint32_t>(found - Colors.begin());
  auto rest = TCompoundGeo::Create();
  std::vector<const TGeoCurve*> kept;
  for (int32_t i = 0; i < Geometry->GetCount(); ++i) {
    TGeoCurve* curve = Geometry->GetCurve(i);
    if (curve->Color == marks) {
      // These pointers are borrowed from the old geometry, which must therefore stay in place
      // until the marks have been cloned.
      kept.push_back(curve);
      continue;
    }
    TGeoCurvePtr copy = curve->Clone();
    // Closes the gap the marks leave in Colors: with marks at index 1, a curve of colour 2 becomes
    // colour 1.
    if (copy->Color > marks) --copy->Color;
    rest->Add(std::move(copy));
  }
  Colors.erase(found);
  for (uint32_t color = 0; color < Colors.size(); ++color) {
    for (const TGeoCurve* mark : kept) {
      TGeoCurvePtr copy = mark->Clone();
      copy->Color = color;
      rest->Add(std::move(copy));
    }
  }
  Geometry = rest;  // frees the kept marks with the old geometry
}

void TCutMaker::SetViewerManager(TRef<TGeoGroupManager> manager) {
  // A new viewer also means an empty undo history and no current colour. Pointers to the previous
  // viewer are invalid from here on.
  Viewer = std::make_unique<TCutGroupViewer>();
  Viewer->SetManager(std::move(manager));
}

void TCutMaker::BuildGroups(bool autoTile) {
  if (Mode == cmContourCut)
    CollectContourGeometry();
  else
    CollectCutGeometry();
  IndexColors();
  // Contour cut collects curves of one fill only, so there are no marks to spread.
  if (Mode != cmContourCut) SpreadRegistrationMarks();
  TRef<TGeoGroupManager> manager = TGeoGroupManager::Create();
  manager->NoAutoTile = autoTile ? 0 : 1;
  manager->MediaWidth = MediaWidth();
  manager->MediaLength = MediaHeight();
  manager->SetGeometry(Geometry.get(), Colors, true);
  if (Mode == cmContourCut) {
    const TPoint2D size = Page ? Page->GetPageSize() : TPoint2D{};
    // The page takes the place of the cutter's media here, so that the cut sheet matches the
    // printed one.
    manager->MediaWidth = size.X;
    manager->MediaLength = size.Y;
    manager->BuildPageGroups();
  } else {
    manager->CreateGroups();
  }
  SetViewerManager(std::move(manager));
}

// ---- Spool files ----

void TCutMaker::ReportError(const std::string& text) {
  LastError = text;
  if (Messages) Messages->ShowError(text);
}

bool TCutMaker::WriteCutSpoolFiles() {
  WrittenFiles.clear();
  BuildGroups(true);
  TGeoGroupManager* manager = Manager();
  if (manager == nullptr) return false;
  Viewer->SetColorIndex(-1);
  Viewer->RebuildCurrentColor();
  return WriteOutputTiles();
}

bool TCutMaker::WriteOutputTiles() {
  WrittenFiles.clear();
  LastError.clear();
  TGeoGroupManager* manager = Manager();
  if (manager == nullptr) return false;
  // The group manager may have been edited since it was built, so it is refreshed before its
  // output tiles are counted.
  manager->Refresh();
  // If the counter reads 41, every file of this job carries 41 and the settings then hold 42. The
  // id is used up even when no tile turns out to have content.
  const int32_t jobID = GetNextJobID();
  // The counter moves before anything is written, so two jobs never share
  // an id; a counter that cannot move stops the job.
  if (!SetNextJobID(jobID + 1)) return false;
  for (int32_t g = 0; g < manager->GroupCount(); ++g) {
    const TGeoCutGroup* group = manager->GetGroup(g);
    if (group->Excluded) continue;  // the user unticked the colour
    // The first failure ends the job. Files written before it stay in the folder and are listed in
    // WrittenFiles.
    for (int32_t t = 0; t < group->OutputTileCount(); ++t)
      if (!WriteTileCutfile(group->GetOutputTile(t), jobID)) return false;
  }
  // Tiles with nothing to cut write no file: a job is made only when one
  // was written.
  return !WrittenFiles.empty();
}

bool TCutMaker::WriteTileCutfile(const TGeoCutTile* tile, int32_t jobID) {
  const TGeoGroupManager* manager = Manager();
  // Nothing to write counts as success, so the caller goes on to the next tile.
  if (manager == nullptr || tile == nullptr || !tile->HasContent()) return true;
  const std::string name = MakeSpoolFileName();
  if (name.empty()) {
    ReportError(kUnableToCreateCutfile);
    return false;
  }
  std::unique_ptr<TCutfileData> data = manager->MakeTileCutfile(tile);
  if (!data) return true;
  TCutfileHeader& header = data->Header;
  TVinylColorInfo info;
  // The lookup uses the fill reference that MakeTileCutfile put in the header, so the colour
  // fields can be filled only after the data is made.
  GetColorInfo(header.FillRef, info);
  header.ColorName = info.Name;
  header.Color = info.Color;
  header.Reserved20 = -1;
  header.JobID = jobID;
  header.Created = CutfileDateTime(Clock());
  if (!SourceName.empty()) header.SourceName = MakeCutfileName(Utf8ToUtf16(SourceName));
  // This must follow the general colour lookup, because it replaces the name and colour set there
  // with the fixed ones for contours.
  if (Mode == cmContourCut) {
    header.ContourCut = 1;
    data->SetPreview(MakePreviewBitmap());
    header.Color = kContourCutDisplayColor;
    header.ColorName = MakeCutfileName(kContourCutColorName);
  }
  if (!data->SaveToFile(name, true)) {
    // The file is written under another name and renamed into place, so a
    // failed write leaves nothing under the name.
    ReportError(kUnableToCreateCutfile);
    return false;
  }
  WrittenFiles.push_back(name);
  return true;
}

std::string TCutMaker::MakeSpoolFileName() const {
  // The qualifier is needed because the member's own name hides the free function.
  return zn::MakeSpoolFileName(SpoolFolder(), Clock());
}

// ---- Settings ----

float TCutMaker::MediaWidth() const {
  // An override of 0 counts as not set; the settings are then read afresh on each call.
  return MediaWidthOverride != 0 ? MediaWidthOverride : ReadCutMediaSize(CutInfoPath()).X;
}

float TCutMaker::MediaHeight() const {
  return MediaHeightOverride != 0 ? MediaHeightOverride : ReadCutMediaSize(CutInfoPath()).Y;
}

std::string TCutMaker::SpoolFolder() const {
  std::string folder = SpoolFolderOverride.empty() ? GetSysPath(kSpoolFolderPathID) : SpoolFolderOverride;
  // An unknown folder stays empty. Adding the separator to it would turn it into the root folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string TCutMaker::CutInfoPath() const {
  const std::string folder = SpoolFolder();
  return folder.empty() ? std::string() : folder + kCutInfoFileName;
}

int32_t TCutMaker::GetNextJobID() const {
  const std::string path = CutInfoPath();
  // With an unknown folder this gives 0, but the job still stops, because SetNextJobID fails for
  // the same empty path.
  return path.empty() ? 0 : ReadNextJobID(path);
}

bool TCutMaker::SetNextJobID(int32_t value) {
  const std::string path = CutInfoPath();
  try {
    // Thrown inside the try block so that a missing folder is reported in the same way as a failed
    // write.
    if (path.empty()) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                                              "The spool folder is not known");
    std::error_code error;
    // The error code only keeps this call from throwing and is not examined; whether the counter
    // can be stored is decided by the write that follows.
    std::filesystem::create_directories(SpoolFolder(), error);
    WriteNextJobID(path, value);
    return true;
  } catch (const std::exception& e) {
    ReportError(std::string("Unable to update the cut job counter: ") + e.what());
    return false;
  }
}

}  // namespace zn
