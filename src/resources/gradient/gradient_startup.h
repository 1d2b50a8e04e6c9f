#pragma once
// The start-up step of the gradient server: the palettes of the palette file
// (system path 33; an empty or missing file gives none), the first palette as catalogue, the
// pick-list painter and inspector formatter of the gradient property
// (100129), and the server registered with the global server registry.
#include "foundation/resources/global_server_registry.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/gradient/gradient_server.h"
#include "resources/prop_formatter.h"

namespace zn {

// The numbers the program registers the gradient pick-list painter and
// formatter under.
inline constexpr int32_t kGradientPainterID = 121;
inline constexpr int32_t kGradientFormatterID = 101;

// The numbers under which the pick-list painter and the formatter are
// registered.
struct TGradientRegistrationIDs {
  int32_t Painter = kGradientPropertyID;
  int32_t Formatter = kGradientPropertyID;
};

TRef<TGlobalGradientServer> InstallGradientServer(IPropRegistry& props, TGlobalServerRegistry& servers,
                                                  const std::string& palFileName, TGradientRegistrationIDs ids = {});

}  // namespace zn
