/*
 * Wires the shape-art library together at start-up. One server is loaded from the list file and
 * shared by a painter for each group; each painter is registered under its number and then
 * assigned to the matching property. Caption formatters follow, and the server joins the registry
 * last, already loaded.
 */
#include "resources/shape_art/shape_art_startup.h"

#include <vector>

#include "resources/list_file_lines.h"
#include "resources/shape_art/shape_art_painter.h"
#include "resources/shape_art/static_string_formatter.h"

namespace zn {
namespace {

constexpr int32_t kShapeArtChoiceRows = 6;
constexpr int32_t kShapeArtColumns = 5;

struct TCaption {
  int32_t FormatterID;
  const char* Text;
};
// The titles of the clip-art lists (vector palette categories 1 and 2) and
// of the five shape-art groups.
constexpr TCaption kCaptions[] = {{200, "Clipart"}, {201, "Corporate Logos"}, {220, "Arrows"},
                                  {221, "Basic"},   {222, "Callouts"},        {223, "Flow Chart"},
                                  {224, "Banners"}};

}  // namespace

TRef<TGlobalShapeArtServer> InstallShapeArtServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                  const std::string& shapeListFile) {
  auto server = MakeRef<TGlobalShapeArtServer>();
  std::vector<std::string> lines;
  // When the list cannot be read the set-up still continues: the painters are registered and their
  // groups simply do not exist.
  if (ReadListFile(shapeListFile, lines)) server->LoadIndexList(&lines);
  const TRef<IGlobalServer> global(server);
  for (int32_t group = 0; group < kShapeArtGroupCount; ++group) {
    const int32_t painterID = kShapeArtFirstPainterID + group;
    props.RegisterPainter(painterID,
                          MakeRef<TShapeArtPainter>(global, group, kShapeArtChoiceRows, kShapeArtColumns));
    // Painter numbers and property IDs run in step with the group index: group 2 gets painter 222
    // and property 100459.
    props.SetPropertyPainters(kShapeArtPropIDs[group], painterID, 0, 0);
  }
  for (const TCaption& caption : kCaptions)
    props.RegisterFormatter(caption.FormatterID, MakeRef<TStaticStringFormatter>(caption.Text, -1));
  servers.AddServer(global);
  return server;
}

}  // namespace zn
