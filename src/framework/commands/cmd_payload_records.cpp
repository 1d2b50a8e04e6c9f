/*
 * Converts the two control records to and from the byte string a payload carries. Encoders write
 * field by field in little-endian order, and decoders must read in that same order. Both decoders
 * go through RecordStream, which checks type, length and tag before any field is read.
 */
#include "framework/commands/cmd_payload_records.h"

#include "foundation/data/data_values.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

std::string StreamText(const TMemoryStream& stream) {
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// A stream over the payload's bytes, positioned after the tag, when the
// payload is a byte string of Size bytes that starts with Tag.
std::optional<TMemoryStream> RecordStream(const TData* payload, int32_t size, uint32_t tag) {
  // The cast also gives null for a null payload, so callers needn't test for it.
  const auto* bytes = dynamic_cast<const TDataBinaryString*>(payload);
  // With the exact length settled here, the field reads that follow can't run past the end.
  if (!bytes || bytes->Value.size() != static_cast<size_t>(size)) return std::nullopt;
  TMemoryStream stream;
  stream.WriteBuffer(bytes->Value.data(), size);
  stream.SetPosition(0);
  // Reading the tag moves the stream to offset 4, where the first field starts.
  if (ReadLE<uint32_t>(stream) != tag) return std::nullopt;
  return stream;
}

}  // namespace

std::string EncodeListSelectRecord(const TListSelectRecord& record) {
  TMemoryStream stream;
  WriteLE(stream, TListSelectRecord::kTag);
  WriteLE(stream, record.First);
  WriteLE(stream, record.Last);
  WriteLE(stream, record.Reserved);
  WriteLE(stream, record.Kind);
  WriteLE(stream, record.Variant);
  // Fills the record to kSize: 4 + 3 * 4 + 2 + 2 = 20. Without these bytes the decoder would
  // reject it by length.
  WriteLE<uint16_t>(stream, 0);
  return StreamText(stream);
}

std::string EncodeRelinkRecord(const TRelinkRecord& record) {
  TMemoryStream stream;
  WriteLE(stream, TRelinkRecord::kTag);
  WriteLE(stream, record.Reserved);
  WriteLE(stream, record.Placement);
  WriteLE(stream, record.Operation);
  // Brings the length to 4 + 4 + 2 + 2 = 12.
  WriteLE<uint16_t>(stream, 0);
  return StreamText(stream);
}

std::optional<TListSelectRecord> DecodeListSelectRecord(const TData* payload) {
  auto stream = RecordStream(payload, TListSelectRecord::kSize, TListSelectRecord::kTag);
  if (!stream) return std::nullopt;
  TListSelectRecord record;
  record.First = ReadLE<int32_t>(*stream);
  record.Last = ReadLE<int32_t>(*stream);
  record.Reserved = ReadLE<int32_t>(*stream);
  record.Kind = ReadLE<uint8_t>(*stream);
  record.Variant = ReadLE<uint8_t>(*stream);
  // The two filler bytes are left unread, whatever they hold.
  return record;
}

std::optional<TRelinkRecord> DecodeRelinkRecord(const TData* payload) {
  auto stream = RecordStream(payload, TRelinkRecord::kSize, TRelinkRecord::kTag);
  if (!stream) return std::nullopt;
  TRelinkRecord record;
  record.Reserved = ReadLE<int32_t>(*stream);
  record.Placement = ReadLE<uint8_t>(*stream);
  record.Operation = ReadLE<uint8_t>(*stream);
  return record;
}

}  // namespace zn
