/*
 * Builds the gradient server and connects it to the program. The palettes are read and the first
 * one chosen before the painter, the formatter and the server registry are given the server, so
 * they start with a filled catalogue when the palette file could be read.
 */
#include "resources/gradient/gradient_startup.h"

#include "resources/gradient/gradient_local_server.h"
#include "resources/gradient/gradient_painter.h"
#include "resources/gradient/gradient_prop_formatter.h"
#include "resources/list_file_lines.h"

namespace zn {
namespace {

constexpr int32_t kGradientChoiceRows = 4;
constexpr int32_t kGradientColumns = 4;
constexpr int32_t kGradientCellWidth = 108;
constexpr int32_t kGradientCellHeight = 106;
constexpr int32_t kGradientActiveRows = 2;

}  // namespace

TRef<TGlobalGradientServer> InstallGradientServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                  const std::string& palFileName, TGradientRegistrationIDs ids) {
  auto server = MakeRef<TGlobalGradientServer>();
  std::vector<std::string> lines;
  if (!palFileName.empty() && ReadListFile(palFileName, lines)) server->LoadPalettes(&lines);
  // Has to follow LoadPalettes, because the catalogue is built from the palettes present at this
  // moment. With no palettes, index 0 names none and the catalogue stays empty.
  server->SetCategoryIndex(0);
  // Painter and formatter share this one server through its IDynamicServer interface, and each
  // holds a counted reference.
  const TRef<IDynamicServer> dynamic(static_cast<IDynamicServer*>(server.get()));
  props.RegisterPainter(ids.Painter,
                        MakeRef<TGradientPainter>(dynamic, kGradientChoiceRows, kGradientColumns, kGradientCellWidth,
                                                  kGradientCellHeight, kGradientActiveRows));
  props.RegisterFormatter(ids.Formatter, MakeRef<TGradient_PropFormatter>(dynamic));
  servers.AddServer(TRef<IGlobalServer>(server));
  return server;
}

}  // namespace zn
