#pragma once
// The factory through which the application manager makes the edit modes of
// this library: a generic edit mode for each number it serves (1, 3, 4, 5,
// 20, 30, 31, 32, 40, 42, 43, 44), the fill mode for 41, the zoom mode for
// 50, null for every other number. Start-up installs it in the shell
// context before the manager exists.
#include <cstdint>
#include <functional>

#include "app/api/editing_interfaces.h"
#include "editing/edit_mode_services.h"

namespace zn {

using TEditModeMaker = std::function<TRef<IAppEditMode>(int32_t modeID)>;

// Services is copied into every mode the factory makes. Making the factory
// also installs the node editor of curve objects.
TEditModeMaker GenericEditModeFactory(const TEditModeServices& services);

}  // namespace zn
