#pragma once
// The developer console's dumps of documents, objects and catalogues: the
// auto tools' links, the texture catalogue, a curve's points, the object
// table, the resources of the selection, an effect's stored state, a warp
// group's curves and the fonts' glyph caches and usage. Each is one text of
// lines for the debug log.
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

class IznLinkObj;
class TFontObjServer;
class TResourceMap;
class TToolMan;
class TZnDocument;
class TznWarpGroup;

// Every auto tool with an action kind: id, tab, caption, tab, the kind's
// name ("aaExecute" ...), tab, property id, tab, value.
std::string DumpToolLinks(const TToolMan& tools);
// Every catalogued resource: "$" and the id in 8 hex digits, tab, file name.
std::string DumpTextureCatalogue(const TResourceMap& catalogue);
// The catalogue entries with ids up to 0x2FFFFFF as stored: the entry count
// twice (headers, then names), then the 48-byte headers.
std::vector<uint8_t> TextureCatalogueBytes(const TResourceMap& catalogue);
// The points of Link's curves, one line each: x, y, flags, weight code.
std::string DumpCurvePoints(IznLinkObj& link);
// Numbers every object of Doc's pages depth first from 1 into its stored
// record (own and parent number), then one line per object: type code, tab,
// number, " (" parent ")", tab, and "Block<kind> = <number>" per stored
// block, each followed by a tab.
std::string DumpObjectTable(TZnDocument& doc);
// The resources the selection uses, in the sections "[FontList]",
// "[UniColors]", "[Gradients]" and "[Textures]" ("$" id, tab, uses, tab,
// name), then each texture's resource id and file.
std::string DumpSelectionResources(TZnDocument& doc);
// An effect object's stored stream as "<$" hexadecimal "$>"; empty for
// another object.
std::string DumpEffectState(IznLinkObj& link);
// The warp's source placement and bounds, the source curves and the warped
// curves, each curve with its matrix and bounds.
std::string DumpWarpGroup(TznWarpGroup& group);
// Every loaded TrueType font: "Font: " face, "Cached Count: " glyphs, then
// per glyph "Char: ", " Gid: " and its outline points.
std::string DumpFontCache(TFontObjServer& fonts);
// Marks the glyphs Doc's texts use afresh and lists the characters per font
// and face ("[SubFontBold]", "[SubFontItalic]", "[SubFontBoldItalic]").
std::string DumpFontUsage(TZnDocument& doc);
// Bytes as upper-case hexadecimal between "<$" and "$>".
std::string HexFrame(const std::vector<uint8_t>& bytes);

}  // namespace zn
