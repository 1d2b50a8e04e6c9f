// Reading an output metafile. Every count and size in the file is checked
// against the bytes left before anything is allocated for it, and the node
// list must form a tree (each parent an earlier node), so a damaged file is
// refused without unbounded work.
#include <cmath>
#include <stdexcept>

#include "foundation/read_error.h"
#include "geometry/finite.h"
#include "output/metafile/borrowed_data_stream.h"
#include "output/metafile/cmf_writer.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_image.h"

namespace zn {
namespace {

// Three 32-bit integers come first in a node record: id, parent index and kind.
constexpr int64_t kNodeHeaderSize = 12;

// Reads up to Count records from Offset with Load, which answers null for a
// bad record; stops at the first bad or unreadable one.
template <class Load>
void ReadSection(TStream& stream, int32_t count, int64_t offset, std::vector<TRef<TStorageItem>>& items, Load load) {
  // An offset equal to the stream size is refused too, as no byte follows it.
  if (count <= 0 || offset < 0 || offset >= stream.GetSize()) return;
  stream.SetPosition(offset);
  // The count comes from the file, so the loop also ends when the bytes run out, however many
  // items are claimed.
  for (int32_t k = 0; k < count && stream.Remaining() > 0; ++k) {
    TRef<TStorageItem> item;
    try {
      item = load();
    } catch (const std::exception&) {  // cut short inside the item
      // Items read before the failure stay in the list and the caller is not told. The next
      // section is not disturbed, since it seeks to its own offset.
      return;
    }
    if (!item) return;
    items.push_back(std::move(item));
  }
}

// Reads one texture framed by its byte length. The body is copied into a stream of its own, so the
// loader cannot read into the next record, and the outer stream stands at the end of the frame
// however much of the body the loader uses.
TRef<TStorageItem> LoadTexture(TStream& stream) {
  if (stream.Remaining() < 4) return nullptr;
  const uint32_t length = ReadLE<uint32_t>(stream);
  if (length == 0 || length > stream.Remaining()) return nullptr;
  auto body = std::make_unique<TMemoryStream>();
  body->SetSize(length);
  stream.ReadBuffer(const_cast<uint8_t*>(body->Bytes().data()), length);
  TDataStream data(std::move(body));
  TRef<TFileTexture32> texture = TFileTexture32::LoadFromStream(data);
  if (!texture) return nullptr;
  return MakeRef<TStoredTexture32>(std::move(texture));
}

// Tags until 0, an unknown tag or the end of the bytes; false for a damaged
// curve record.
bool ReadGeoPart(TStream& stream, TcmfGeo& geo) {
  while (stream.Remaining() >= 4) {
    const int32_t tag = ReadLE<int32_t>(stream);
    // Any other tag, the end tag included, closes the part without an error; its four bytes are
    // already consumed.
    if (tag != ctFillPath && tag != ctOutlinePath) return true;
    bool damaged = false;
    TGeoCurvePtr curve = ReadCurveRecord(stream, damaged);
    // A damaged curve makes ReadNode refuse the whole node, whereas a curve with no points is
    // passed on as null.
    if (damaged) return false;
    if (tag == ctFillPath)
      geo.SetFillPath(std::move(curve));
    else
      geo.SetOutlinePath(std::move(curve));
  }
  return true;
}

bool ReadImagePart(TStream& stream, TcmfImage& image) {
  // The three corners take six floats, 24 bytes, and a tag of 4 bytes must follow them.
  if (stream.Remaining() < 24 + 4) return false;
  TPoint2D* corners[3] = {&image.Placement.P0, &image.Placement.P1, &image.Placement.P2};
  for (TPoint2D* p : corners) {
    p->X = ReadLE<float>(stream);
    p->Y = ReadLE<float>(stream);
  }
  if (!TriPointsAreFinite(image.Placement)) return false;
  int32_t tag = ReadLE<int32_t>(stream);
  // The clip path is optional. When it is there, another tag has to follow it, and that one
  // decides whether there is a bitmap.
  if (tag == ctClipPath) {
    bool damaged = false;
    image.SetClipPath(ReadCurveRecord(stream, damaged));
    if (damaged || stream.Remaining() < 4) return false;
    tag = ReadLE<int32_t>(stream);
  }
  // An image without a bitmap is valid; WriteNodePart ends such a node with the end tag.
  if (tag != ctBitmap) return true;
  std::unique_ptr<TBitmap32> bitmap = ReadBitmapRecord(stream);
  if (!bitmap || stream.Remaining() < 8) return false;
  image.SetBitmap(std::move(bitmap));
  // WriteNodePart puts two integers after the pixels. They are read and dropped so that the stream
  // stands at the start of the next node.
  ReadLE<int32_t>(stream);
  ReadLE<int32_t>(stream);
  return true;
}

// Reads one node record: header, attributes, then the part that depends on the kind. Null means
// the record is cut short, damaged or of an unknown kind, and the stream position is then of no
// further use for reading nodes.
TRef<TcmfGeneric> ReadNode(TStream& stream) {
  if (stream.Remaining() < kNodeHeaderSize + static_cast<int64_t>(TcmfNodeAttrs::kStoredSize)) return nullptr;
  const int32_t id = ReadLE<int32_t>(stream);
  const int32_t parent = ReadLE<int32_t>(stream);
  const int32_t kind = ReadLE<int32_t>(stream);
  // The attributes come before the kind's own part in the record, so they are kept as bytes until
  // that part has been read into the new node.
  TcmfNodeAttrs::TStoredBytes attrs;
  stream.ReadBuffer(attrs.data(), attrs.size());
  TRef<TcmfGeneric> node;
  bool ok = true;
  switch (kind) {
    case cnkGeneric:
      node = MakeRef<TcmfGeneric>();
      break;
    case cnkGroup: {
      auto group = MakeRef<TcmfGroup>();
      ok = stream.Remaining() >= 4;
      if (ok) group->GroupFillMode = ReadLE<int32_t>(stream);
      node = group;
      break;
    }
    case cnkGeo: {
      auto geo = MakeRef<TcmfGeo>();
      ok = ReadGeoPart(stream, *geo);
      node = geo;
      break;
    }
    case cnkImage: {
      auto image = MakeRef<TcmfImage>();
      ok = ReadImagePart(stream, *image);
      node = image;
      break;
    }
    default:
      // Node records carry no length, so an unknown kind cannot be stepped over.
      return nullptr;
  }
  if (!ok) return nullptr;
  node->Attrs = TcmfNodeAttrs::FromBytes(attrs);
  if (!node->Attrs.IsFinite()) return nullptr;
  node->NodeID = id;
  node->ParentIndex = parent;
  // The bounds stored with an image are replaced by those of its placement, so the two agree after
  // reading.
  if (kind == cnkImage) node->Attrs.Bounds = PlacementBounds(static_cast<TcmfImage&>(*node).Placement);
  return node;
}

}  // namespace

// Links the nodes into a tree under the first one. ParentIndex is taken as a position in the list,
// not matched against NodeID, and the first node's own ParentIndex is ignored.
TRef<TcmfGeneric> TcmfWriter::BuildTree(const std::vector<TRef<TcmfGeneric>>& nodes) {
  if (nodes.empty()) return nullptr;
  const TRef<TcmfGeneric>& root = nodes.front();
  for (size_t k = 1; k < nodes.size(); ++k) {
    const int32_t parent = nodes[k]->ParentIndex;
    // A parent has to come earlier in the list, which rules out cycles: node 3 may name 0, 1 or 2,
    // while 3 or 5 refuses the whole tree. A negative index hangs the node under the root.
    if (parent >= static_cast<int64_t>(k)) return nullptr;
    nodes[parent < 0 ? 0 : static_cast<size_t>(parent)]->AddChild(nodes[k]);
  }
  return root;
}

TRef<TcmfFile> TcmfWriter::ReadCmfFile(TStream& stream) {
  try {
    CmfTrailer::TStoredBytes bytes;
    if (stream.GetSize() < static_cast<int64_t>(bytes.size())) return nullptr;
    // The trailer is the last record of the stream, so it is found from the end and then gives the
    // offsets of all other sections.
    stream.SetPosition(stream.GetSize() - static_cast<int64_t>(bytes.size()));
    stream.ReadBuffer(bytes.data(), bytes.size());
    Trailer = CmfTrailer::FromBytes(bytes);
    if (Trailer.Magic != kCmfMagic) return nullptr;

    auto file = MakeRef<TcmfFile>();
    // Has to outlive the section reads whose lambdas use it; its destructor lets go of the
    // caller's stream instead of deleting it.
    TBorrowedDataStream data(stream);
    ReadSection(stream, Trailer.GradientCount, Trailer.GradientOffset, file->Gradients,
                [&] { return TRef<TStorageItem>(TStoredGradient::LoadFromStream(data.Data()).get()); });
    ReadSection(stream, Trailer.TextureCount, Trailer.TextureOffset, file->Textures, [&] { return LoadTexture(stream); });
    ReadSection(stream, Trailer.ColorCount, Trailer.ColorOffset, file->Colors,
                [&] { return TRef<TStorageItem>(TuniColorObj::LoadFromStream(data.Data()).get()); });

    if (Trailer.InfoSize > 0 && Trailer.InfoOffset >= 0 && Trailer.InfoOffset < stream.GetSize()) {
      // Starts as zeros, so a record shorter than the full size leaves its remaining fields zero.
      CmfInfoRecord::TStoredBytes info{};
      stream.SetPosition(Trailer.InfoOffset);
      // A larger stored size is cut to the 1304 bytes known here, which keeps the read inside the
      // buffer.
      const int64_t size = std::min<int64_t>(Trailer.InfoSize, static_cast<int64_t>(info.size()));
      stream.Read(info.data(), size);
      const CmfInfoRecord record = CmfInfoRecord::FromBytes(info);
      // Bounds or a bleed that are not numbers leave the record unread.
      if (RectIsFinite(record.Bounds) && std::isfinite(record.Bleed)) {
        file->Bounds = record.Bounds;
        file->Title = record.Title;
        file->Bleed = record.Bleed;
      }
    }

    std::vector<TRef<TcmfGeneric>> nodes;
    if (Trailer.NodeCount > 0 && Trailer.NodeOffset >= 0 && Trailer.NodeOffset < stream.GetSize()) {
      stream.SetPosition(Trailer.NodeOffset);
      for (int32_t k = 0; k < Trailer.NodeCount; ++k) {
        TRef<TcmfGeneric> node = ReadNode(stream);
        // The nodes before a bad one are kept. They can still form a tree, since a parent comes
        // before its children in the list.
        if (!node) break;
        nodes.push_back(std::move(node));
      }
    }
    TRef<TcmfGeneric> root = BuildTree(nodes);
    // Without a single readable node there is no file, whereas missing colours, gradients,
    // textures or info are tolerated.
    if (!root) return nullptr;
    file->SetRoot(std::move(root));
    return file;
  } catch (const EReadError&) {
    return nullptr;
  }
}

}  // namespace zn
