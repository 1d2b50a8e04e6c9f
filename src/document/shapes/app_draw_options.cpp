/*
 * Keeps one process-wide set of view options, created on first use; reads return a copy and writes
 * replace the whole set.
 */
#include "document/shapes/app_draw_options.h"

#include "document/shapes/shared_setting.h"

namespace zn {
namespace {

TSharedSetting<TAppDrawOptions>& Options() {
  static TSharedSetting<TAppDrawOptions> options;
  return options;
}

}  // namespace

TAppDrawOptions GetAppDrawOptions() { return Options().Get(); }
void SetAppDrawOptions(const TAppDrawOptions& options) { Options().Set(options); }

}  // namespace zn
