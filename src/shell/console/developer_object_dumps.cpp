/*
 * Turns live program objects into text, or raw bytes, for the developer console. The line-based
 * dumps collect a vector of lines and hand it to JoinLines, sharing the helpers at the top for
 * number formatting, walking the page tree and printing a curve. What an object can offer is asked
 * with dynamic_cast, so an object of another kind gives an empty text and no error. Two dumps
 * change the document's state as they run: DumpObjectTable renumbers the stored records, and
 * DumpFontUsage resets the glyph marks before it has the objects prepare their resources.
 */
#include "shell/console/developer_object_dumps.h"

#include <array>
#include <cstdio>
#include <functional>

#include "document/doc_resource_list.h"
#include "document/file/clipboard_object.h"
#include "document/file/selection_clipboard.h"
#include "document/pages/page_list.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "document/shapes/geo_source.h"
#include "document/zn_document.h"
#include "drawing/zn_link.h"
#include "effects/objects/effect_obj.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_shape.h"
#include "foundation/general_utils.h"
#include "foundation/resources/file_res.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/resource_map.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "foundation/text/utf_text.h"
#include "framework/tools/tool_hosts.h"
#include "framework/tools/tool_man.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/curve/geo_curve.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_image.h"
#include "shell/console/developer_dumps.h"
#include "text/font_obj_ttf.h"
#include "text/font_server.h"
#include "text/glyph_cache.h"
#include "text/local_font_server.h"
#include "text/stored_font.h"

namespace zn {
namespace {

// Catalogue entries above this id are the program's own, not texture files.
constexpr int32_t kLastDumpedResID = 0x2FFFFFF;

// The values pass through C varargs unchecked, so each must match its conversion in the format;
// callers widen small integers to unsigned for %u and %X.
std::string Format(const char* format, auto... values) {
  // The result holds at most 159 characters; snprintf cuts off the rest. Lines of open length are
  // therefore built by appending several short Format results.
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

const char* ActionKindName(TAutoActionType kind) {
  static constexpr std::array<const char*, 6> kNames = {"aaNone",    "aaExecute", "aaToggle",
                                                         "aaToggleNot", "aaSetBool", "aaSetValue"};
  return kind < kNames.size() ? kNames[kind] : "aa????";
}

// Writes a link before its children, so the lines follow the tree depth first.
void CollectToolLinks(const TToolLink& link, std::vector<std::string>& lines) {
  // dynamic_cast of a null tool gives null, so a link without a tool is passed over here and its
  // children are still visited below.
  if (auto* tool = dynamic_cast<IAutoTool*>(link.Tool.get()); tool && tool->GetActionKind() != aaNone)
    lines.push_back(std::to_string(link.ToolID) + "\t" + link.Tool->GetCaption() + "\t" +
                    ActionKindName(tool->GetActionKind()) + "\t" + std::to_string(tool->GetBinding().PropertyID) +
                    "\t" + std::to_string(tool->GetValue()));
  for (const auto& [id, child] : link.Children) CollectToolLinks(*child, lines);
}

// Visits each descendant of the link, but not the link itself, which is why the first level gets
// the parent the caller passed (null in this file). An object is visited before its children;
// DumpObjectTable relies on this to find the parent already numbered.
void ForEachObject(TZnLink& link, const std::function<void(TZnLink&, TZnLink*)>& visit, TZnLink* parent) {
  for (int32_t i = 0; i < link.GetChildCount(); ++i) {
    TZnLink& child = *link.GetChildObj(i);
    visit(child, parent);
    ForEachObject(child, visit, &child);
  }
}

// The heading is written for an empty list too, so the sections stay recognisable.
void AppendResources(const char* section, const TDocResourceList::TItemList& items, std::vector<std::string>& lines) {
  lines.push_back(section);
  for (const TStorageItem* item : items)
    lines.push_back(DollarHex8(item->GetID()) + "\t" + std::to_string(item->UsageCount) + "\t" + item->GetName());
}

// Writes the matrix as its four linear terms on one line and the offset on the next, then the
// bounds, then one line per point.
void AppendCurve(const TGeoCurve& curve, std::vector<std::string>& lines) {
  const TAffineMatrix& m = curve.GetMatrix();
  const TRect2D r = curve.GetBounds();
  lines.push_back("G.Jtm");
  lines.push_back(Format("%.4f\t%.4f\t%.4f\t%.4f", m.M11, m.M12, m.M21, m.M22));
  lines.push_back(Format("%.4f\t%.4f", m.DX, m.DY));
  lines.push_back("G.RawBounds");
  lines.push_back(Format("%.3f, %.3f\t%.3f, %.3f", r.Left, r.Top, r.Right, r.Bottom));
  for (const TCurvePt& point : curve.GetPoints()) lines.push_back(Format("%.2f , %.2f", point.X, point.Y));
}

// Joins the marked glyphs' characters in UTF-16 first and converts the whole once; a font without
// marks still gives one empty line.
void AppendMarkedGlyphs(const TZNFontObjTTF& font, std::vector<std::string>& lines) {
  std::u16string used;
  for (const TRef<TznCachedGlyph>& glyph : font.Cache().GetMarkedGlyphs()) used += glyph->CharCode;
  lines.push_back(Utf16ToUtf8(used));
}

}  // namespace

std::string DumpToolLinks(const TToolMan& tools) {
  std::vector<std::string> lines;
  CollectToolLinks(tools.Root(), lines);
  return JoinLines(lines);
}

std::string DumpTextureCatalogue(const TResourceMap& catalogue) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < catalogue.Count(); ++i)
    lines.push_back(DollarHex8(catalogue.GetRes(i)->GetID()) + "\t" + catalogue.GetFileName(catalogue.GetRes(i)));
  return JoinLines(lines);
}

