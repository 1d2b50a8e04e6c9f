#pragma once
// A list of interface references: each entry holds one count on its object.
// An empty list also stands for "no list".
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

using TInterfaceList = std::vector<TRef<IInterface>>;

}  // namespace zn
