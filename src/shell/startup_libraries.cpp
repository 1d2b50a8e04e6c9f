#include "resources/effect_presets/effect_startup.h"
#include "resources/shape_art/shape_art_startup.h"
#include "resources/vector_palette/vec_pal_startup.h"
#include "shell/property_fields.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"

namespace zn {
namespace {

// System paths of the clip-art, shape-art and effect preset libraries.
constexpr int32_t kClipArtFolderPath = 1;
constexpr int32_t kEffectPresetFolderPath = 2;
constexpr int32_t kEffectListPath = 28;
constexpr int32_t kShapeArtListPath = 29;
constexpr int32_t kVecPalCategoryPath = 32;
constexpr char kUserEffectFolder[] = "/EffectPresets/";

// Clip art (painter 200) and logos (201); the shape-art groups 220 to 224.
// The formatters of the same numbers title the pick lists.
constexpr TPropertyFields kVecPalFields[] = {
    {.PropID = 100133, .ContentID = 200},
    {.PropID = 100457, .ContentID = 201},
};
constexpr TPropertyFields kShapeArtFields[] = {
    {.PropID = 100133, .FormatID = 200},
    {.PropID = 100457, .FormatID = 201},
    {.PropID = 100455, .ContentID = 220, .FormatID = 220},
    {.PropID = 100458, .ContentID = 221, .FormatID = 221},
    {.PropID = 100459, .ContentID = 222, .FormatID = 222},
    {.PropID = 100460, .ContentID = 223, .FormatID = 223},
    {.PropID = 100461, .ContentID = 224, .FormatID = 224},
};
constexpr TPropertyFields kEffectFields[] = {{.PropID = 100463, .ContentID = 250}};

}  // namespace

void RegisterVecPalServer(TShellContext& context) {
  InstallVecPalServer(context.GlobalProps(), context.Servers, context.Paths.GetSysPath(kClipArtFolderPath),
                      context.Paths.GetSysPath(kVecPalCategoryPath));
  ApplyServerFields(context, kVecPalFields);
}

void RegisterShapeArtServer(TShellContext& context) {
  InstallShapeArtServer(context.GlobalProps(), context.Servers, context.Paths.GetSysPath(kShapeArtListPath));
  ApplyServerFields(context, kShapeArtFields);
}

void RegisterEffectServer(TShellContext& context) {
  // The presets users save lie in their own data folder, created when the
  // first is saved.
  const std::string userData = context.Paths.GetBaseFolder(TBaseFolder::bfUserData);
  InstallEffectServer(context.GlobalProps(), context.Servers, context.Paths.GetSysPath(kEffectListPath),
                      context.Paths.GetSysPath(kEffectPresetFolderPath),
                      userData.empty() ? std::string() : userData + kUserEffectFolder);
  ApplyServerFields(context, kEffectFields);
}

}  // namespace zn
