#pragma once
// The registrations of the standard start-up, by step. Each fills one part
// of the shell context and may throw; the sequence catches and logs it.
#include <array>

#include <span>

#include "shell/property_fields.h"
#include "shell/startup_sequence.h"

namespace zn {

// The 16-pixel icons of the object kinds, in registration order.
inline constexpr std::array<const char*, 38> kObjectKindIconNames = {
    "OM_Group",     "OM_Square",     "OM_SquareHol", "OM_Star",     "OM_Chaos",     "OM_Circle",    "OM_Donut",
    "OM_Packman",   "OM_Arc",        "OM_Spiral",    "OM_Arrow",    "OM_Polygon",   "OM_Triangle",  "OM_Curve",
    "OM_CurveOpen", "OM_TextBox",    "OM_Text",      "OM_TextArc",  "OM_TextPath",  "OM_TextVert",  "OM_fxOutline",
    "OM_fxInline",  "OM_fxBlock",    "OM_fxDrop",    "OM_fxMultiOL", "OM_fxGlow",   "OM_Clone",     "OM_CloneArray",
    "OM_CloneCirc", "OM_WarpCirc",   "OM_WarpTube",  "OM_WarpCoons", "OM_WarpFlag", "OM_WarpWaves", "OM_WarpPersp",
    "OM_DimA",      "OM_DimH",       "OM_DimV",
};
inline constexpr int16_t kLastCursorId = 322;

// Before the main form (whose application manager makes the edit modes at
// once): the edit-mode factory.
void InstallEditModes(TShellContext& context);
// The curve tools, registered with the application state.
void RegisterCurveTools(TShellContext& context);
// The dimension and guide settings engine.
void RegisterDimensionEngine(TShellContext& context);
// The curve action engine with the curve dialogs the program has.
void RegisterCurveActionEngine(TShellContext& context);

// Before everything: the background painter's frost level back to 0.
void ResetDrawingState(TShellContext& context);
// The classes of stored objects join the link factory, so documents can
// load them.
void RegisterStoredObjectClasses(TShellContext& context);

// Icons and cursors.
void RegisterNodeCursors(TShellContext& context);
void RegisterCursorTable(TShellContext& context);
void PointNodeCursors(TShellContext& context);
void RegisterObjectKindIcons(TShellContext& context);

// Text state: the font property fields and the user's default font, then
// the default font object, text style and fill style, then the font server
// with its pick lists and formatter.
void RegisterFontPropertyFields(TShellContext& context);
void RegisterTextState(TShellContext& context);
void RegisterFontServer(TShellContext& context);
// The spell checker on the shipped dictionary, which marks misspelled words
// while typing.
void RegisterSpellChecker(TShellContext& context);

// The global resource servers with their painters, formatters and fields.
// After a server's painters are registered: its property fields in the
// global registry, then the painters indexed.
void ApplyServerFields(TShellContext& context, std::span<const TPropertyFields> fields);
void RegisterColourPropertyFields(TShellContext& context);
void RegisterColourServer(TShellContext& context);
// The colour painter and formatter (100) in both property registries.
void RegisterColourPainters(TShellContext& context);
// The colour provider (200) and the colour action engine.
void RegisterColourActions(TShellContext& context);
void RegisterTextureServer(TShellContext& context);
void RegisterGradientServer(TShellContext& context);
void RegisterPaperSizeServer(TShellContext& context);
void RegisterVecPalServer(TShellContext& context);
void RegisterShapeArtServer(TShellContext& context);
void RegisterCapServers(TShellContext& context);
void RegisterEffectServer(TShellContext& context);

// Contexts, tools and the end of the start.
void RegisterAppStateContexts(TShellContext& context);
void BuildAllTools(TShellContext& context);
void PrepareRestorePage(TShellContext& context);
void InvalidatePropertyOracle(TShellContext& context);
void ApplyDeveloperFunctions(TShellContext& context);
void StartStatusTick(TShellContext& context);

// The standard sequence with every registration that exists, in order.
TStartupSequence StandardStartupSequence();

}  // namespace zn
