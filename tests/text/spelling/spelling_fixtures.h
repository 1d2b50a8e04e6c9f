#pragma once
// Small dictionaries for spelling tests, written by the dictionary builder.
#include <memory>
#include <string>
#include <vector>

#include "foundation/stream/stream.h"
#include "platform/perf_counter.h"
#include "text/spelling/multi_dic.h"
#include "text/spelling/multi_dic_writer.h"

namespace zn::test {

inline std::string DicFileOf(const std::vector<std::string>& words) {
  const std::vector<TDicWord> dicWords = DicWordsFromList(words, nullptr);
  return WriteMultiDic(dicWords, DicAlphabet(dicWords));
}

inline std::unique_ptr<TMultiDic> ReadDic(const std::string& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  return std::make_unique<TMultiDic>(stream);
}

inline std::unique_ptr<TMultiDic> DicOf(const std::vector<std::string>& words) { return ReadDic(DicFileOf(words)); }

// A clock that moves on by Step counts each time it is read (one count a
// second).
class TSteppingClock : public IPerfCounter {
 public:
  explicit TSteppingClock(int64_t step) : step_(step) {}
  int64_t Frequency() const override { return 1; }
  int64_t Counter() const override { return now_ += step_; }

 private:
  int64_t step_;
  mutable int64_t now_ = 0;
};

}  // namespace zn::test
