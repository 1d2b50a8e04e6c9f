#pragma once
// Errors of reading and writing streamed data: a stream that ends early or
// refuses bytes, a record or description that does not make sense.
#include <stdexcept>

namespace zn {

class EReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zn
