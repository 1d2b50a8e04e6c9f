/*
 * Gathers the state a placement command reads at the moment of the call, so a step that changes
 * the selection calls for a new scene afterwards.
 */
#include "app/placement/placement_scene.h"

#include "app/app_state.h"
#include "document/pages/page_obj.h"

namespace zn {

TPlacementScene PlacementSceneOf(const TAppState& state) {
  TPlacementScene scene;
  scene.Document = state.GetActiveDocument();
  scene.Selection = state.GetSelectionList();
  scene.Page = state.GetActivePage();
  scene.PageSize = state.ActivePageSize;
  scene.EditModeID = state.Current().GetModeID();
  return scene;
}

}  // namespace zn
