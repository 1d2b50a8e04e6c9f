// Writes the seed inputs of the binary fuzz targets with the program's own
// writers, so that fuzzing starts from well-formed stored data:
//
//   make_fuzz_seeds tests/fuzz/corpus
//
// Each seed becomes tests/fuzz/corpus/<target>/seed_<what>. The text targets'
// seeds are small hand-made files beside them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/file/doc_saver.h"
#include "document/group/zn_group_obj.h"
#include "document/pages/page_obj.h"
#include "document/parametric/shape_classes.h"
#include "document/persist/link_factory.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "document/zn_document.h"
#include "drawing/link_numbers.h"
#include "effects/clone/clone_layout.h"
#include "effects/clone/clone_obj.h"
#include "effects/dimension/dim_obj.h"
#include "effects/engine/geo_effect.h"
#include "effects/logo3d/logo_shape.h"
#include "effects/objects/effect_apply.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_group_text.h"
#include "effects/objects/effect_obj.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_group_data.h"
#include "effects/warp/warp_kinds.h"
#include "effects/warp/warp_params.h"
#include "foundation/data/data_mouse.h"
#include "foundation/data/data_values.h"
#include "foundation/data/param_changes.h"
#include "foundation/resources/file_res.h"
#include "foundation/resources/resource_cache.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/stream/data_store.h"
#include "framework/gui_def/tool_store_io.h"
#include "geometry/curve/geo_curve_header.h"
#include "geometry/matrix_obj.h"
#include "images/image_loader.h"
#include "images/native_image_data.h"
#include "images/zn_image_shape.h"
#include "platform/font_face.h"
#include "platform/jpeg_codec.h"
#include "resources/colour/uni_color_server.h"
#include "resources/effect_presets/effect_preset_file.h"
#include "resources/gradient/gradient_server.h"
#include "resources/texture/texture_server.h"
#include "resources/vector_palette/vec_pal_file.h"
#include "text/font3d_writer.h"
#include "text/font_obj_ttf.h"
#include "text/font_preview_cache.h"
#include "text/font_sig.h"
#include "text/object/text_box.h"
#include "text/object/text_param.h"
#include "text/text_state.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Builds small valid samples of stored data in memory and writes each one as a file under this
// corpus folder. A seed function fills objects with fixed values, has their writer put them on a
// memory stream or into a string, and hands the bytes to Save. The path is set by main before the
// first seed function runs; FontSeeds also keeps a passing file in it, and PresetDocumentSeeds
// finds the shipped presets relative to it. Document seeds further need the servers, link classes
// and text state that DocumentSeeds sets up first and frees at the end.
fs::path gCorpus;

