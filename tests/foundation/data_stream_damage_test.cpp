// Damaged input: every truncation and many byte flips of a valid stream
// (primitives, strings, CRC blocks, an object list of change records, a
// parameter block image) must end in a reported failure (False, an assertion
// failure or the block read error), never in a crash, an out-of-bounds access
// or a runaway allocation. Run under the sanitizer preset this is the
// stream's fuzz check.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data_stream_test_support.h"
#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/data/param_changes.h"

namespace zn {
namespace {

void WriteSample(TDataStream& s) {
  s.BeginBlock();
  s.WriteInteger(-12345);
  s.WriteAnsiString("layer name");
  s.WriteWideString(u"Caf\u00E9 \U0001F600");
  s.BeginBlock();
  s.WriteSingle(2.5f);
  s.WriteBoolean(true);
  s.EndBlock();
  s.WriteCardinal(0xFEEDBEEF);
  s.EndBlock();

  TParamObj block(12, 6);
  const TParamStream old = block.Slots;
  block.SetInt(2, 7);
  TParamListChanges changes;
  changes.Add(block.CreateChanges(old));
  block.Slots.resize(40, 3);
  changes.Add(block.CreateChanges(old));
  s.WriteObject(&changes);
  block.SaveToStream(s, true);
}

// True when the whole sample read back and its block measured complete.
bool ReadSample(TDataStream& s) {
  int32_t i;
  uint32_t c;
  float f;
  bool b;
  std::string ansi;
  std::u16string wide;
  s.BeginBlock();
  s.ReadInteger(i);
  s.ReadAnsiString(ansi);
  if (!s.ReadWideString(wide)) return false;
  s.BeginBlock();
  s.ReadSingle(f);
  s.ReadBoolean(b);
  s.EndBlock();
  s.ReadCardinal(c);
  if (s.EndBlock().OK != 1) return false;

  std::unique_ptr<TStreamableObj> changes;
  TParamObj block(12, 0);
  return s.ReadObject(changes) && block.LoadFromStream(s, true);
}

Bytes SampleBytes() {
  TDataStream out = MemoryDataStream();
  WriteSample(out);
  return WrittenBytes(out);
}

// Runs the reader; an assertion failure is a reported failure too.
bool ReadsCleanly(const Bytes& bytes) {
  TDataStream in = MemoryDataStream(bytes);
  try {
    return ReadSample(in);
  } catch (const EAssertionFailed&) {
    return false;
  } catch (const EParamReadError&) {
    return false;
  }
}

class DataStreamDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateStreamDataFactory();
    RegisterParamChangeLoaders();
  }
  void TearDown() override { FreeStreamDataFactory(); }
};

TEST_F(DataStreamDamageTest, ValidSampleReadsBack) { EXPECT_TRUE(ReadsCleanly(SampleBytes())); }

TEST_F(DataStreamDamageTest, EveryTruncationFails) {
  const Bytes valid = SampleBytes();
  for (size_t length = 0; length < valid.size(); ++length)
    EXPECT_FALSE(ReadsCleanly(Bytes(valid.begin(), valid.begin() + length))) << "length " << length;
}

TEST_F(DataStreamDamageTest, ByteFlipsNeverCrash) {
  const Bytes valid = SampleBytes();
  std::mt19937 rng(99);
  for (size_t at = 0; at < valid.size(); ++at) {
    for (const uint8_t pattern : {uint8_t{0xFF}, uint8_t{0x80}, static_cast<uint8_t>(rng() | 1)}) {
      Bytes damaged = valid;
      damaged[at] ^= pattern;
      ReadsCleanly(damaged);  // any outcome but a crash
    }
  }
}

}  // namespace
}  // namespace zn
