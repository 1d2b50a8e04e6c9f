// Throughput of the CRC routines (beside zlib's crc32 over the same bytes)
// and of the data stream's typed and block-measured transfers.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <vector>

#include "foundation/stream/checksum.h"
#include "foundation/stream/data_stream.h"

namespace {

// Every case moves or hashes about a mebibyte per pass, except the string case, which counts its
// bytes as it goes. The checksum and raw buffer cases share one block of random data. The stream
// cases run over memory, so no disk time enters the figures, and where a block is opened, EndBlock
// closes it within the same pass and its result is consumed.
constexpr size_t kMiB = 1 << 20;

const std::vector<uint8_t>& RandomMiB() {
  static const std::vector<uint8_t> data = [] {
    // Built on first use and then shared, so the checksum routines are compared over identical
    // bytes.
    std::vector<uint8_t> bytes(kMiB);
    std::mt19937 rng(7);
    // One generator call per byte, of which the low eight bits are kept.
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
  }();
  return data;
}

void BM_CrcUpdateBuffer(benchmark::State& state) {
  const auto& data = RandomMiB();
  for (auto _ : state) benchmark::DoNotOptimize(zn::CrcUpdateBuffer(0, data.data(), data.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_CrcUpdateBuffer);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto& data = RandomMiB();
  // The narrowing cast loses nothing, since 1,048,576 fits easily in zlib's length type.
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ZlibCrc32);

void BM_FnvAddBuffer(benchmark::State& state) {
  const auto& data = RandomMiB();
  for (auto _ : state) {
    uint32_t hash;
    // The hash has no value until this call sets it, and repeating it in each pass keeps the
    // passes independent.
    zn::FnvStart(hash);
    zn::FnvAddBuffer(hash, data.data(), data.size());
    benchmark::DoNotOptimize(hash);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_FnvAddBuffer);

// 1 MiB as 262,144 integers, inside a CRC block as sections are written.
void BM_DataStreamWriteIntegers(benchmark::State& state) {
  zn::TDataStream stream(std::make_unique<zn::TMemoryStream>());
  for (auto _ : state) {
    // The downcast holds because the stream was built on a TMemoryStream just above. Clearing it
    // makes each pass write the same 1 MiB instead of adding to the last.
    static_cast<zn::TMemoryStream*>(stream.Stream())->Clear();
    stream.BeginBlock();
    for (int32_t i = 0; i < static_cast<int32_t>(kMiB / 4); ++i) stream.WriteInteger(i);
    benchmark::DoNotOptimize(stream.EndBlock());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_DataStreamWriteIntegers);

void BM_DataStreamReadIntegers(benchmark::State& state) {
  zn::TDataStream stream(std::make_unique<zn::TMemoryStream>());
  // The integers are written once, off the clock; the loop below only reads them.
  for (int32_t i = 0; i < static_cast<int32_t>(kMiB / 4); ++i) stream.WriteInteger(i);
  for (auto _ : state) {
    // The rewind comes before BeginBlock so that the block starts at the first integer and takes
    // in the whole read.
    stream.SetPosition(0);
    stream.BeginBlock();
    int32_t value = 0;
    for (size_t i = 0; i < kMiB / 4; ++i) stream.ReadInteger(value);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(stream.EndBlock());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_DataStreamReadIntegers);

// The stream is reused so that the figures show the stream's own cost, not the
// allocator's page faults.
// Bulk data (curve points, image rows) goes through the raw buffer calls.
void BM_DataStreamWriteBufferInBlock(benchmark::State& state) {
  const auto& data = RandomMiB();
  const size_t chunk = static_cast<size_t>(state.range(0));
  zn::TDataStream stream(std::make_unique<zn::TMemoryStream>());
  for (auto _ : state) {
    static_cast<zn::TMemoryStream*>(stream.Stream())->Clear();
    stream.BeginBlock();
    // The chunk must divide 1 MiB, as 64 (16,384 calls) and 4096 (256 calls) do. With 1000 the
    // last call would start at 1,048,000 and read 424 bytes past the end of the data.
    for (size_t at = 0; at < data.size(); at += chunk) stream.WriteBuffer(data.data() + at, chunk);
    benchmark::DoNotOptimize(stream.EndBlock());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_DataStreamWriteBufferInBlock)->Arg(64)->Arg(4096);

void BM_DataStreamWideStrings(benchmark::State& state) {
  // The last escape lies beyond the 16-bit range and takes two char16_t units, so the text also
  // exercises surrogate pairs.
  const std::u16string text = u"Sign text \u00E9\u20AC with accents \U0001F600 and more letters";
  constexpr int kCount = 10000;
  int64_t bytes = 0;
  for (auto _ : state) {
    zn::TDataStream stream(std::make_unique<zn::TMemoryStream>());
    for (int i = 0; i < kCount; ++i) stream.WriteWideString(text);
    stream.SetPosition(0);
    std::u16string back;
    for (int i = 0; i < kCount; ++i) stream.ReadWideString(back);
    // Everything stored was written once and read once, hence twice the stream's size.
    bytes += stream.GetSize() * 2;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DataStreamWideStrings);

}  // namespace