// Writes 8 bytes of counts followed by the headers back to back, in catalogue order.
std::vector<uint8_t> TextureCatalogueBytes(const TResourceMap& catalogue) {
  // The headers are gathered first because the count in front must be that of the entries kept,
  // not catalogue.Count(), which includes the ids filtered out.
  std::vector<TFileResHeader::TStoredBytes> headers;
  for (int32_t i = 0; i < catalogue.Count(); ++i)
    if (catalogue.GetRes(i)->GetID() <= kLastDumpedResID) headers.push_back(catalogue.GetRes(i)->Header.ToBytes());
  std::vector<uint8_t> bytes;
  const auto count = static_cast<uint32_t>(headers.size());
  // Lowest byte first: 258 headers (0x102) give 02 01 00 00, and the same four bytes again.
  for (int repeat = 0; repeat < 2; ++repeat)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(count >> shift));
  for (const auto& header : headers) bytes.insert(bytes.end(), header.begin(), header.end());
  return bytes;
}

// Points of all curves follow each other without a separator, so the text doesn't show where one
// curve ends.
std::string DumpCurvePoints(IznLinkObj& link) {
  auto* source = dynamic_cast<IGeoSource*>(&link);
  if (!source) return {};
  std::vector<std::string> lines;
  for (const TGeoCurvePtr& curve : source->GetCurves())
    for (const TCurvePt& point : curve->GetPoints())
      lines.push_back(Format("%.3f\t%.3f\t%u\t%u", point.X, point.Y, unsigned{point.Flags}, unsigned{point.GetWeightCode()}));
  return JoinLines(lines);
}

