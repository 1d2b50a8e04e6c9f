/*
 * Sets up the colour side of the program in the shell context: property fields, colour server,
 * painters and the colour dialogs' action engine. The server has to be registered before the
 * painters, which find it through the context's server list. The library file chosen while the
 * server is set up is kept in the context, where the dialogs later read and replace it. The
 * callbacks hold a reference to the context, so it must outlive them.
 */
#include "controls/colour/colour_dialogs.h"
#include "controls/gradient/gradient_dialogs.h"
#include "controls/palette/color_action_engine.h"
#include "controls/palette/color_pal_context.h"
#include "controls/palette/uni_color_formatter.h"
#include "controls/palette/uni_color_orical.h"
#include "controls/palette/uni_color_painter.h"
#include "foundation/resources/global_server.h"
#include "foundation/commands/property_orical.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/undo/debug_log.h"
#include "import/bitmap/image_import_filter.h"
#include "import/filters/import_filter_reg.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_library_choice.h"
#include "resources/colour/uni_color_server.h"
#include "shell/help/shell_help_desk.h"
#include "shell/property_fields.h"
#include "shell/shell_context.h"
#include "shell/startup_registrations.h"
#include "text/text_state.h"

namespace zn {
namespace {

// Colour properties are edited by the colour editor (800) and shown by the
// fill-reference formatter (100); the action is what the list's extra entry
// opens (the colour dialog of that property).
constexpr int32_t kColourEditor = 800;
constexpr int32_t kColourFormatter = 100;
constexpr int32_t kDefaultColourAction = 500109;

// ColourField(1255, 500108) gives property 1255 formatter 100, editor 800 and action 500108;
// without a second argument the action is 500109.
constexpr TPropertyFields ColourField(int32_t propID, int32_t actionID = kDefaultColourAction) {
  return {.PropID = propID, .FormatID = kColourFormatter, .ActionID = actionID, .EditorID = kColourEditor};
}

constexpr TPropertyFields kColourFields[] = {
    ColourField(1255, 500108),   ColourField(10210, 500108),  ColourField(10213, 500113),
    ColourField(20020, 500111),  ColourField(20021, 500112),  ColourField(20008, 500110),
    ColourField(1387, 500114),   ColourField(1388, 500115),   ColourField(1389, 500116),
    ColourField(100438),         ColourField(100439, 500278), ColourField(100244, 500352),
    ColourField(100248, 500353), ColourField(100257, 500354),
};
constexpr TPropertyFields kColourSettingFields[] = {ColourField(300029), ColourField(300026), ColourField(300027)};

}  // namespace

// Document properties and application settings live in separate registries, so each table goes to
// its own; a field entered in the wrong table would reach the other registry.
void RegisterColourPropertyFields(TShellContext& context) {
  ApplyPropertyFields(context.GlobalProps(), kColourFields);
  ApplyPropertyFields(context.Settings.Registry(), kColourSettingFields);
}

void RegisterColourServer(TShellContext& context) {
  // Registered before its library loads: a damaged library leaves an empty
  // server, not none.
  auto server = MakeRef<TGlobalUniColorServer>();
  // Documents keep their default fill and line in the text state's fill.
  server->SetCurrentFillStyle(CurrentFillStyle);
  // The local reference stays usable after the hand-over, so the library can still be loaded
  // through it below.
  context.Servers.AddServer(TRef<IGlobalServer>(server));
  std::string problem;
  context.ColorLibraryFile = ChooseColorLibraryFile(context.Paths, &problem);
  // Failing to save the choice is only logged; the chosen file is still loaded.
  if (!problem.empty()) DebugLog(kStartupLogCategory, "Colour library choice not saved", problem);
  server->GetColorLib()->LoadFromFile(context.ColorLibraryFile);
  server->SetCurrentPaletteIndex(0);
}

void RegisterColourPainters(TShellContext& context) {
  // Needs RegisterColourServer to have run: without the server nothing is registered and the
  // function returns quietly.
  const TRef<IDynamicServer> server(context.Servers.FindServer(kColorServerID).get());
  if (!server) return;
  const TRef<IDynamicPainter> painter = MakeRef<TUniColorPainter>(server);
  const TRef<IPropFormatter> formatter = MakeRef<TUniColor_PropFormatter>(server);
  // Both registries get the same painter and formatter objects, so document properties and
  // settings draw from one colour server.
  for (IPropRegistry* registry : {static_cast<IPropRegistry*>(&context.GlobalProps()),
                                  static_cast<IPropRegistry*>(&context.Settings.Registry())}) {
    registry->RegisterPainter(kColorPainterID, painter);
    registry->RegisterFormatter(kColorFormatterID, formatter);
  }
}

void RegisterColourActions(TShellContext& context) {
  context.Oracle.RegisterProvider(kColorOricalProviderID, MakeRef<TUniColorOrical>(StandardColorPalContext()).get());
  // The library dialog saves to and records the library the program is
  // using at the moment it opens.
  auto files = [&context] {
    return TColourLibraryFiles{context.Paths.GetSysPath(kSysPathColorLibIni),
                               context.Paths.GetSysPath(kSysPathColorLib), context.ColorLibraryFile};
  };
  // Writes to the same context field that files reads, so a library recorded here is the one the
  // next call of files reports.
  auto keepCurrent = [&context](const std::string& current) { context.ColorLibraryFile = current; };
  TColorDialogs dialogs = ProgramColourDialogs(files, keepCurrent, context.Help.get());
  AddGradientDialogs(dialogs, &context.Cursors, context.Help.get(), &context.Drawers);
  // Imports is tested when the user asks for a file, not here, so it may be set later; without it
  // the empty name stands for no file.
  dialogs.SelectImageFile = [&context] {
    return context.Imports ? context.Imports->SelectFile(kImageFilterID, {}) : std::string();
  };
  dialogs.BeforeDialog = [&context] { context.BeforeModal(); };
  // Callbacks must be set on dialogs before this point, since it is moved into the engine here.
  context.ColorEngine = new TUniColorActionEngine(StandardColorPalContext(), std::move(dialogs));
  context.Engines.RegisterActionEngine(context.ColorEngine);
}

}  // namespace zn
