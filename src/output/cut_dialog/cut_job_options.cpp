#include "output/cut_dialog/cut_job_options.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "foundation/data/data_values.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cutting/cut_spooler_settings.h"
#include "output/cutting/plotter_manager.h"
#include "platform/profile_file.h"

namespace zn {

namespace {

std::optional<float> NumberOf(const TData& data) {
  float f = 0;
  if (data.GetFloat(f)) return f;
  int32_t i = 0;
  if (data.GetInt(i)) return static_cast<float>(i);
  return std::nullopt;
}

std::optional<bool> BoolOf(const TData& data) {
  bool b = false;
  if (data.GetBool(b)) return b;
  return std::nullopt;
}

std::unique_ptr<TData> BoolData(int32_t id, bool value) { return std::make_unique<TDataBool>(id, value); }
std::unique_ptr<TData> FloatData(int32_t id, float value) { return std::make_unique<TDataFloat>(id, value); }

// A size the user typed: finite and not negative.
bool IsSize(float v) { return std::isfinite(v) && v >= 0; }

// One undo step around Apply (id, Boolean value, number value), which says
// whether it handled the id; After runs before the step ends.
template <typename Apply, typename After>
bool SetInOneStep(TCutGroupViewer& viewer, const TData& data, Apply apply, After after) {
  viewer.BeginChange();
  if (!apply(data.ID, BoolOf(data), NumberOf(data))) {
    viewer.CancelChange();
    return false;
  }
  after();
  viewer.EndChange(true);
  return true;
}

uint8_t* TrimOf(TGeoCutTile& tile, int32_t id) {
  switch (id) {
    case kCutPropTrimLeft: return &tile.TrimLeft;
    case kCutPropTrimBase: return &tile.TrimBase;
    case kCutPropTrimRight: return &tile.TrimRight;
    case kCutPropTrimTop: return &tile.TrimTop;
    default: return nullptr;
  }
}

uint8_t* OptionOf(TGeoCutGroup& group, int32_t id) {
  switch (id) {
    case kCutPropOption25: return &group.Option25;
    case kCutPropOption26: return &group.Option26;
    case kCutPropOption27: return &group.Option27;
    default: return nullptr;
  }
}

}  // namespace

template <typename Fn>
void TCutJobOptions::ForGroups(bool all, Fn fn) const {
  TGeoGroupManager* manager = Model.Manager();
  if (manager == nullptr) return;
  const TGeoCutGroup* current = Model.CurrentGroup();
  for (int32_t i = 0; i < manager->GroupCount(); ++i) {
    TGeoCutGroup& group = *manager->GetGroup(i);
    if (all || group.Selected || &group == current) fn(group);
  }
}

// ---- Group level ----

std::unique_ptr<TData> TCutJobOptions::GetGroupData(int32_t id) const {
  TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr) return nullptr;
  switch (id) {
    case kCutPropAutoWeed: return BoolData(id, group->AutoWeed);
    case kCutPropTileToMedia: return BoolData(id, group->TileToMedia);
    case kCutPropOption25:
    case kCutPropOption26:
    case kCutPropOption27: return BoolData(id, *OptionOf(*group, id));
    case kCutPropIncluded: return BoolData(id, !group->Excluded);
    case kCutPropTileWidth: return FloatData(id, group->TileWidth);
    case kCutPropTileHeight: return FloatData(id, group->TileHeight);
    case kCutPropBleedX: return FloatData(id, group->Bleed.X);
    case kCutPropBleedY: return FloatData(id, group->Bleed.Y);
    case kCutPropCopies: return std::make_unique<TDataInt>(id, group->Copies);
    default: return nullptr;
  }
}

bool TCutJobOptions::SetGroupData(const TData& data) {
  TCutGroupViewer* viewer = Model.Viewer();
  TGeoCutGroup* group = Model.CurrentGroup();
  if (viewer == nullptr || group == nullptr) return false;
  auto apply = [&](int32_t id, std::optional<bool> flag, std::optional<float> number) {
    switch (id) {
      case kCutPropAutoWeed: return flag.has_value() && (SetAutoWeed(*flag), true);
      case kCutPropTileToMedia: return flag.has_value() && (SetTileToMedia(*flag), true);
      case kCutPropOption25:
      case kCutPropOption26:
      case kCutPropOption27: return flag.has_value() && (*OptionOf(*group, id) = *flag, true);
      case kCutPropIncluded: return flag.has_value() && (group->Excluded = !*flag, true);
      case kCutPropTileWidth:
      case kCutPropTileHeight:
        return number && IsSize(*number) && (SetTileSize(id == kCutPropTileHeight, *number), true);
      case kCutPropBleedX: return number && std::isfinite(*number) && (group->Bleed.X = *number, true);
      case kCutPropBleedY: return number && std::isfinite(*number) && (group->Bleed.Y = *number, true);
      case kCutPropCopies: return number && (SetCopies(static_cast<int32_t>(*number)), true);
      default: return false;
    }
  };
  const int32_t id = data.ID;
  return SetInOneStep(*viewer, data, apply, [&] {
    // Tiling and bleed change the colour's layout.
    if (id == kCutPropTileToMedia || id == kCutPropTileWidth || id == kCutPropTileHeight || id == kCutPropBleedX ||
        id == kCutPropBleedY)
      viewer->RebuildCurrentColor();
  });
}

