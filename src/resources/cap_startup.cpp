/*
 * Creates the dash-cap and end-cap servers and connects each to the inspector. One server object
 * is shared by its pick-list painters and the global registry, so the lists show the catalogue
 * that the registry holds. The end caps are loaded before the painters that show them are made.
 */
#include "resources/cap_startup.h"

#include <vector>

#include "resources/cap_formatters.h"
#include "resources/cap_painters.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_line.h"
#include "resources/end_cap_server.h"
#include "resources/list_file_lines.h"

namespace zn {
namespace {

constexpr int32_t kDashChoiceRows = 18;
constexpr int32_t kCapChoiceRows = 6;
constexpr int32_t kCapColumns = 4;

}  // namespace

void InstallCapServers(IPropRegistry& props, TGlobalServerRegistry& servers, const std::string& endCapListFile,
                       TCapRegistrationIDs ids) {
  auto dashes = MakeRef<TGlobalDashCapServer>();
  props.RegisterFormatter(ids.DashCaps, MakeRef<TDashCapFormatter>());
  props.RegisterPainter(ids.DashCaps, MakeRef<TDashCapPainter>(TRef<IDynamicServer>(dashes), kDashChoiceRows));
  servers.AddServer(TRef<IGlobalServer>(dashes));

  auto caps = MakeRef<TGlobalEndCapServer>();
  std::vector<std::string> lines;
  // Assigning the whole list also drops lines gathered before a failed read, so LoadCaps gets
  // either the complete file or the built-in line.
  if (!ReadListFile(endCapListFile, lines) || lines.empty()) lines = {kBuiltInCapLine};
  caps->LoadCaps(&lines);
  // Start caps get the mirrored painter and formatter, end caps the plain pair.
  for (const bool mirrored : {true, false}) {
    const int32_t propID = mirrored ? ids.StartCaps : ids.EndCaps;
    props.RegisterPainter(
        propID, MakeRef<TEndCapPainter>(TRef<IDynamicServer>(caps), mirrored, kCapChoiceRows, kCapColumns));
    props.RegisterFormatter(propID, MakeRef<TEndCapFormatter>(mirrored));
  }
  servers.AddServer(TRef<IGlobalServer>(caps));
}

}  // namespace zn
