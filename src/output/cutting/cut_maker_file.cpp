// Cut manager files (".CutJob"): the job the cut file manager edits, saved
// as header, colour records, group records and the job geometry as a curve
// list stream, and rebuilt from them without a document.
#include <algorithm>

#include "foundation/read_error.h"
#include "foundation/text/utf_text.h"
#include "output/metafile/curve_list_stream.h"
#include "output/cutting/cut_maker.h"

namespace zn {
namespace {

// Copies beyond this come only from damaged files; packing them would
// take the program hours.
constexpr int32_t kMaxLoadedCopies = 999;

struct TCutJobContents {
  TCutJobHeader Header;
  std::vector<TVinylColorInfo> Colors;
  std::vector<TCutGroupRec> Groups;
  std::vector<TGeoCurvePtr> Curves;
};

// The records of a cut manager file; false for bytes that are none.
bool ReadCutJob(TStream& stream, TCutJobContents& job) {
  try {
    if (stream.Remaining() < kCutJobHeaderSize) return false;
    job.Header = TCutJobHeader::ReadFrom(stream);
    const TCutJobHeader& h = job.Header;
    if (!h.IsValid()) return false;
    if (stream.Remaining() < int64_t{h.ColorCount} * kVinylColorInfoSize + int64_t{h.GroupCount} * kCutGroupRecSize)
      return false;
    for (int32_t k = 0; k < h.ColorCount; ++k) job.Colors.push_back(TVinylColorInfo::ReadFrom(stream));
    for (int32_t k = 0; k < h.GroupCount; ++k) {
      TCutGroupRec rec = TCutGroupRec::ReadFrom(stream);
      // A group of a colour the file does not hold is damage.
      if (rec.ColorIndex < 0 || rec.ColorIndex >= h.ColorCount) return false;
      rec.Copies = std::clamp(rec.Copies, 1, kMaxLoadedCopies);
      job.Groups.push_back(rec);
    }
    job.Curves = ReadCurveListStream(stream);
    return !job.Curves.empty();
  } catch (const EReadError&) {
    return false;
  }
}

}  // namespace

void TCutMaker::SaveCutDialogFile(TStream& stream) const {
  const TGeoGroupManager* manager = Manager();
  if (manager == nullptr) return;
  TCutJobHeader header;
  header.ColorCount = static_cast<int32_t>(manager->Colors.size());
  header.GroupCount = manager->GroupCount();
  header.CurveCount = manager->Geometry ? manager->Geometry->GetCount() : 0;
  header.SourceName = MakeCutJobSourceName(Utf8ToUtf16(SourceName));
  header.WriteTo(stream);
  for (size_t k = 0; k < manager->Colors.size(); ++k) {
    TVinylColorInfo info;
    GetColorInfo(manager->Colors[k], info);
    info.Index = static_cast<int32_t>(k);
    info.WriteTo(stream);
  }
  for (const auto& group : manager->Groups) {
    TCutGroupRec rec;
    group->SaveToRec(rec);
    rec.WriteTo(stream);
  }
  std::vector<const TGeoCurve*> curves;
  for (int32_t k = 0; k < header.CurveCount; ++k) curves.push_back(manager->Geometry->GetCurve(k));
  WriteCurveListStream(stream, curves);
}

bool TCutMaker::LoadCutDialogFile(TStream& stream) {
  if (Page && Page->HasDocument()) return false;
  Colors.clear();
  Geometry = nullptr;
  TCutJobContents job;
  if (!ReadCutJob(stream, job)) return false;

  SourceName = Utf16ToUtf8(CutJobSourceNameText(job.Header.SourceName));
  ColorInfos = std::move(job.Colors);
  for (const TVinylColorInfo& info : ColorInfos) Colors.push_back(info.FillRef);
  Geometry = TCompoundGeo::Create();
  for (TGeoCurvePtr& curve : job.Curves) Geometry->Add(std::move(curve));

  TRef<TGeoGroupManager> manager = TGeoGroupManager::Create();
  manager->NoAutoTile = 1;
  manager->MediaWidth = MediaWidth();
  manager->MediaLength = MediaHeight();
  manager->SetGeometry(Geometry.get(), Colors, true);
  manager->LoadGroups(job.Groups);
  SetViewerManager(std::move(manager));
  return true;
}

}  // namespace zn