void TCutJobOptions::SetAutoWeed(bool value) {
  TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr) return;
  auto apply = [value](TGeoCutGroup& g) {
    g.AutoWeed = value ? 1 : 0;
    g.RebuildWeeding();
    g.ClearTiles();
  };
  if (!Model.ApplyToAll || Model.ArrangeMode()) {
    apply(*group);
    if (group->ColorIndex < 0) ForGroups(true, [](TGeoCutGroup& g) { g.ClearTiles(); });
  } else {
    ForGroups(true, apply);
  }
}

void TCutJobOptions::SetTileToMedia(bool value) {
  TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr) return;
  group->TileToMedia = value ? 1 : 0;
  group->ClearTiles();
  if ((Model.ApplyToAll && !Model.ArrangeMode()) || Model.Viewer()->ColorIndex == -1)
    ForGroups(true, [value](TGeoCutGroup& g) {
      g.TileToMedia = value ? 1 : 0;
      g.ClearTiles();
      g.UpdateTiles();
    });
}

void TCutJobOptions::SetTileSize(bool height, float value) {
  if (Model.Manager() == nullptr || !IsSize(value)) return;
  const float v = value == 0 ? Model.JobMediaWidth : value;
  ForGroups(Model.ApplyToAll, [&](TGeoCutGroup& g) {
    (height ? g.TileHeight : g.TileWidth) = v;
    g.ClearTiles();
    g.UpdateTiles();
  });
}

void TCutJobOptions::SetCopies(int32_t n) {
  // Nothing is cut less than once, and a thousand copies is a typing slip.
  if (n < 1 || n >= kMaxCopies) return;
  if (Model.Viewer() && (Model.Viewer()->ColorIndex == -1 || Model.ApplyToAll)) ForGroups(true, [n](TGeoCutGroup& g) { g.SetCopies(n); });
  if (TGeoCutGroup* group = Model.CurrentGroup()) group->SetCopies(n);
}

void TCutJobOptions::ResetTiles() {
  TCutGroupViewer* viewer = Model.Viewer();
  if (viewer == nullptr || !viewer->Manager) return;
  const bool former = Model.ApplyToAll;
  Model.ApplyToAll = true;
  viewer->BeginChange();
  SetTileSize(false, Model.CutMaker()->MediaWidthOverride);
  viewer->RebuildCurrentColor();
  viewer->EndChange(true);
  Model.ApplyToAll = former;
}

void TCutJobOptions::ResetLayout() {
  TGeoCutGroup* group = Model.CurrentGroup();
  if (group == nullptr) return;
  group->ResetLayout();
  group->UpdateTiles();
  Model.SelectColorAndTile(Model.ColorIndex(), Model.Viewer()->TileIndex, false);
  Model.ZoomToAll(true);
}

// ---- Tile level ----

std::unique_ptr<TData> TCutJobOptions::GetTileData(int32_t id) const {
  TGeoCutGroup* group = Model.CurrentGroup();
  TGeoCutTile* tile = Model.CurrentTile();
  if (group == nullptr || tile == nullptr) return nullptr;
  switch (id) {
    case kCutPropTileRotate: return BoolData(id, (tile->Rotation & 1) != 0);
    case kCutPropTileBox: return BoolData(id, tile->TileBox);
    case kCutPropTrimLeft:
    case kCutPropTrimBase:
    case kCutPropTrimRight:
    case kCutPropTrimTop: return group->TileToMedia ? BoolData(id, *TrimOf(*tile, id)) : nullptr;
    case kCutPropPositionX: return FloatData(id, tile->PositionX);
    case kCutPropPositionY: return FloatData(id, tile->PositionY);
    case kCutPropTileSpaceRight: return FloatData(id, group->TileWidth - tile->TileRect.Right);
    case kCutPropTileSpaceBottom: return FloatData(id, group->TileHeight - tile->TileRect.Bottom);
    default: return nullptr;
  }
}

