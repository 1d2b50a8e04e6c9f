#pragma once
// What the cut dialog shows of a cut job: the group manager, the current
// colour and tile, a three-step undo history of whole-manager snapshots, and
// the matrices from page-job, job and media space to the paint box. It shows
// one tile on its media (tile view) or a whole colour group (arrange mode).
// The view paints; the viewer only computes.
//
// Screen convention: the job was turned by a half turn when it was
// collected, so every view ends with a half turn about the paint box centre
// (plus a quarter turn in side view) and the job appears as on the page.
#include <cstdint>
#include <vector>

#include "foundation/delegate.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "output/cutting/geo_group_manager.h"

namespace zn {

class TCutGroupViewer;
using TCutViewerEvent = TDelegate<void(TCutGroupViewer* Sender)>;

inline constexpr int32_t kCutUndoDepth = 3;

class TCutGroupViewer {
 public:
  TCutGroupViewer();
  ~TCutGroupViewer();

  TRef<TGeoGroupManager> Manager;
  TRef<TGeoGroupManager> Snapshot;
  std::vector<TRef<TGeoGroupManager>> UndoList;  // oldest first
  std::vector<TRef<TGeoGroupManager>> RedoList;  // next redo first
  uint8_t ArrangeMode = 0;
  int32_t ColorIndex = -1;
  int32_t TileIndex = -1;
  int32_t ViewHeight = 0;
  int32_t ViewWidth = 0;
  TAffineMatrix ViewMatrix;        // media (or job) space to screen
  TAffineMatrix TileScreenMatrix;  // job space to screen
  TAffineMatrix ScreenMatrix;      // page-job space to screen
  TRect2D TileRect;
  TRect2D ClipRect;
  float MediaWidth = 0;
  float MediaLength = 0;
  TAffineMatrix JobMatrix;
  TAffineMatrix TileMatrix;
  uint8_t LayoutValid = 0;
  TCutViewerEvent OnChange;
  uint8_t SideView = 0;

  void SetManager(TRef<TGeoGroupManager> AManager);
  TGeoCutGroup* CurrentGroup() const;
  // A TileIndex outside the group's tiles becomes 0 first.
  TGeoCutTile* CurrentTile();
  void SetColorIndex(int32_t Index);
  void SetTileIndex(int32_t Index);
  void SetArrangeMode(bool Value);
  void RebuildCurrentColor();

  // BeginChange snapshots the manager; the caller edits it; EndChange
  // refreshes it and files the snapshot as an undo step (CancelChange drops
  // it instead).
  void BeginChange();
  void CancelChange() { Snapshot = nullptr; }
  void EndChange(bool Refit);
  [[nodiscard]] bool Undo();
  [[nodiscard]] bool Redo();

  // False (LayoutValid 0) without manager, group or, in tile view, tile.
  bool UpdateLayout();
  void UpdateMatrices();
  TRect2D GetViewBounds() const;
  void ZoomToRect(const TRect2D& R, bool Fit);
  void ApplyViewRotation();

 private:
  void Restore(TRef<TGeoGroupManager> State);
  void Changed();
};

}  // namespace zn
