#include "shell/startup_registrations.h"

namespace zn {

// Each step's registrations in running order. Pieces of the program that
// are not built yet join at the places named in the comments, so the order
// of the whole start stays as it is here.
TStartupSequence StandardStartupSequence() {
  using enum TStartupStep;
  TStartupSequence s;
  // Before the steps: the hint window class, the draw-debug flag and the
  // developer console's "Rebuild tools" button join the drawing state here.
  s.Add(ssPrepare, "drawing state", ResetDrawingState);
  s.Add(ssPrepare, "stored object classes", RegisterStoredObjectClasses);

  s.Add(ssIcons, "node cursors", RegisterNodeCursors);
  s.Add(ssIcons, "cursor table", RegisterCursorTable);
  s.Add(ssIcons, "node cursor ids", PointNodeCursors);
  // The developer console's image list is appended to the global list here.
  s.Add(ssIcons, "object kind icons", RegisterObjectKindIcons);
  // Then the console's picture goes to the third global list.

  // ssCurveEditors, in this order: the tool builder's display; the curve
  // editors 100, 111-116, 118-120; the image, dimension and curve action
  // engines; the bitmap import filter; the vector import filters.
  s.Add(ssCurveEditors, "curve tools", RegisterCurveTools);
  s.Add(ssCurveEditors, "dimension engine", RegisterDimensionEngine);
  s.Add(ssCurveEditors, "curve action engine", RegisterCurveActionEngine);

  // ssTextState: the font-change hook and the property editors' font come
  // first. The font server follows the text state, whose global font list
  // it becomes (a new text state would forget it).
  s.Add(ssTextState, "font property fields", RegisterFontPropertyFields);
  s.Add(ssTextState, "text state", RegisterTextState);
  s.Add(ssTextState, "font server", RegisterFontServer);
  s.Add(ssTextState, "spell checker", RegisterSpellChecker);

  s.Add(ssColors, "colour property fields", RegisterColourPropertyFields);
  s.Add(ssColors, "colour server", RegisterColourServer);
  s.Add(ssColors, "colour painter and formatter", RegisterColourPainters);
  s.Add(ssColors, "colour actions", RegisterColourActions);
  // The palette bar's factory (kind 13) joins the GUI host's docked panels;
  // its tool 10051 "ColorPal" is in the GUI definition.

  s.Add(ssTextures, "texture server", RegisterTextureServer);
  s.Add(ssGradients, "gradient server", RegisterGradientServer);
  s.Add(ssPageSizes, "paper size server", RegisterPaperSizeServer);
  s.Add(ssVectorClipart, "vector palette server", RegisterVecPalServer);
  s.Add(ssShapeArt, "shape art server", RegisterShapeArtServer);
  s.Add(ssCaps, "cap servers", RegisterCapServers);
  s.Add(ssEffects, "effect preset server", RegisterEffectServer);

  s.Add(ssContexts, "application state items", RegisterAppStateContexts);
  s.Add(ssBuildTools, "tools", BuildAllTools);
  s.Add(ssRestorePage, "restore page", PrepareRestorePage);
  s.Add(ssInvalidateOracle, "property oracle", InvalidatePropertyOracle);
  s.Add(ssDeveloperTabs, "developer functions", ApplyDeveloperFunctions);
  s.Add(ssStatusTick, "status tick", StartStatusTick);
  return s;
}

}  // namespace zn
