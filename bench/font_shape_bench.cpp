// Font shape measures: making a family's signature (96 glyphs rasterised,
// blurred and sampled; a first start pays it once per family when "Show
// Similar Fonts" is first opened), loading and comparing signatures (what
// ordering the picker costs per family), optical kerning of one glyph pair
// at 100 pixels per em (what the text stream pays per character pair in an
// optical kerning mode) and the optical centre of a vertical glyph.
//
// Measured on a loaded 8-core build machine: a signature about 8 ms of CPU
// per family (so start-up makes the missing files on a worker thread and
// the picker only loads them, about 12 us each), a comparison about 0.1 us,
// a kerned pair about 15 us (the text stream keeps each character's result
// until its partner changes) and an optical centre about 4 us.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "text/font_obj_ttf.h"
#include "text/font_sig.h"
#include "text/kern_utils.h"

namespace {

constexpr char kShapeFace[] = "DejaVu Sans";
constexpr int32_t kScale = 100;

std::string CacheFolder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("zn_bench_sig_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

void MakeSignatureRecord(benchmark::State& state) {
  const auto font = zn::TZNFontObjTTF::Create(kShapeFace, 0);
  zn::TSignatureRecord record;
  for (auto _ : state) {
    zn::TFontSigMaker(*font, 0, true).BuildRecord(record);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(MakeSignatureRecord)->Unit(benchmark::kMillisecond);

void LoadSignatureFile(benchmark::State& state) {
  zn::EnsureSignatureFile(kShapeFace, CacheFolder());
  for (auto _ : state) benchmark::DoNotOptimize(zn::LoadSignature(kShapeFace, CacheFolder()));
}
BENCHMARK(LoadSignatureFile)->Unit(benchmark::kMicrosecond);

void CompareLetterSignatures(benchmark::State& state) {
  zn::EnsureSignatureFile(kShapeFace, CacheFolder());
  zn::EnsureSignatureFile("DejaVu Serif", CacheFolder());
  const auto a = zn::LoadSignature(kShapeFace, CacheFolder());
  const auto b = zn::LoadSignature("DejaVu Serif", CacheFolder());
  for (auto _ : state) benchmark::DoNotOptimize(zn::CompareSignatures(*a, *b, zn::kSignatureLetterGroups));
}
BENCHMARK(CompareLetterSignatures);

// Pairs a text runs through: round, straight and diagonal sides.
void OpticalKerningPair(benchmark::State& state) {
  const auto font = zn::TZNFontObjTTF::Create(kShapeFace, 0);
  auto outline = [&](char16_t ch) { return font->GetGlyphOutline(font->GetGlyphIndex(ch, 0), 0); };
  const auto a = outline(u'A'), v = outline(u'V'), o = outline(u'o'), n = outline(u'n');
  const float tightness = zn::KerningTightness(state.range(0));
  bool flip = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zn::OpticalKerning(flip ? a.get() : o.get(), flip ? v.get() : n.get(), kScale, tightness));
    flip = !flip;
  }
}
BENCHMARK(OpticalKerningPair)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

void VerticalOpticalCentre(benchmark::State& state) {
  const auto font = zn::TZNFontObjTTF::Create(kShapeFace, 0);
  const auto outline = font->GetVertGlyphOutline(font->GetGlyphIndex(u'W', 0), 0);
  for (auto _ : state) benchmark::DoNotOptimize(zn::OpticalCentre(outline.get(), kScale));
}
BENCHMARK(VerticalOpticalCentre)->Unit(benchmark::kMicrosecond);

}  // namespace