// Writes to the document: Id and ParentId of each stored record are overwritten. Numbers run
// across all pages. A page with a record that holds two objects gives 1 (0), 2 (1) and 3 (1), and
// the next page is 4 (0).
std::string DumpObjectTable(TZnDocument& doc) {
  if (!doc.PageList) return {};
  std::vector<std::string> lines;
  int32_t number = 0;
  ForEachObject(*doc.PageList, [&](TZnLink& link, TZnLink* parent) {
    auto* persistent = dynamic_cast<IPersistantLink*>(&link);
    TObjDataRec* rec = persistent ? persistent->GetDataRec() : nullptr;
    // An object without a record takes no number, so the numbering has no gaps; its children are
    // still visited.
    if (!rec) return;
    rec->Id = ++number;
    auto* parentLink = parent ? dynamic_cast<IPersistantLink*>(parent) : nullptr;
    // The parent was visited first, so its Id is already from this run. A missing parent, or one
    // without a record, counts as 0, even if an object further up has a number.
    rec->ParentId = parentLink && parentLink->GetDataRec() ? parentLink->GetDataRec()->Id : 0;
    std::string line = std::to_string(rec->TypeCode) + "\t" + std::to_string(rec->Id) + " (" +
                       std::to_string(rec->ParentId) + ")\t";
    // Both ends of the kind range are included, and blocks numbered 0 are left out of the line.
    for (int32_t kind = kFirstStreamKind; kind <= kLastStreamKind; ++kind)
      if (rec->Block(kind) != 0)
        line += "Block" + std::to_string(kind) + " = " + std::to_string(rec->Block(kind)) + "\t";
    lines.push_back(line);
  }, nullptr);
  return JoinLines(lines);
}

std::string DumpSelectionResources(TZnDocument& doc) {
  // The reference must be held to the end of the function, since the resource list is reached
  // through a plain pointer got from the clipboard object.
  const TRef<TClipboardObject> clip = SelectionToClipboardObject(&doc);
  const TDocResourceList* resources = clip ? clip->GetResources() : nullptr;
  if (!resources) return {};
  std::vector<std::string> lines;
  AppendResources("[FontList]", resources->Fonts, lines);
  AppendResources("[UniColors]", resources->Colors, lines);
  AppendResources("[Gradients]", resources->Gradients, lines);
  AppendResources("[Textures]", resources->Textures, lines);
  // A second pass over the textures adds the resource id and file; items of another type, or with
  // no texture, appear only in the list above.
  for (const TStorageItem* item : resources->Textures)
    if (const auto* stored = dynamic_cast<const TStoredTexture32*>(item); stored && stored->Texture())
      lines.push_back("[" + DollarHex8(stored->Texture()->Header.ResID) + "]\t" + stored->Texture()->FileName);
  return JoinLines(lines);
}

std::string DumpEffectState(IznLinkObj& link) {
  auto* effect = dynamic_cast<TznEffectObj*>(&link);
  if (!effect) return {};
  auto memory = std::make_unique<TMemoryStream>();
  // The plain pointer is taken before the stream receives ownership of the memory, and is valid
  // only while the stream lives. The bytes are thus read before the function returns.
  TMemoryStream* bytes = memory.get();
  TDataStream stream(std::move(memory));
  if (!effect->SaveStream(stream, kFirstStreamKind)) return {};
  return HexFrame(bytes->Bytes());
}

// Gives an empty text for a group without a warp. The headings "SrcCurves" and "Warped Curves" are
// written even when no curves follow.
std::string DumpWarpGroup(TznWarpGroup& group) {
  const TWarpShape* warp = group.GetWarp();
  if (!warp) return {};
  std::vector<std::string> lines;
  const TAffineMatrix& m = warp->SrcJtm;
  const TRect2D& r = warp->SourceBounds;
  lines.push_back("SrcJtm");
  lines.push_back(Format("%.4f\t%.4f\t%.4f\t%.4f", m.M11, m.M12, m.M21, m.M22));
  lines.push_back(Format("%.4f\t%.4f", m.DX, m.DY));
  lines.push_back("SourceBounds");
  lines.push_back(Format("%.3f, %.3f\t%.3f, %.3f", r.Left, r.Top, r.Right, r.Bottom));
  lines.push_back("SrcCurves");
  // The reference declared in the condition keeps the source geometry alive for the whole loop.
  if (const TRef<TCompoundGeo> source = warp->GetSource())
    for (int32_t i = 0; i < source->GetCount(); ++i) AppendCurve(*source->GetCurve(i), lines);
  lines.push_back("Warped Curves");
  for (const TGeoCurvePtr& curve : group.GetCurves()) AppendCurve(*curve, lines);
  return JoinLines(lines);
}

