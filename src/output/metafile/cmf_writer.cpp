/*
 * Writes an output tree as a metafile: colours, gradients, textures, nodes and the info record,
 * followed by the trailer that holds their counts and offsets. Each section notes its start in the
 * trailer as it is written, which is why the trailer can only come last. Nodes are written in the
 * order Flatten gives, parents first, as BuildTree needs when reading. The byte order within a
 * node has to match ReadNode, since node records carry no length.
 */
#include "output/metafile/cmf_writer.h"

#include "foundation/read_error.h"
#include "output/metafile/borrowed_data_stream.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_image.h"

namespace zn {
namespace {

// Writes the items of class Item through Save; the number written and the
// section's start (0 when nothing was written) go to Count and Offset.
template <class Item, class Save>
void WriteSection(TStream& stream, const std::vector<TRef<TStorageItem>>& items, int32_t& count, int64_t& offset,
                  Save save) {
  const int64_t start = stream.GetPosition();
  count = 0;
  for (const TRef<TStorageItem>& item : items) {
    // An item of another class, or one that Save turns down, is passed over and not counted, so
    // the count matches the records really in the stream.
    if (auto* typed = dynamic_cast<Item*>(item.get()); typed != nullptr && save(*typed)) ++count;
  }
  offset = count > 0 ? start : 0;
}

// A texture is framed by its byte length; one that writes nothing is left
// out so that the section holds only whole records.
bool WriteTextureRecord(TStream& stream, TStoredTexture32& item) {
  TMemoryStream body;
  {
    // The inner block ends the wrapper before the body is used. Its destructor detaches the body,
    // which is a local object and must not be deleted through the wrapper.
    TBorrowedDataStream data(body);
    // LoadTexture refuses a length of 0, and that would end the reading of the whole section.
    if (!item.Texture()->SaveToStream(data.Data()) || body.GetSize() == 0) return false;
  }
  WriteLE(stream, static_cast<uint32_t>(body.GetSize()));
  stream.WriteBuffer(body.Bytes().data(), body.GetSize());
  return true;
}

void WriteNodePart(TStream& stream, const TcmfGeneric& node) {
  switch (node.GetKind()) {
    case cnkGroup:
      WriteLE(stream, static_cast<const TcmfGroup&>(node).GroupFillMode);
      break;
    case cnkGeo: {
      const auto& geo = static_cast<const TcmfGeo&>(node);
      // A missing path or one without points writes nothing, not even its tag.
      WriteCurveRecord(stream, ctFillPath, geo.FillPath.get());
      WriteCurveRecord(stream, ctOutlinePath, geo.OutlinePath.get());
      // ReadGeoPart reads tags until it meets this one; without it, the id of the next node would
      // be taken for a tag.
      WriteLE(stream, int32_t{ctEnd});
      break;
    }
    case cnkImage: {
      const auto& image = static_cast<const TcmfImage&>(node);
      const TTriPoints& p = image.Placement;
      for (const TPoint2D& pt : {p.P0, p.P1, p.P2}) {
        WriteLE(stream, pt.X);
        WriteLE(stream, pt.Y);
      }
      WriteCurveRecord(stream, ctClipPath, image.ClipPath.get());
      // An image without pixels ends at an end tag: an empty bitmap record
      // would not read back.
      if (!image.Bitmap || image.Bitmap->Width() <= 0 || image.Bitmap->Height() <= 0) {
        WriteLE(stream, int32_t{ctEnd});
        break;
      }
      WriteLE(stream, int32_t{ctBitmap});
      WriteBitmapRecord(stream, *image.Bitmap);
      // ReadImagePart expects these 8 bytes after the pixels and refuses the node if they are
      // absent. No end tag follows a bitmap.
      WriteLE(stream, int32_t{0});
      WriteLE(stream, int32_t{0});
      break;
    }
    // A generic node consists of the header and attributes alone.
    case cnkGeneric:
      break;
  }
}

// Id, parent index and kind form the 12-byte header. The first two must already have been set by
// Flatten.
void WriteNode(TStream& stream, const TcmfGeneric& node) {
  WriteLE(stream, node.NodeID);
  WriteLE(stream, node.ParentIndex);
  WriteLE(stream, static_cast<int32_t>(node.GetKind()));
  const auto attrs = node.Attrs.ToBytes();
  stream.WriteBuffer(attrs.data(), attrs.size());
  WriteNodePart(stream, node);
}

}  // namespace

bool TcmfWriter::WriteCmfFile(const TcmfFile* file, TStream& stream) {
  if (file == nullptr) return false;
  // Starts with the magic number, the version and zeros, so a section left empty keeps a count of
  // 0.
  CmfTrailer trailer;
  try {
    TBorrowedDataStream data(stream);
    WriteSection<TuniColorObj>(stream, file->Colors, trailer.ColorCount, trailer.ColorOffset, [&](TuniColorObj& c) {
      c.SaveToStream(data.Data());
      return true;
    });
    WriteSection<TStoredGradient>(stream, file->Gradients, trailer.GradientCount, trailer.GradientOffset,
                                  [&](TStoredGradient& g) {
                                    g.SaveToStream(data.Data());
                                    return true;
                                  });
    WriteSection<TStoredTexture32>(stream, file->Textures, trailer.TextureCount, trailer.TextureOffset,
                                   [&](TStoredTexture32& t) { return WriteTextureRecord(stream, t); });

    // Flatten renumbers the nodes as it goes: NodeID and ParentIndex change in the caller's tree
    // although the file is passed as const.
    const std::vector<TcmfGeneric*> nodes = file->Flatten();
    trailer.NodeCount = static_cast<int32_t>(nodes.size());
    trailer.NodeOffset = stream.GetPosition();
    for (const TcmfGeneric* node : nodes) WriteNode(stream, *node);

    CmfInfoRecord info;
    info.Bounds = file->Bounds;
    info.Title = file->Title;
    info.Bleed = file->Bleed;
    trailer.InfoSize = static_cast<int32_t>(CmfInfoRecord::kStoredSize);
    trailer.InfoOffset = stream.GetPosition();
    const auto infoBytes = info.ToBytes();
    stream.WriteBuffer(infoBytes.data(), infoBytes.size());
  } catch (const EWriteError&) {
    // What was written before the failure stays in the stream, without a trailer to index it.
    return false;
  }
  // Nothing may be appended after this, because the reader looks for the trailer in the last 152
  // bytes. A short write is reported as failure through the returned byte count.
  const auto bytes = trailer.ToBytes();
  return stream.Write(bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size());
}

}  // namespace zn
