/*
 * Tracks ownership of one parameter block with a flag that decides whether replacement or
 * destruction deletes it.
 */
#include "foundation/data/shared_obj.h"

#include <utility>

#include "foundation/data/param_obj.h"

namespace zn {

TSharedObj::~TSharedObj() {
  if (Owns) delete Param;
}

TParamObj* TSharedObj::ExtractParam() {
  Owns = false;
  return std::exchange(Param, nullptr);
}

void TSharedObj::SetParam(TParamObj* param) {
  // Setting the held block again must not delete it.
  if (Owns && param != Param) delete Param;
  Param = param;
  Owns = true;
}

}  // namespace zn
