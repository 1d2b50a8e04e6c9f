#pragma once
// The start-up step of the cap servers: the dash-cap server with its
// built-in patterns and the end-cap server loaded from the end-cap list (or
// the built-in arrowhead), their pick lists and inspector formatters
// registered for a line's style, start cap and end cap, and both servers
// registered with the global server registry, where they live until exit.
#include <string>

#include "foundation/resources/global_server_registry.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_server.h"
#include "resources/prop_formatter.h"

namespace zn {

// The numbers under which the pick-list painters and formatters of the dash
// patterns, the start caps (mirrored) and the end caps are registered.
struct TCapRegistrationIDs {
  int32_t DashCaps = kLineStylePropID;
  int32_t StartCaps = kStartCapPropID;
  int32_t EndCaps = kEndCapPropID;
};

// EndCapListFile is the end-cap list (system path 30); a missing,
// unreadable or empty list gives the built-in cap.
void InstallCapServers(IPropRegistry& props, TGlobalServerRegistry& servers, const std::string& endCapListFile,
                       TCapRegistrationIDs ids = {});

}  // namespace zn
