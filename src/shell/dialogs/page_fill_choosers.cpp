/*
 * Gathers what the page setup needs to choose colours, gradients, paper sizes and textures into
 * one set of callbacks and pointers. Painters and formatters are fetched once, while the set is
 * built; the callbacks look up the colour engine, the texture server and the imports each time
 * they run.
 */
#include "shell/dialogs/page_fill_choosers.h"

#include "controls/palette/color_action_engine.h"
#include "controls/palette/texture_file.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/global_server_registry.h"
#include "framework/properties/prop_registry.h"
#include "import/bitmap/image_import_filter.h"
#include "resources/gradient/gradient_startup.h"
#include "import/filters/import_filter_reg.h"
#include "resources/paper_size_formatter.h"
#include "resources/paper_size_painter.h"
#include "resources/texture/texture_painter.h"
#include "resources/texture/texture_prop_formatter.h"
#include "shell/shell_context.h"

namespace zn {

TPageFillChoosers ShellPageFillChoosers(TShellContext& context) {
  TPageFillChoosers choosers;
  // The engine is tested at the call, so without one the chooser returns false and the form
  // submits nothing. The callback is set even then, so its presence does not tell that an engine
  // exists.
  choosers.EditColour = [&context](int32_t& fill) {
    return context.ColorEngine && context.ColorEngine->EditRGBColor(fill);
  };
  choosers.PickPaletteColour = [&context](int32_t& fill) {
    return context.ColorEngine && context.ColorEngine->PickPaletteColor(fill);
  };
  choosers.EditGradient = [&context](int32_t& fill) {
    return context.ColorEngine && context.ColorEngine->EditGradient(fill);
  };
  choosers.GradientPainter = context.GlobalProps().GetPainter(kGradientPainterID);
  choosers.GradientFormatter = context.GlobalProps().GetFormatter(kGradientFormatterID);
  choosers.PaperSizePainter = context.GlobalProps().GetPainter(kPaperSizePainterID);
  choosers.PaperSizeFormatter = context.GlobalProps().GetFormatter(kPaperSizeFormatterID);
  choosers.TexturePainter = context.GlobalProps().GetPainter(kTexturePainterID);
  choosers.TextureFormatter = context.GlobalProps().GetFormatter(kTextureFormatterID);
  choosers.AddTextureFromFile = [&context]() -> int32_t {
    auto* server = dynamic_cast<IDynamicServer*>(context.Servers.FindServer(kTextureServerID).get());
    if (!server || !context.Imports) return -1;
    // ActivateTextureFile answers with an index in the server, but the form submits item IDs, so
    // the index is translated. A negative index becomes -1, which the form drops.
    const int32_t active = ActivateTextureFile(*server, context.Imports->SelectFile(kImageFilterID, {}));
    return active >= 0 ? server->GetItemID(active) : -1;
  };
  return choosers;
}

}  // namespace zn
