/*
 * Builds the effect preset server and connects it to the property and server registries, which
 * share one server object with the caller.
 */
#include "resources/effect_presets/effect_startup.h"

#include <vector>

#include "resources/effect_presets/effect_painter.h"
#include "resources/list_file_lines.h"

namespace zn {
namespace {

constexpr int32_t kEffectChoiceRows = 3;
constexpr int32_t kEffectColumns = 3;

}  // namespace

TRef<TGlobalEffectServer> InstallEffectServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                              const std::string& indexListFile, const std::string& presetFolder,
                                              const std::string& userFolder) {
  auto server = MakeRef<TGlobalEffectServer>();
  std::vector<std::string> lines;
  ReadListFile(indexListFile, lines);  // an unreadable list reads as no lines
  server->LoadIndexList(presetFolder, &lines);
  server->SetUserFolder(userFolder);
  // Must follow both loads, since each leaves the shown index at -1 on this path. With no
  // palettes, index 0 finds nothing and the catalogue stays empty.
  server->SetCategoryIndex(0);
  const TRef<IGlobalServer> global(server);
  props.RegisterPainter(kEffectPainterID, MakeRef<TEffectPainter>(global, kEffectChoiceRows, kEffectColumns));
  props.SetPropertyPainters(kEffectPresetPropID, kEffectPainterID, 0, 0);
  servers.AddServer(global);
  return server;
}

}  // namespace zn
