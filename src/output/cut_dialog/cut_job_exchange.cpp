#include "output/cut_dialog/cut_job_exchange.h"

#include <algorithm>
#include <filesystem>

#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"
#include "output/cutting/cut_job_file.h"
#include "output/cutting/cut_maker.h"

namespace zn {

namespace {

std::string CutColorName(const TCutMaker& maker, int32_t index) {
  const TGeoGroupManager& manager = *maker.Manager();
  if (index < 0 || index >= static_cast<int32_t>(manager.Colors.size())) return "Color " + std::to_string(index);
  TVinylColorInfo info;
  maker.GetColorInfo(manager.Colors[static_cast<size_t>(index)], info);
  return Utf16ToUtf8(CutfileNameText(info.Name));
}

}  // namespace

std::string ProposedCutJobName(const std::string& sourceName) {
  return std::filesystem::path(sourceName).replace_extension(kCutJobFileExtension).string();
}

TRef<TCutMaker> LoadCutJob(const std::string& fileName, ICutMessages* messages) {
  TRef<TCutMaker> maker = TCutMaker::Create(nullptr, cmCut);
  if (!LoadCutJobFile(*maker, fileName, messages)) return nullptr;
  return maker;
}

bool WriteCurrentTileSpoolFile(TCutMaker& maker) {
  if (!maker.Viewer || maker.Manager() == nullptr) return false;
  const TGeoCutTile* tile = maker.Viewer->CurrentTile();
  if (tile == nullptr || !tile->HasContent()) return false;
  const int32_t jobID = maker.GetNextJobID();
  maker.WrittenFiles.clear();
  maker.LastError.clear();
  if (!maker.WriteTileCutfile(tile, jobID) || maker.WrittenFiles.empty()) return false;
  // The spooler tells jobs apart by their number: the next one gets a new one.
  return maker.SetNextJobID(jobID + 1);
}

std::string BuildUsageReport(const TCutMaker& maker, const TWorkSpace& workSpace) {
  const TGeoGroupManager* manager = maker.Manager();
  if (manager == nullptr) return {};
  std::string report = kUsageReportHeading;
  report += '\n';
  for (int32_t i = 0; i < manager->GroupCount(); ++i) {
    const TGeoCutGroup& group = *manager->GetGroup(i);
    if (group.Excluded || group.OutputTiles.empty()) continue;
    float length = 0, width = 0;
    for (const TGeoCutTile* tile : group.OutputTiles) {
      length += RectHeight(tile->TileRect);
      width = std::max(width, RectWidth(tile->TileRect));
    }
    report += CutColorName(maker, i) + "\t" + workSpace.FormatLength(kFormatAddSuffix, workSpace.FromMM(length)) + "\t" +
              workSpace.FormatLength(kFormatAddSuffix, workSpace.FromMM(width)) + "\n";
  }
  return report;
}

}  // namespace zn
