// ctest-label: platform
// The hand-off record a second start sends: whatever arrives, in whatever
// pieces, the reader gives a text only for a whole valid record, that text
// encodes back to exactly the bytes read, and feeding the bytes one piece at
// a time never disagrees with reading them at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/hand_off_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const THandOffResult whole = ParseHandOff(data, size);
  if (whole.Status == THandOffParse::hpComplete) {
    const auto again = EncodeHandOff(whole.Text);
    if (!again || again->size() != size || !std::equal(again->begin(), again->end(), data)) std::abort();
  } else if (!whole.Text.empty()) {
    std::abort();
  }
  // A receiver sees the bytes grow: every prefix of a valid record is
  // incomplete, and once a prefix is complete or invalid, more bytes only
  // make the record invalid.
  for (size_t prefix = 0; prefix < size; ++prefix) {
    const THandOffParse status = ParseHandOff(data, prefix).Status;
    if (whole.Status == THandOffParse::hpComplete && status != THandOffParse::hpIncomplete) std::abort();
    if (status != THandOffParse::hpIncomplete && whole.Status != THandOffParse::hpInvalid) std::abort();
  }
  return 0;
}
