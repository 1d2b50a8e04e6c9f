/*
 * Turns a catalogue choice into a curve object waiting to be placed. The server found in the
 * global registry supplies the geometry, which is copied into a new curve with its own fill style;
 * the insert functions then put the object on the paste list and switch to the paste mode.
 */
#include "app/art_commands/art_commands.h"

#include <memory>
#include <string>
#include <utility>

#include "app/api/edit_ids.h"
#include "app/app_state.h"
#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/global_server_registry.h"
#include "text/text_state.h"
#include "resources/shape_art/shape_art_server.h"
#include "resources/vector_palette/vec_pal_server.h"

namespace zn {
namespace {

constexpr int32_t kMaxClipArtIndex = 0xFFFFFE;
constexpr float kEditableCurveTolerance = 1e-6f;

template <class TServer>
TServer* FindArtServer(int32_t serverID) {
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  // The cast also gives null when the server under that ID is of another type.
  return registry ? dynamic_cast<TServer*>(registry->FindServer(serverID).get()) : nullptr;
}

// The editable curve object of Geo in a copy of the current fill style.
TRef<TZnLink> CurveObjectOf(TGeoCurvePtr geo, bool asLine) {
  // Geometry without contours yields no object, which the insert functions report as false.
  if (!geo || geo->GetContourCount() == 0) return nullptr;
  auto curve = std::make_unique<TBaseCurve>(&geo->GetMatrix());
  curve->BeginUpdate(kEditableCurveTolerance);
  curve->AddGeoCurve(*geo, false);
  curve->EndUpdate();
  curve->Closed = geo->Closed;
  // A copy, since line mode is switched on below for shape art and must not change the current
  // style itself.
  const std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(CurrentFillStyle());
  if (asLine) style->SetLineMode(true);
  return TRef<TZnLink>(NewCurveObject(std::move(curve), style.get()).get());
}

bool PutOnPasteList(TAppState& state, TRef<TZnLink> object, const std::string& caption) {
  // Tested before the list is cleared, so a failed choice leaves the earlier paste content and the
  // mode alone.
  if (!object) return false;
  state.ClearPasteList();
  state.SetPasteList({TRef<IInterface>(static_cast<IznLinkObj*>(object.get()))}, caption);
  // Entered last, when the list already holds the new object.
  state.SetEditModeByID(kModePaste);
  return true;
}

}  // namespace

TRef<TZnLink> MakeClipArtObject(int32_t itemID) {
  const auto* server = FindArtServer<TGlobalVecPalServer>(kVecPalServerID);
  // The pick lists and the library dialog give item IDs; the range applies
  // to the catalogue index the server finds for one.
  const int32_t index = server ? server->IndexOfChoiceID(itemID) : -1;
  if (index < 0 || index > kMaxClipArtIndex) return nullptr;
  return CurveObjectOf(server->MakeClipCurve(itemID), false);
}

TRef<TZnLink> MakeShapeArtObject(int32_t index) {
  if (index < 0) return nullptr;
  const auto* server = FindArtServer<TGlobalShapeArtServer>(kShapeArtServerID);
  return server ? CurveObjectOf(server->MakeShapeCurve(index), true) : nullptr;
}

bool InsertClipArt(TAppState& state, int32_t itemID) {
  return PutOnPasteList(state, MakeClipArtObject(itemID), "Insert Clipart...");
}

bool InsertShapeArt(TAppState& state, int32_t index) {
  return PutOnPasteList(state, MakeShapeArtObject(index), "Insert ShapeArt...");
}

}  // namespace zn
