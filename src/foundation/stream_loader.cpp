/*
 * Gives the answer of a class without a save operation: loader ID 0 and false, with nothing
 * written.
 */
#include "foundation/stream_loader.h"

namespace zn {

bool TStreamableObj::SaveObjToStream(TDataStream* /*stream*/, uint32_t& loaderID) const {
  loaderID = 0;
  return false;
}

}  // namespace zn