// Creates the target's folder and its missing parents when needed. An existing seed of the same
// name is replaced, so the tool can be run again over a filled corpus. Binary mode keeps bytes
// that look like line ends unchanged.
void Save(const std::string& target, const std::string& what, const std::vector<uint8_t>& bytes) {
  const fs::path folder = gCorpus / target;
  fs::create_directories(folder);
  std::ofstream(folder / ("seed_" + what), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes Write puts on a fresh data stream.
std::vector<uint8_t> Written(const std::function<void(TDataStream&)>& write) {
  auto memory = std::make_unique<TMemoryStream>();
  // The plain pointer is taken before the move, because afterwards the data stream owns the memory
  // stream. It is valid only while stream lives, so the bytes are read before the function
  // returns.
  TMemoryStream* bytes = memory.get();
  TDataStream stream(std::move(memory));
  write(stream);
  return bytes->Bytes();
}

// Puts one byte in front of a payload: 5 and {1, 2} give {5, 1, 2}. The payload comes by value, so
// the insert changes this function's own vector and not the caller's.
std::vector<uint8_t> Prefixed(uint8_t first, std::vector<uint8_t> rest) {
  rest.insert(rest.begin(), first);
  return rest;
}

// Makes a change record by comparing a block with its slots from before two edits. With 3 slots
// the edits touch slots 0 and 2 and leave slot 1 as it was; with 2 slots both are touched. Slots
// must be at least 1, and at 1 the single would overwrite the integer.
std::unique_ptr<TParamChanges> SampleChanges(int32_t slots, bool wholeBlock) {
  TParamObj block(7, slots);
  // Taken before SetInt and SetFloat, since CreateChanges needs the earlier state to compare with.
  // Clearing it for wholeBlock leaves no earlier slots to compare with.
  TParamStream old = block.Slots;
  if (wholeBlock) old.clear();
  block.SetInt(0, 42);
  block.SetFloat(slots - 1, 2.5f);
  return block.CreateChanges(old);
}

// Builds one curve of two contours, the first ended with true and the second with false, so both
// ways of ending a contour are in the stored data. Rounded adds a fourth point with an extra value
// to the first contour. All points lie within 0 to 10 in both directions, which the warp and
// preset documents rely on for placing it.
std::unique_ptr<TBaseCurve> SampleCurve(bool rounded) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  curve->AddPoint({0, 0});
  curve->AddPoint({10, 0});
  if (rounded) curve->AddPoint({10, 10}, 0.7071f);
  curve->AddPoint({0, 10});
  curve->EndContour(true);
  curve->AddPoint({2, 2});
  curve->AddPoint({4, 3});
  curve->EndContour(false);
  curve->EndUpdate();
  return curve;
}

void DataStreamSeeds() {
  // Script steps: 0 integer, 1 single, 2 byte string, 3 wide string,
  // 4 object, 5 object list, 6 open and 7 close a CRC block.
  Save("data_stream", "values", Written([](TDataStream& s) {
         // Every step is its number followed at once by the value it announces, so the two writes
         // of a line must stay together and in this order. The 6 here is matched by the 7 at the
         // end, which puts all four values inside one CRC block.
         s.WriteByte(6);
         s.WriteByte(0), s.WriteInteger(-7);
         s.WriteByte(1), s.WriteSingle(1.5f);
         s.WriteByte(2), s.WriteAnsiString("Weld");
         // The text mixes plain letters, accented letters, a euro sign and a surrogate pair, so
         // one character takes two 16-bit units.
         s.WriteByte(3), s.WriteWideString(u"\u00e9t\u00e9 \u20ac \xD83D\xDE00");
         s.WriteByte(7);
       }));
  Save("data_stream", "objects", Written([](TDataStream& s) {
         // This object stands before the 6, outside the CRC block, while the list below is inside
         // it. The temporary that SampleChanges returns lives to the end of the statement, so the
         // pointer is valid during the write.
         s.WriteByte(4), s.WriteObject(SampleChanges(3, false).get());
         s.WriteByte(6);
         std::vector<std::unique_ptr<TParamChanges>> list;
         list.push_back(SampleChanges(40, false));
         list.push_back(SampleChanges(2, true));
         s.WriteByte(5), s.WriteObjectList(list);
         s.WriteByte(7);
       }));
}

void BlockRecSeeds() {
  TDataBlockRef a, b;
  a.Rec = {1, 3, 0, 0, 120, 0, 0x12345678};
  b.Rec = {2, 5, 1, 4096, 77, 0, 0x9ABCDEF0};
  // The records are passed by address, so a and b must outlive the write; Written runs the lambda
  // before it returns, while both still exist.
  Save("data_block_recs", "two", Written([&](TDataStream& s) { WriteBlockRecs(s, {&a, &b}); }));
  const TDataBlockInfo info{16, 240, 0xCAFEF00D, 1};
  const auto bytes = info.ToBytes();
  Save("data_block_recs", "block_info", {bytes.begin(), bytes.end()});
}

void DataRecordSeeds() {
  // All records go one after another onto the same stream, making one seed that holds a sequence
  // and not seven separate files.
  TMemoryStream records;
  TDataInt(300101, -5).SaveToStream(records);
  TDataBool(300102, true).SaveToStream(records);
  TDataFloat(300103, 12.5f).SaveToStream(records);
  TDataString(300104, u"Cutter \u00e9").SaveToStream(records);
  // The length 3 is needed because the data begins with a zero byte; without it the string would
  // end there and be empty.
  TDataBinaryString(300105, std::string("\x00\x01\xFF", 3)).SaveToStream(records);
  TDataMouse(300106, TMouseData{meMouseMove, 2, 0.5f, ShiftBit(ssLeft), 1234, 10.25f, -3}).SaveToStream(records);
  TData empty(300107);
  empty.Desc = u"12.5 mm";
  empty.SaveToStream(records);
  Save("data_record", "all_kinds", records.Bytes());
}

void ParamSeeds() {
  TParamObj block(7, 5);
  block.SetInt(1, 9);
  block.SetFloat(4, -0.25f);
  // The byte in front carries the block's slot count, 5, and has 0x80 added when SaveToStream is
  // called with true, giving 0x85. The byte and the flag must be changed together.
  Save("param_block", "with_header", Prefixed(0x80 | 5, Written([&](TDataStream& s) { block.SaveToStream(s, true); })));
  Save("param_block", "bare_slots", Prefixed(5, Written([&](TDataStream& s) { block.SaveToStream(s, false); })));
  // The payload is the same as for with_header, but the byte in front gives a count of 0, so the
  // stored five slots no longer match it.
  Save("param_block", "grows_empty_block",
       Prefixed(0x80, Written([&](TDataStream& s) { block.SaveToStream(s, true); })));

  // The number in front equals the slot count of the block that SampleChanges edited, here 3 and
  // in the next seed 40. Change both places together.
  Save("param_changes", "masked",
       Prefixed(3, Written([](TDataStream& s) { s.WriteObject(SampleChanges(3, false).get()); })));
  Save("param_changes", "whole_block",
       Prefixed(40, Written([](TDataStream& s) { s.WriteObject(SampleChanges(40, false).get()); })));
  TParamListChanges list;
  list.Add(SampleChanges(3, false));
  list.Add(SampleChanges(2, true));
  Save("param_changes", "list", Prefixed(3, Written([&](TDataStream& s) { s.WriteObject(&list); })));
}

void CurveSeeds() {
  for (const bool rounded : {false, true}) {
    const auto curve = SampleCurve(rounded);
    const std::string what = rounded ? "rounded" : "straight";
    Save("base_curve", what, Written([&](TDataStream& s) { curve->SaveToStream(s); }));
    // The same curve is stored a second way: SaveHeader splits its geometry form into a header and
    // a point array, and WriteGeoCurveData writes the two together. Each target thus gets a
    // straight and a rounded seed of matching shape.
    TGeoCurveHeader header;
    TCurvePtArray points;
    curve->CreateGeoCurve()->SaveHeader(header, points);
    Save("geo_curve_data", what, Written([&](TDataStream& s) { WriteGeoCurveData(s, header, points); }));
  }
}

void ResourceSeeds() {
  TResCacheContent content;
  content.Folders = {{kResCacheRootPath, 1700000000}, {"sub", 1700000100}};
  TFileResHeader header;
  InitFileResHeader(100, 120, header);
  content.Entries.push_back({header, "a.tex"});
  // The header variable is filled anew for the second entry, and it keeps these values for the
  // file_res seed below, which therefore holds 105 and 120, not 100.
  InitFileResHeader(105, 120, header);
  content.Entries.push_back({header, "sub/b.tex"});
  std::string bytes;
  EncodeResCache(content, bytes);
  Save("resource_cache", "two_entries", {bytes.begin(), bytes.end()});
  const auto stored = header.ToBytes();
  Save("file_res", "header", {stored.begin(), stored.end()});
}

void Bytes(const std::string& target, const std::string& what, const std::string& bytes) {
  // The encoders return strings while Save takes bytes; the braces build the vector from the
  // iterator pair, so zero bytes inside the string are kept.
  Save(target, what, {bytes.begin(), bytes.end()});
}

void LibrarySeeds() {
  // The empty shape stands between two filled ones, so the stored list also has an entry without
  // dots that is followed by more data.
  const std::vector<std::vector<TClipDot>> shapes = {
      {{0.1f, 0.1f, 0}, {0.9f, 0.1f, 1}, {0.9f, 0.9f, 2}, {0.1f, 0.9f, 2}},
      {},
      {{0.5f, 0.0f, 0}, {1.0f, 0.5f, 3}, {0.5f, 1.0f, 3}, {0.0f, 0.5f, 3}}};
  Bytes("vec_pal_file", "three_shapes", EncodeVecPalFile(0x64, u"Shapes", EncodeClipPaletteBody(shapes)));
  std::vector<uint32_t> pixels(12 * 8, 0xFF3060C0);
  std::string preview;
  std::string thumbnail;
  // Both pictures read the same 96 pixels: 12 x 8 uses them all, 6 x 4 only the first 24, which
  // works because all have one colour. If either encoding fails, the preset seed is left out; the
  // palette seed is already written.
  if (!EncodeJpeg(pixels.data(), 12, 8, 80, preview) || !EncodeJpeg(pixels.data(), 6, 4, 100, thumbnail)) return;
  Bytes("effect_preset_trailer", "preset",
        EncodeEffectPresetFile(preview, thumbnail, {"<TEffectGroup>", "Outline 1", "</TEffectGroup>"}));
}

// A triangle glyph with a 2 x 2 face image and a 2 x 1 shading mask.
TFont3DGlyphData SampleGlyph3D(int32_t code) {
  TFont3DGlyphData g;
  g.CharCode = code;
  g.Advance = 0.6f;
  g.Bounds = {0, -0.5f, 0.5f, 0};
  // Types and Points must have the same length, one type for each point. The close flag on the
  // last type brings the outline back from (40, 20) to (20, 60).
  g.Outline.Types = {kPathStart, kPathLine, uint8_t(kPathLine | kPathClose)};
  g.Outline.Points = {{20, 60}, {60, 60}, {40, 20}};
  g.FaceImage.SetSize(2, 2);
  g.FaceImage.Clear(0xFF4080FF);
  g.ImageX = 20;
  g.ImageY = 20;
  g.ShadeMask.SetSize(2, 1);
  g.ShadeMask.SetValue(0, 0, 200);
  g.MaskX = 1;
  g.MaskY = 1;
  return g;
}

void FontSeeds() {
  TFont3DHeader header;
  header.Ascent = 0.8f;
  header.Descent = 0.2f;
  header.BlankAdvance = 0.3f;
  header.OutlineWidth = header.OutlineHeight = 100;
  header.ShadeWidth = header.ShadeHeight = 10;
  header.ShadeRect = {0, 0, 1, 1};
  header.FaceColour = 0xFF2040C0;
  Bytes("font_3d_file", "shaded", BuildFont3DFile(header, {SampleGlyph3D('A'), SampleGlyph3D('b')}));
  // Only the shade size in the header changes for the second file; the other header fields stay,
  // and the glyph still brings its own mask.
  header.ShadeWidth = header.ShadeHeight = 0;
  Bytes("font_3d_file", "plain", BuildFont3DFile(header, {SampleGlyph3D('1')}));

  TSignatureRecord record;
  // The font is a temporary that lives to the end of this statement, so the maker is created and
  // used in one expression. Splitting it would leave the maker with a font that may be gone.
  TFontSigMaker(*TZNFontObjTTF::Create("DejaVu Sans", 0), 0, true).BuildRecord(record);
  Save("font_signature_file", "dejavu_sans", {record.begin(), record.end()});

  TBitmap32 strip(4, 2);
  strip.Clear(0xFFFFFFFF);
  strip.SetPixel(1, 1, 0xFF102030);
  // SaveBitmap32File writes to a path, so the strip goes through a file and is read back as bytes.
  // It sits in the corpus folder itself, which the Save calls before have created, and is removed
  // so that it does not stay behind among the targets.
  const std::string file = (gCorpus / "preview_strip.tmp").string();
  if (SaveBitmap32File(strip, file)) {
    std::ifstream in(file, std::ios::binary);
    Bytes("preview_cache_file", "strip", std::string(std::istreambuf_iterator<char>(in), {}));
    fs::remove(file);
  }
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// A small tool store with every kind of component, in the binary and the
// packed form.
void ToolStoreSeeds() {
  // The text form keeps the components readable here. In it #8364 is a character code, the euro
  // sign, joined to the quoted text, and the ParentTID 11000 of the second button names the first
  // one's Tool_ID.
  const auto store = ToolStoreFromText(R"(object Seed: TToolComponentStore
  ContentName = 'Seed '#8364
  object Tool11000: TActionBtnData
    Tool_ID = 11000
    ParentTID = 10040
    ToolText.Caption = '&File'
    SlotType = stMainMenu
    ActionID = 500101
  end
  object Tool11001: TToggleBtnData
    Tool_ID = 11001
    ParentTID = 11000
    ToolIcon.Size = 16
    ToolIcon.Pic = 'ICON_INFO'
    ThemeCtrlOptions = [tcoDoubleRow, tcoNoCheckDraw]
    PropertyID = 100113
    Reversed = True
  end
  object Panel: TFlyoutPanelData
    Tool_ID = 10021
    ParentTID = 10020
    RowCount = 2
  end
  object Width: TPropItem
    PropData.PID = 100104
    PropData.Increment = 0.5
    PropData.PropType = ptSize
    GenericAtts = [gpaAdvanced]
    GenericEditor = gpeSizeSpin
  end
  object Weld: TActionText
    ActionID = 500206
    TextData.Caption = 'Weld'
    Catagory = tcTool
  end
end
)");
  // Both forms come from the same store and go to the same target, so the two seeds differ in
  // encoding and not in content.
  const std::string binary = ToolStoreToBinary(*store);
  const std::string packed = ToolStoreToPacked(*store);
  Save("tool_store_binary", "store", std::vector<uint8_t>(binary.begin(), binary.end()));
  Save("tool_store_binary", "packed", std::vector<uint8_t>(packed.begin(), packed.end()));
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// Stored blocks of effect objects: an outline on a 40 x 20 source, a drop
// shadow without source and a kept soft shadow.
void EffectSeeds() {
  auto source = TCompoundGeo::Create();
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect({0, 0, 40, 20});
  curve->EndUpdate();
  source->Add(std::move(curve));
  for (const auto& [kind, what] : {std::pair{1, "outline"}, std::pair{3, "drop_shadow"}, std::pair{6, "soft"}}) {
    // The source is shared by the outline and the soft shadow, so it is passed on without being
    // moved away; kind 3 gets none.
    TRef<TznEffectObj> effect = TznEffectObj::Create(kind, kind == 3 ? nullptr : source);
    effect->SetPlacement({5, 6, 1, 0, 0, 1});
    auto writer = std::make_unique<TDataStream>(std::make_unique<TMemoryStream>());
    effect->SaveStream(*writer, 1);
    // The cast holds because the writer was made on a TMemoryStream just above. The bytes are read
    // while writer still owns that stream.
    Save("effect_obj_block", what, static_cast<const TMemoryStream*>(writer->Stream())->Bytes());
  }
}

// Native image streams as the writer stores them: rows packed by the coder of
// their depth, each row a run of one value, a ramp and a few scattered bytes,
// in every format (with a palette for the indexed ones).
void NativeImageSeeds() {
  // Indexed by the format value itself, so the names must stand in the order of the format
  // constants, and a new format needs its name at the matching place.
  static const char* const kNames[] = {"mono", "nibble", "palette8", "grey8", "rgb24",
                                       "lab24", "rgba32", "cmyk_inverted", "cmyk"};
  for (uint8_t format = kImageMono; format <= kImageCmyk; ++format) {
    const TRef<TNativeImageData> image = MakeRef<TNativeImageData>();
    image->SetSize(37, 3, format);
    // Mono gets 2 palette entries and the other indexed formats 5. Entry 4 is 0xFF000000 | 4 *
    // 0x302010 = 0xFFC08040, so the product never reaches the alpha byte.
    if (format <= kImagePalette8)
      for (uint32_t i = 0; i < (format == kImageMono ? 2u : 5u); ++i) image->Palette.push_back(0xFF000000u | i * 0x302010u);
    // RowBytes is read after SetSize, as it depends on the width and format set there.
    std::vector<uint8_t> row(size_t(image->RowBytes));
    for (int32_t y = 0; y < image->Height; ++y) {
      // The first half of a row repeats one byte, 0x22 in row 2. The second half climbs by 7 a
      // byte, with 0x5A added at each fifth index, and wraps at 256: index 30 gives 210 + 90 =
      // 300, stored as 44.
      for (size_t i = 0; i < row.size(); ++i)
        row[i] = i < row.size() / 2 ? uint8_t(0x11 * y) : uint8_t(i * 7 + (i % 5 == 0 ? 0x5A : 0));
      image->SetRow(row.data(), y, false);
    }
    TMemoryStream stream;
    image->SaveToStream(stream);
    Save("native_image_stream", std::string("packed_") + kNames[format], stream.Bytes());
  }
}

// A 6 x 4 picture of four colours whose left half is half transparent.
TLoadedImage SeedPicture() {
  TBitmap32 bitmap(6, 4);
  // The column sets the red byte and the row the blue one: x 4, y 2 gives 0xFFA80080. The largest
  // values, 0xD2 and 0xC0, fit their bytes, so no carry disturbs the alpha.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) bitmap.SetPixel(x, y, (x < 3 ? 0x80000000u : 0xFF000000u) | uint32_t(x * 0x2A0000 + y * 0x40));
  TLoadedImage loaded;
  // A failed conversion is only reported; loaded is returned as it stands and the run goes on.
  if (!TRawImageLoader::LoadFromBitmap32(bitmap, loaded)) std::fprintf(stderr, "make_fuzz_seeds: no seed picture\n");
  return loaded;
}

// A one-page document holding what Fill puts on its page, saved as doc_file's
// seed_<What>.
void SaveDocumentSeed(const std::string& what, const std::function<void(TznPageObj&)>& fill) {
  // Fill must finish before the save, and the document is shut down only after its bytes are
  // written. The link classes of whatever Fill adds have to be registered by then, which is why
  // DocumentSeeds is the one to start these functions.
  const TRef<TZnDocument> doc = MakeRef<TZnDocument>();
  TznPageObj* page = doc->AddPage({210, 297});
  fill(*page);
  Save("doc_file", what, Written([&](TDataStream& s) { TznDocSaver::SaveDocumentStream(doc.get(), &s); }));
  doc->Shutdown();
}

// A 40 x 20 box and a triangle in two colours: a logo's outline.
TRef<TCompoundGeo> SeedOutline() {
  TRef<TCompoundGeo> geo = TCompoundGeo::Create();
  for (const auto& [points, colour] : {std::pair{std::vector<TPoint2D>{{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0xFF2040C0u},
                                       std::pair{std::vector<TPoint2D>{{50, 0}, {70, 20}, {50, 20}}, 0xFF00A000u}}) {
    TGeoCurvePtr curve = TGeoCurve::Create();
    curve->Color = colour;
    curve->BeginUpdate(0.0001f);
    // The first corner is not repeated at the end; EndContour(true) closes the figure.
    for (const TPoint2D& p : points) curve->AddPoint(p);
    curve->EndContour(true);
    curve->EndUpdate();
    geo->Add(std::move(curve));
  }
  return geo;
}

// Documents of the effects and text libraries' objects: an effect group
// with one effect of every kind around a curve; a warp group of every warp
// kind; texts of every kind but on a path; a clone of every layout, a
// dimension, a guide and a 3-D logo.
void EffectDocumentSeeds() {
  SaveDocumentSeed("effects", [](TznPageObj& page) {
    auto* group = new TznEffectGroup;
    // The group joins the page before it gets its own children. It is never released here, so from
    // this call on it belongs to the page; the other objects are handed over through Detach for
    // the same reason.
    page.AddChild(group, -1, false);
    for (int32_t kind = kEffectOutline; kind <= kEffectReflection; ++kind)
      group->AddChild(TznEffectObj::Create(kind, nullptr).Detach(), -1, false);
    group->AddChild(NewCurveObject(SampleCurve(true)).Detach(), -1, false);
  });
  SaveDocumentSeed("warps", [](TznPageObj& page) {
    for (int32_t type = kWarpCircleType; type <= kWarpPerspType; ++type) {
      auto group = MakeRef<TznWarpGroup>();
      TRef<TWarpShape> warp = NewWarpOfType(type);
      // The rectangle matches the extent of SampleCurve, 0 to 10 both ways, so the warp is laid
      // out for exactly the curve that the group receives below.
      SetUpWarpForRect(*warp, {0, 0, 10, 10});
      group->State->SetWarpShape(warp);
      group->AddChild(NewCurveObject(SampleCurve(false)).Detach(), -1, false);
      page.AddChild(group.Detach(), -1, false);
    }
  });
  SaveDocumentSeed("texts", [](TznPageObj& page) {
    for (const int32_t kind : {tkArtistic, tkArc, tkVertical, tkFrame}) {
      auto stream = MakeRef<TZNTextStream>();
      // The end of the text is put in first, with the default styles, and the words come after it.
      // TextState must exist here, so CreateTextState has to run before this seed.
      stream->AppendEndOfText(&TextState()->DefaultTextStyle(), &TextState()->DefaultFillStyle());
      stream->AppendText(u"Open 7 days\nSigns & Banners");
      auto text = MakeRef<TznTextBox>();
      text->SetTextStream(std::move(stream));
      TTextParam& params = text->GetTextData().Params;
      params.SetInt(kTextKindSlot, kind);
      // The kind's own number spaces the texts out: neighbouring kinds stand 40 apart, and kind 2
      // starts at 20 + 80 = 100. The parameters are set before PackText lays the text out.
      params.SetOrigin({20.0f + 40.0f * float(kind), 50.0f});
      text->PackText(false);
      page.AddChild(text.Detach(), -1, false);
    }
  });
  SaveDocumentSeed("clones_dimensions_logo", [](TznPageObj& page) {
    // The plain pointer stays usable after AddChild because the page keeps the curve alive; every
    // clone below is made from it.
    auto* source = NewCurveObject(SampleCurve(true)).Detach();
    page.AddChild(source, -1, false);
    // A layout for which no clone comes back is skipped, so no null child is added.
    for (const int32_t layout : {kCloneSingle, kCloneMatrix, kCloneCircle, kClonePage})
      if (TRef<TZnLink> clone = MakeCloneOf(source, layout)) page.AddChild(clone.Detach(), -1, false);
    auto dimension = MakeRef<TznDimObj>();
    dimension->State->Size.SetFloat(0, 100);
    dimension->State->SetFrame({10, 20, 1, 0, 0, 1});
    dimension->State->SetText("Sign width");
    page.AddChild(dimension.Detach(), -1, false);
    auto guide = MakeRef<TznDimObj>();
    guide->MakeXGuide({210, 297});
    page.AddChild(guide.Detach(), -1, false);
    auto logo = MakeRef<TznLogoShape>();
    logo->SetOutline(SeedOutline().get());
    page.AddChild(logo.Detach(), -1, false);
  });
}

// The effect groups of the presets the program ships (data/effects, beside
// the corpus folder's checkout), each round a curve and a text: effects with
// the settings sign makers pick, not only the defaults.
void PresetDocumentSeeds() {
  // Three steps up from tests/fuzz/corpus is the checkout's root. The corpus folder must therefore
  // lie at that depth; if the presets folder is not found, the directory iterator throws and the
  // run ends here.
  const fs::path presets = gCorpus / ".." / ".." / ".." / "data" / "effects";
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(presets))
    if (entry.path().extension() == ".fxp") files.push_back(entry.path());
  // Directory order is unspecified, so sorting keeps the presets in the same order, and at the
  // same positions, from run to run.
  std::sort(files.begin(), files.end());
  SaveDocumentSeed("presets", [&](TznPageObj& page) {
    float y = 10;
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const std::optional<TEffectPresetTrailer> trailer = ReadEffectTrailer(bytes);
      // A file without a readable trailer, or whose text yields no group, is left out. As y grows
      // only at the end of the loop, skipped files leave no gap.
      if (!trailer) continue;
      TGroupAttrs attrs;
      TRef<TznEffectGroup> group = LoadEffectGroupFromText(EffectTextLines(bytes, *trailer), attrs);
      if (!group) continue;
      TakeTemplateFill(*group, attrs);
      auto curve = NewCurveObject(SampleCurve(true));
      // Moves the curve to (10, y) at its own size. It is 10 high and y grows by 20, so the third
      // group's curve spans 50 to 60 and 10 units stay free below it.
      curve->ApplyTransform(TMatrixObj::CreateScaleOffset(1, 1, 10, y).get(), 0);
      group->AddChild(curve.Detach(), group->FirstFrontIndex(), false);
      page.AddChild(group.Detach(), -1, false);
      y += 20;
    }
  });
}

// Documents as the program saves them: two pages, the first holding a group
// of a curve and a box, then an arrow, a circle, a spiral and a star; and a
// page with a picture placed on it.
void DocumentSeeds() {
  // The order matters: the servers come first, then the link factory, then the classes registered
  // with it, and the text state last. All of it must stand before the first document is made.
  TGlobalServerRegistry& registry = CreateGlobalServerRegistry();
  registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalUniColorServer>()));
  registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalTexture32Server>()));
  registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalGradientServer>()));
  CreatePersistantLinkFactory();
  RegisterPageLinkClass();
  RegisterGroupLinkClass();
  RegisterCurveLinkClass();
  RegisterSimpleShapeLinkClass();
  RegisterImageLinkClass();
  RegisterEffectLinkClasses();
  RegisterWarpGroupLinkClass();
  RegisterCloneLinkClass();
  RegisterDimensionLinkClass();
  RegisterLogoShapeLinkClass();
  RegisterTextBoxLinkClass();
  CreateTextState(TZNFontObjTTF::Create("DejaVu Sans", 0)).DefaultTextStyle().SetFloatVar(kStyleSize, 12.0f);
  {
    // The braces end the document's life inside the setup: it is shut down and its reference
    // dropped before the factory and servers are freed below.
    const TRef<TZnDocument> doc = MakeRef<TZnDocument>();
    TznPageObj* page = doc->AddPage({210, 297});
    doc->AddPage({297, 420});
    auto* group = new TZnGroupObj;
    page->AddChild(group, -1, false);
    group->AddChild(NewCurveObject(SampleCurve(true)).Detach(), -1, false);
    group->AddChild(NewSimpleShape(CreateShapeOfType(10)).Detach(), -1, false);
    for (const int32_t type : {11, 20, 21, 30}) page->AddChild(NewSimpleShape(CreateShapeOfType(type)).Detach(), -1, false);
    Save("doc_file", "shapes", Written([&](TDataStream& s) { TznDocSaver::SaveDocumentStream(doc.get(), &s); }));
    doc->Shutdown();
  }
  {
    const TRef<TZnDocument> doc = MakeRef<TZnDocument>();
    TznPageObj* page = doc->AddPage({210, 297});
    page->AddChild(NewImageObject(SeedPicture(), {20, 30}, 2.5f).Detach(), -1, false);
    Save("doc_file", "picture", Written([&](TDataStream& s) { TznDocSaver::SaveDocumentStream(doc.get(), &s); }));
    doc->Shutdown();
  }
  EffectDocumentSeeds();
  PresetDocumentSeeds();
  // Everything is taken down in the reverse order of the setup, after the last document has been
  // shut down. Seeds that save documents must be added above this line.
  FreeTextState();
  FreePersistantLinkFactory();
  ResetLinkNumbers();
  FreeGlobalServerRegistry();
}

}  // namespace
}  // namespace zn

int main(int argc, char** argv) {
  // Exactly one argument is accepted; otherwise nothing is written and the exit code is 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder>\n");
    return 2;
  }
  zn::gCorpus = argv[1];
  zn::DataStreamSeeds();
  zn::BlockRecSeeds();
  zn::DataRecordSeeds();
  zn::ParamSeeds();
  zn::CurveSeeds();
  zn::ResourceSeeds();
  zn::LibrarySeeds();
  zn::FontSeeds();
  zn::ToolStoreSeeds();
  zn::EffectSeeds();
  zn::NativeImageSeeds();
  zn::DocumentSeeds();
  return 0;
}
