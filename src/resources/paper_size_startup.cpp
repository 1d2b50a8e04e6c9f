/*
 * Builds one paper-size server and hands it to the property system and the server registry. Both
 * pick lists, the formatter and the returned reference share that object. The order matters: units
 * first, then palettes, then the shown category.
 */
#include "resources/paper_size_startup.h"

#include <vector>

#include "resources/list_file_lines.h"
#include "resources/paper_size_formatter.h"
#include "resources/paper_size_painter.h"

namespace zn {
namespace {

constexpr int32_t kPaperActiveRows = 5;
constexpr int32_t kPaperChoiceRows = 15;

}  // namespace

TRef<TGlobalPaperSizeServer> InstallPaperSizeServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                    const std::string& listFile, const TWorkSpace* units) {
  auto server = MakeRef<TGlobalPaperSizeServer>();
  // Has to precede LoadFromStrings, which copies Units into each size it loads.
  server->Units = units;
  std::vector<std::string> lines;
  server->LoadFromStrings(ReadListFile(listFile, lines) ? &lines : nullptr);
  // Loading leaves PaletteIndex at -1, so without this call the pick lists would start with an
  // empty catalogue.
  server->SetCategoryIndex(0);
  const TRef<IDynamicServer> items(server);
  props.RegisterPainter(kPaperSizePainterID,
                        MakeRef<TPaperSizePainter>(items, false, kPaperActiveRows, 0, kPaperChoiceRows));
  props.RegisterPainter(kPaperSizeEditPainterID,
                        MakeRef<TPaperSizePainter>(items, true, kPaperActiveRows, 0, kPaperChoiceRows));
  props.RegisterFormatter(kPaperSizeFormatterID, MakeRef<TPageSize_PropFormatter>(items));
  props.SetPropertyPainters(kPaperSizeDataID, kPaperSizePainterID, kPaperSizeEditPainterID,
                            kEditPaperSizeActionID);
  servers.AddServer(TRef<IGlobalServer>(server));
  return server;
}

}  // namespace zn
