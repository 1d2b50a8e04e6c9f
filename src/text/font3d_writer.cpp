/*
 * Writes all blocks to a stream of their own first, because the glyph records that precede them in
 * the file hold their offsets, then joins header, table and blocks.
 */
#include "text/font3d_writer.h"

namespace zn {

std::string BuildFont3DFile(TFont3DHeader header, const std::vector<TFont3DGlyphData>& glyphs) {
  header.GlyphCount = static_cast<int32_t>(glyphs.size());
  // The blocks follow the glyph table, glyph by glyph.
  TMemoryStream blocks;
  // Two glyphs put the first block at 62 + 2 * 64 = 190; adding the position in the block stream
  // gives each file offset. This holds only while the parts are joined in that order without gaps.
  const int64_t blocksStart = kFont3DHeaderSize + int64_t(glyphs.size()) * kGlyph3dRecordSize;
  TGlyph3dInfoArray table;
  for (const TFont3DGlyphData& g : glyphs) {
    TGlyph3dInfo info;
    info.CharCode = g.CharCode;
    info.Bounds = g.Bounds;
    info.Advance = g.Advance;
    info.OutlineOffset = static_cast<int32_t>(blocksStart + blocks.GetPosition());
    WriteOutlineBlock(blocks, {}, g.Outline);
    info.ImageOffset = static_cast<int32_t>(blocksStart + blocks.GetPosition());
    WriteImageBlock(blocks, {0, 0, g.ImageX, g.ImageY, 0}, &g.FaceImage);
    info.ShadeOffset = static_cast<int32_t>(blocksStart + blocks.GetPosition());
    WriteMaskBlock(blocks, {0, 0, g.MaskX, g.MaskY, 0}, &g.ShadeMask);
    table.push_back(info);
  }
  TMemoryStream file;
  WriteFont3DHeader(file, header);
  for (const TGlyph3dInfo& info : table) WriteGlyph3dInfo(file, info);
  file.WriteBuffer(blocks.Bytes().data(), blocks.GetSize());
  return std::string(file.Bytes().begin(), file.Bytes().end());
}

}  // namespace zn
