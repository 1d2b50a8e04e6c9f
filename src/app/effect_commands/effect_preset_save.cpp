/*
 * Saves the effect group of the first selected object as a user preset with a preview picture. The
 * group, the dialogs and the server are all checked before the user is asked for a name. The
 * preset file is written next, and only then is it registered with the effect server under that
 * name.
 */
#include "app/effect_commands/effect_preset_save.h"

#include <algorithm>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/effect_commands/effect_commands.h"
#include "document/zn_document.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_preset_writer.h"
#include "foundation/resources/global_server_registry.h"
#include "resources/effect_presets/effect_server.h"

namespace zn {
namespace {

constexpr float kPreviewMargin = 0.1f;

TGlobalEffectServer* EffectServer() {
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  return registry ? dynamic_cast<TGlobalEffectServer*>(registry->FindServer(kEffectServerID).get()) : nullptr;
}

}  // namespace

TRect2D PresetPreviewArea(TznEffectGroup& group) {
  TRect2D r = group.GetDrawBounds(nullptr, 0);
  // A group without valid bounds gets an area of the preview's own size at the origin.
  if (!RectIsValid(r)) return {0, 0, kPresetPreviewWidth, kPresetPreviewHeight};
  const float margin = kPreviewMargin * std::max(r.Right - r.Left, r.Bottom - r.Top);
  r = RectInflate(r, margin);
  const float w = r.Right - r.Left, h = r.Bottom - r.Top;
  const float aspect = static_cast<float>(kPresetPreviewWidth) / kPresetPreviewHeight;
  const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // The shorter direction is widened, so nothing is cut off. Inflated bounds of 240 by 140 at 3:2
  // give max(240, 210) = 240 for the width and 240 / 1.5 = 160 for the height.
  const float width = std::max(w, h * aspect), height = width / aspect;
  return {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
}

bool SaveUserEffectPreset(TAppState& state, QColor background) {
  TZnDocument* doc = state.GetActiveDocument();
  if (!doc || !doc->Selection || doc->Selection->GetList().empty()) return false;
  TznEffectGroup* group = EffectGroupOf(dynamic_cast<TZnLink*>(doc->Selection->GetList().front().get()));
  IAppDialogs* dialogs = state.Dialogs;
  TGlobalEffectServer* server = EffectServer();
  if (!group || !dialogs || !server) return false;
  dialogs->CloseFlyouts();
  const std::optional<std::string> name = dialogs->InputBox(kSaveEffectPresetCaption, "Preset name:", "");
  // Cancelling and confirming an empty name both end quietly, without a message.
  if (!name || name->empty()) return false;
  const std::string file = SaveEffectPreset(*group, PresetPreviewArea(*group), background);
  // The order matters: an empty file name means that writing failed, and the server is then not
  // asked to add anything. Both failures show the same message.
  if (file.empty() || !server->AddUserPreset(*name, file)) {
    ShowMessage(dialogs, "The preset \"" + *name + "\" could not be saved in " + server->GetUserFolder() + ".",
                TMsgKind::Error);
    return false;
  }
  return true;
}

}  // namespace zn
