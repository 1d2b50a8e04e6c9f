#pragma once
// Byte streams: the sequential, seekable source or sink under TDataStream.
// TStream is the interface; TMemoryStream keeps its bytes in memory (data
// blocks, clipboard objects, whole files read at once).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zn {

enum TSeekOrigin : int32_t { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream {
 public:
  virtual ~TStream() = default;

  // Each moves up to Count bytes at the position, advances past them and
  // answers how many moved: fewer than Count at the end or on an error.
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Moves the position; answers the new position, or -1 (position kept) when
  // the target lies before the start.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t GetPosition() const = 0;
  virtual int64_t GetSize() const = 0;

  void SetPosition(int64_t position) { Seek(position, soBeginning); }
};

class TMemoryStream final : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  // Writing past the end grows the stream; a gap left by seeking beyond the
  // end reads as zeros.
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetPosition() const override { return position_; }
  int64_t GetSize() const override { return static_cast<int64_t>(data_.size()); }

  // Cuts or extends (with zeros) the data; the position stays where it was.
  void SetSize(int64_t size);
  void Clear();
  const std::vector<uint8_t>& Bytes() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  int64_t position_ = 0;
};

}  // namespace zn
