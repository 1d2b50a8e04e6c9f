#pragma once
// A TDataStream over a caller's stream for the span of one call: the
// resource items read and write themselves through TDataStream, while the
// stream itself stays the caller's.
#include <memory>

#include "foundation/stream/data_stream.h"

namespace zn {

class TBorrowedDataStream {
 public:
  explicit TBorrowedDataStream(TStream& stream) : data_(std::unique_ptr<TStream>(&stream)) {}
  ~TBorrowedDataStream() { data_.DetachStream(); }
  TBorrowedDataStream(const TBorrowedDataStream&) = delete;
  TBorrowedDataStream& operator=(const TBorrowedDataStream&) = delete;

  TDataStream& Data() { return data_; }

 private:
  TDataStream data_;
};

}  // namespace zn
