#include "editing/edit_mode_factory.h"
#include "foundation/commands/property_orical.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"

namespace zn {
namespace {

// The application state's nudge settings as it publishes them.
constexpr int32_t kNudgeDistanceProp = 100514;
constexpr int32_t kNudgeByZoomProp = 100515;

float PublishedFloat(const TPropertyOrical& oracle, int32_t propID) {
  float value = 0;
  if (const std::unique_ptr<TData> data = oracle.GetPropValue(0, propID)) (void)data->GetFloat(value);
  return value;
}

bool PublishedBool(const TPropertyOrical& oracle, int32_t propID) {
  bool value = false;
  if (const std::unique_ptr<TData> data = oracle.GetPropValue(0, propID)) (void)data->GetBool(value);
  return value;
}

}  // namespace

void InstallEditModes(TShellContext& context) {
  TEditModeServices services;
  services.Preview = DefaultPreviewServices();
  services.WorkSpace = &context.WorkSpace;
  services.Status = &context.Status;
  services.Oracle = &context.Oracle;
  const TPropertyOrical* oracle = &context.Oracle;
  services.NudgeDistance = [oracle] { return PublishedFloat(*oracle, kNudgeDistanceProp); };
  services.NudgeByZoom = [oracle] { return PublishedBool(*oracle, kNudgeByZoomProp); };
  context.EditModeFactory = GenericEditModeFactory(services);
}

}  // namespace zn
