/*
 * Registers the texture, gradient, paper size and cap servers. Each registration installs its
 * server with the global property registry and the context's servers, then ties property numbers
 * to painter and formatter numbers through the tables here. Indexing the painters comes last, once
 * painters and fields are both in place. The caps go one step further and share their end-cap list
 * with the settings registry.
 */
#include "resources/cap_startup.h"
#include "resources/gradient/gradient_startup.h"
#include "resources/paper_size_startup.h"
#include "resources/texture/texture_startup.h"
#include "shell/property_fields.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"

namespace zn {
namespace {

// System paths of the list files.
constexpr int32_t kGradientListPath = 33;
constexpr int32_t kPageSizeListPath = 31;
constexpr int32_t kEndCapListPath = 30;

constexpr int32_t kTextureFormatter = 102;
constexpr int32_t kTexturePainter = 120;
// The first three properties share painter 120 and formatter 102 and differ in their action; the
// last two set nothing but Expanded.
constexpr TPropertyFields kTextureFields[] = {
    {.PropID = 100111, .ContentID = kTexturePainter, .FormatID = kTextureFormatter, .ActionID = 500275},
    {.PropID = 20041, .ContentID = kTexturePainter, .FormatID = kTextureFormatter, .ActionID = 500319},
    {.PropID = 100152, .ContentID = kTexturePainter, .FormatID = kTextureFormatter, .ActionID = 500320},
    {.PropID = 20040, .Expanded = true},
    {.PropID = 100157, .Expanded = true},
};

// The same two numbers go to the server's installation and to the field table below, which keeps
// both sides in agreement.
constexpr TGradientRegistrationIDs kGradientIDs = {.Painter = kGradientPainterID, .Formatter = kGradientFormatterID};
constexpr TPropertyFields kGradientFields[] = {
    {.PropID = 100129, .ContentID = kGradientIDs.Painter, .FormatID = kGradientIDs.Formatter, .ActionID = 500117},
};

constexpr TPropertyFields kPageSizeFields[] = {
    {.PropID = 1090, .ContentID = 131, .FormatID = 130, .ActionID = 500190},
};

// Painters and formatters share their numbers: 212 dash patterns, 210 start
// caps, 211 end caps.
constexpr TCapRegistrationIDs kCapIDs = {.DashCaps = 212, .StartCaps = 210, .EndCaps = 211};
// CapField(10216, 210) gives property 10216 painter 210 and formatter 210, and sets no action.
constexpr TPropertyFields CapField(int32_t propID, int32_t id) {
  return {.PropID = propID, .ContentID = id, .FormatID = id};
}
constexpr TPropertyFields kCapFields[] = {
    CapField(10212, kCapIDs.DashCaps),
    CapField(10216, kCapIDs.StartCaps),
    CapField(10217, kCapIDs.EndCaps),
    CapField(100247, kCapIDs.EndCaps),
};
constexpr TPropertyFields kCapSettingFields[] = {CapField(300024, kCapIDs.EndCaps)};

}  // namespace

void ApplyServerFields(TShellContext& context, std::span<const TPropertyFields> fields) {
  ApplyPropertyFields(context.GlobalProps(), fields);
  context.GlobalProps().IndexPainters();
}

void RegisterTextureServer(TShellContext& context) {
  InstallTextureServer(context.GlobalProps(), context.Servers, context.Paths);
  ApplyServerFields(context, kTextureFields);
}

void RegisterGradientServer(TShellContext& context) {
  InstallGradientServer(context.GlobalProps(), context.Servers, context.Paths.GetSysPath(kGradientListPath),
                        kGradientIDs);
  ApplyServerFields(context, kGradientFields);
}

void RegisterPaperSizeServer(TShellContext& context) {
  InstallPaperSizeServer(context.GlobalProps(), context.Servers, context.Paths.GetSysPath(kPageSizeListPath),
                         &context.WorkSpace);
  ApplyServerFields(context, kPageSizeFields);
}

void RegisterCapServers(TShellContext& context) {
  TPropRegistry& global = context.GlobalProps();
  InstallCapServers(global, context.Servers, context.Paths.GetSysPath(kEndCapListPath), kCapIDs);
  // The settings dialog's default end cap shows the same list.
  TPropRegistry& settings = context.Settings.Registry();
  // Painter and formatter 211 are fetched from the global registry, so this must follow
  // InstallCapServers, which is given that number in kCapIDs.
  settings.RegisterPainter(kCapIDs.EndCaps, global.GetPainter(kCapIDs.EndCaps));
  settings.RegisterFormatter(kCapIDs.EndCaps, global.GetFormatter(kCapIDs.EndCaps));
  // Two registries are involved, so each gets its own fields and its own indexing;
  // ApplyServerFields handles only the global one.
  ApplyPropertyFields(global, kCapFields);
  ApplyPropertyFields(settings, kCapSettingFields);
  global.IndexPainters();
  settings.IndexPainters();
}

}  // namespace zn
