/*
 * Passes each object and the raster choice straight on to MakeFlatCopy.
 */
#include "app/output_commands/app_output_copies.h"

#include "app/selection/curve_conversion.h"

namespace zn {

TRef<TZnLink> TAppOutputCopies::MakeOutputCopy(TZnLink& object, bool keepRaster) {
  return MakeFlatCopy(&object, keepRaster);
}

}  // namespace zn
