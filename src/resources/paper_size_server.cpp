/*
 * Keeps the palettes of paper sizes, shows one as the catalogue and finds or creates the active
 * entry for a page's dimensions. Both loading methods and ClearServer go through ReplacePalettes,
 * which leaves no palette shown, so SetCategoryIndex must follow before the catalogue has items
 * again. IndexOfSize and AddPaperSize fill the active list, while the local server translates
 * paper-size IDs into indices.
 */
#include "resources/paper_size_server.h"

#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "resources/paper_size_list.h"

namespace zn {

TGlobalPaperSizeServer::TGlobalPaperSizeServer() : TBaseGlobalServer(kPaperSizeServerID) {}

// Resetting PaletteIndex also matters to SetCategoryIndex, which returns early for an unchanged
// index: without the reset, choosing palette 0 again after a reload would leave the catalogue
// empty.
void TGlobalPaperSizeServer::ReplacePalettes(std::vector<TRef<TPaperSizePal>> palettes) {
  // The catalogue shows items of the old palettes: it goes with them.
  PaletteIndex = -1;
  ClearChoices();
  Palettes.ReleaseAll();
  for (TRef<TPaperSizePal>& palette : palettes) {
    for (TStoredPaperSize* size : palette->Items) size->Units = Units;
    Palettes.Add(palette.Detach());
  }
}

void TGlobalPaperSizeServer::LoadFromStrings(const std::vector<std::string>* lines) {
  std::vector<TRef<TPaperSizePal>> palettes;
  if (lines) palettes = ReadPaperSizePalettes(*lines);
  if (palettes.empty()) palettes = BuiltInPaperSizePalettes();
  ReplacePalettes(std::move(palettes));
}

void TGlobalPaperSizeServer::BuildPalettes() { ReplacePalettes(BuiltInPaperSizePalettes()); }

std::string TGlobalPaperSizeServer::GetCategoryName(int32_t index) const {
  return index >= 0 && index < Palettes.Count() ? Palettes[index]->Name : std::string();
}

void TGlobalPaperSizeServer::SetCategoryIndex(int32_t index) {
  if (index == PaletteIndex) return;
  PaletteIndex = index;
  ClearChoices();
  if (index < 0 || index >= Palettes.Count()) return;
  for (TStoredPaperSize* size : Palettes[index]->Items) AddChoice(TRef<TStorageItem>(size));
}

void TGlobalPaperSizeServer::ClearServer() {
  TBaseGlobalServer::ClearServer();
  ReplacePalettes({});
}

TRef<TLocalServer> TGlobalPaperSizeServer::CreateLocalServer() {
  return MakeRef<TLocalPaperSizeServer>(*this);
}

TStoredPaperSize* TGlobalPaperSizeServer::GetActivePaperSize(int32_t index) const {
  return dynamic_cast<TStoredPaperSize*>(GetActiveItem(index));
}

int32_t TGlobalPaperSizeServer::AddPaperSize(TRef<TStoredPaperSize> item, bool countUse) {
  const int32_t before = GetActiveCount();
  item->Units = Units;
  const int32_t index = ActivateItem(item.get());
  if (countUse) AddUsage(index, 1);
  // An item that leads to an existing active entry leaves the count as it was, and then no change
  // is announced.
  if (GetActiveCount() != before) ActiveChanged();
  return index;
}

int32_t TGlobalPaperSizeServer::IndexOfSize(float width, float height) {
  const TWorkSpace& units = Units ? *Units : MillimetreWorkSpace();
  // The page's size is converted to millimetres first, as stored sizes are; with null Units, 210 x
  // 297 looks for 210 x 297 mm. The empty name stays if the probe itself is added at the end.
  auto probe = MakeRef<TStoredPaperSize>(std::string(), static_cast<float>(units.ToMM(width)),
                                         static_cast<float>(units.ToMM(height)), kPaperSizeMetric);
  probe->Units = Units;
  const int32_t active = FindActiveItem(probe.get());
  if (active >= 0 && active < kNoItemRef) return active;
  const int32_t choice = FindChoiceItem(probe.get());
  if (choice != kNoItemRef) {
    const int32_t before = GetActiveCount();
    const int32_t index = ActivateChoice(choice);
    if (GetActiveCount() != before) ActiveChanged();
    return index;
  }
  // The catalogue holds just the shown palette, so the others are searched here, the first match
  // in palette order winning.
  for (TPaperSizePal* palette : Palettes)
    for (TStoredPaperSize* size : palette->Items)
      if (size->Equals(*probe)) return AddPaperSize(TRef<TStoredPaperSize>(size), false);
  return AddPaperSize(std::move(probe), false);
}

TLocalPaperSizeServer::TLocalPaperSizeServer(TGlobalPaperSizeServer& global)
    : TLocalServer(TRef<IGlobalServer>(&global)), global_(global) {
  SetID(kPaperSizeServerID);
}

std::unique_ptr<TData> TLocalPaperSizeServer::TranslateData(const TData& data) {
  int32_t id;
  // id has no value until GetInt succeeds, so it must not be read before this test has passed.
  if (data.ID != kPaperSizeDataID || !data.GetInt(id)) return nullptr;
  int32_t ref = global_.IndexOfID(id);
  if (!ValidateReference(ref)) return nullptr;
  return std::make_unique<TDataInt>(kPaperSizeDataID, ref);
}

}  // namespace zn