bool TCutJobOptions::SetTileData(const TData& data) {
  TCutGroupViewer* viewer = Model.Viewer();
  TGeoCutTile* tile = Model.CurrentTile();
  if (viewer == nullptr || tile == nullptr) return false;
  auto apply = [&](int32_t id, std::optional<bool> flag, std::optional<float> number) {
    switch (id) {
      case kCutPropTileRotate:
        if (!flag) return false;
        tile->Rotation = (tile->Rotation & ~1) | (*flag ? 1 : 0);
        tile->Relayout(false);
        return true;
      case kCutPropTileBox: return flag.has_value() && (tile->TileBox = *flag, true);
      case kCutPropTrimLeft:
      case kCutPropTrimBase:
      case kCutPropTrimRight:
      case kCutPropTrimTop: return flag.has_value() && (*TrimOf(*tile, id) = *flag, true);
      case kCutPropPositionX: return number && std::isfinite(*number) && (tile->PositionX = *number, true);
      case kCutPropPositionY: return number && std::isfinite(*number) && (tile->PositionY = *number, true);
      case kCutPropTileSpaceRight:
      case kCutPropTileSpaceBottom: return true;  // shown only
      default: return false;
    }
  };
  return SetInOneStep(*viewer, data, apply, [tile] { tile->MarkChanged(); });
}

// ---- Colours ----

int32_t TCutJobOptions::FirstSelectedColor() const {
  const TGeoGroupManager* manager = Model.Manager();
  if (manager == nullptr) return -1;
  for (int32_t i = 0; i < manager->GroupCount(); ++i)
    if (manager->GetGroup(i)->Selected) return i;
  return -1;
}

bool TCutJobOptions::DeleteSelectedColors() {
  TCutGroupViewer* viewer = Model.Viewer();
  if (viewer == nullptr || FirstSelectedColor() < 0) return false;
  viewer->BeginChange();
  viewer->Manager->DeleteSelectedColors();
  viewer->EndChange(true);
  return true;
}

bool TCutJobOptions::MergeSelectedColors() {
  TCutGroupViewer* viewer = Model.Viewer();
  if (viewer == nullptr || FirstSelectedColor() < 0) return false;
  viewer->BeginChange();
  viewer->Manager->MergeSelectedColors();
  viewer->EndChange(true);
  return true;
}

bool TCutJobOptions::SetDisplayColor(int32_t index, uint32_t rgb) {
  TCutGroupViewer* viewer = Model.Viewer();
  if (viewer == nullptr || !viewer->Manager || index < 0 ||
      index >= static_cast<int32_t>(viewer->Manager->Colors.size()))
    return false;
  viewer->BeginChange();
  viewer->Manager->Colors[static_cast<size_t>(index)] = kDisplayColorFillBase + static_cast<int32_t>(rgb & 0xFFFFFF);
  viewer->EndChange(false);
  return true;
}

// ---- Cutters ----

bool TCutJobOptions::ChooseCutter(const TPlotterManager& plotters, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(plotters.UserPlotters.size())) return false;
  const std::optional<TPlotterInfo>& described = plotters.UserPlotters[static_cast<size_t>(index)].Info;
  if (!described) return false;
  const TPlotterInfo& info = *described;
  Model.CutMaker()->MediaWidthOverride = info.MediaWidth();
  Model.CutMaker()->MediaHeightOverride = info.MediaLength();
  Model.ReadMediaSize();
  Model.SetData(TDataFloat(kCutPropMediaWidth, Model.JobMediaWidth));
  Model.SetData(TDataFloat(kCutPropMediaLength, Model.JobMediaLength));
  if (TCutGroupViewer* viewer = Model.Viewer()) viewer->UpdateLayout();
  Model.ZoomToAll(true);
  return true;
}

std::vector<std::string> CutterNames(const TPlotterManager& plotters) {
  std::vector<std::string> names = plotters.GetPlotterNames();
  if (names.empty()) names.emplace_back(kGenericPlotterName);
  return names;
}

int32_t ReadCurrentPlotter(const std::string& cutInfoFile, const std::vector<std::string>& names) {
  const std::optional<std::string> current = ReadProfileString(cutInfoFile, kCutSpoolerSection, kCurrentPlotterKey);
  if (!current || current->empty()) return -1;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string wanted = lower(*current);
  for (size_t i = 0; i < names.size(); ++i)
    if (lower(names[i]) == wanted) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace zn