std::string DumpFontCache(TFontObjServer& fonts) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < fonts.GetChoiceCount(); ++i) {
    const auto* stored = dynamic_cast<const TStoredFont*>(fonts.GetChoiceItem(i));
    const auto* font = stored ? dynamic_cast<const TZNFontObjTTF*>(stored->FontObj.get()) : nullptr;
    // Choices that are no stored font, or whose font object is not a TZNFontObjTTF, are skipped.
    if (!font) continue;
    const TznFontCache& cache = font->Cache();
    lines.push_back("Font: " + font->GetFaceName());
    lines.push_back("Cached Count: " + std::to_string(cache.GetCount()));
    for (int32_t g = 0; g < cache.GetCount(); ++g) {
      const TznCachedGlyph& glyph = *cache.GetGlyph(g);
      std::string line = "Char: " + Utf16ToUtf8(std::u16string(1, glyph.CharCode)) +
                         " Gid: " + std::to_string(glyph.GlyphIndex);
      // Each point is formatted by itself and appended, so a long outline isn't cut at Format's
      // limit.
      for (const TPoint2D& p : glyph.Path.Points) line += Format("\t%.1f,%.1f", p.X, p.Y);
      lines.push_back(line);
    }
  }
  return JoinLines(lines);
}

// The order matters: old marks are cleared, then each object on the pages prepares its resources,
// and only then are the marks read. Without the clearing, marks from earlier work would be listed
// as well.
std::string DumpFontUsage(TZnDocument& doc) {
  auto* fonts = doc.DocServer ? dynamic_cast<TLocalFontServer*>(doc.DocServer->FindLocalServer(kFontServerID)) : nullptr;
  if (!fonts || !doc.PageList) return {};
  fonts->ClearGlyphMarks();
  ForEachObject(*doc.PageList, [](TZnLink& link, TZnLink*) {
    if (auto* user = dynamic_cast<IResourceUser*>(&link)) user->PrepareResources();
  }, nullptr);
  // Style numbers for SelectVariant with their headings; 3 is bold and italic together (1 + 2).
  static constexpr std::array<std::pair<int32_t, const char*>, 3> kFaces = {
      {{1, "[SubFontBold]"}, {2, "[SubFontItalic]"}, {3, "[SubFontBoldItalic]"}}};
  std::vector<std::string> lines;
  for (int32_t i = 0; i < fonts->GetCount(); ++i) {
    const TStoredFont* entry = fonts->GetEntry(i);
    const auto* font = entry ? dynamic_cast<const TZNFontObjTTF*>(entry->FontObj.get()) : nullptr;
    if (!font) continue;
    lines.push_back("Font: " + font->GetFaceName());
    AppendMarkedGlyphs(*font, lines);
    for (const auto& [style, section] : kFaces)
      if (const TZNFontObjTTF* face = font->SelectVariant(style); face != font) {
        lines.push_back(section);
        AppendMarkedGlyphs(*face, lines);
      }
  }
  return JoinLines(lines);
}

// Two digits per byte, with leading zeros: the bytes 10 and 255 give "<$0AFF$>", and no bytes give
// "<$$>".
std::string HexFrame(const std::vector<uint8_t>& bytes) {
  std::string text = "<$";
  for (uint8_t byte : bytes) text += Format("%02X", unsigned{byte});
  return text + "$>";
}

}  // namespace zn
