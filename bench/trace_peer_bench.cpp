// The tracer beside Debian's potrace on the same black-and-white bitmaps in
// one run: text set in DejaVu Sans Bold and a noisy logo, 1,000 and 3,000
// pixels wide. Our side is what the Vectorizer dialog does: classify the
// picture (the session), copy the classification and run the whole trace.
// Potrace's side counts packing the bitmap into its words.
//
// The two take turns within every round so that both see the same machine
// load. The counters give the median time of each, the median of the
// per-round ratios ours / potrace, the pieces (curve segments) of each
// result, and the pixel error of each: the result filled back even-odd at
// pixel centres, as a share of the pixels that differ from the input.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <potracelib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "images/trace/trace_job.h"
#include "images/trace/vectorize_session.h"
#include "peer_timing.h"

namespace {

using zn::bench::HoldTheHeap;
using zn::bench::Median;
using zn::bench::MillisecondsSince;
using Clock = zn::bench::PeerClock;
constexpr zn::TColor32 kBlack = 0xFF000000u;
constexpr zn::TColor32 kWhite = 0xFFFFFFFFu;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Four lines of text, one-bit rendered (no grey), Width pixels wide.
std::shared_ptr<zn::TBitmap32> TextPicture(int32_t width) {
  static const char* const kLines[] = {"Vinyl Signs & Banners", "Open 7 days: 9am-6pm", "Quick Print @ 42% off!",
                                       "ABCDEFGHIJKLM abcdefghijklm"};
  const int32_t lineHeight = width / 8;
  auto bmp = std::make_shared<zn::TBitmap32>(width, lineHeight * 4 + lineHeight / 2);
  bmp->FillRect(bmp->BoundsRect(), kWhite);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, kFontFile, 0, &face))
    throw std::runtime_error("cannot load the benchmark font");
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(lineHeight * 2 / 3));
  for (int32_t line = 0; line < 4; ++line) {
    int32_t penX = width / 40;
    const int32_t baseline = lineHeight * (line + 1);
    for (const char* c = kLines[line]; *c; ++c) {
      if (FT_Load_Char(face, FT_ULong(*c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
      const FT_GlyphSlot g = face->glyph;
      for (uint32_t row = 0; row < g->bitmap.rows; ++row)
        for (uint32_t col = 0; col < g->bitmap.width; ++col) {
          const bool on = (g->bitmap.buffer[int32_t(row) * g->bitmap.pitch + int32_t(col / 8)] >> (7 - col % 8)) & 1;
          const int32_t x = penX + g->bitmap_left + int32_t(col), y = baseline - g->bitmap_top + int32_t(row);
          if (on && x >= 0 && y >= 0 && x < bmp->Width() && y < bmp->Height()) bmp->SetPixel(x, y, kBlack);
        }
      penX += int32_t(g->advance.x >> 6);
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return bmp;
}

// A repeatable hash of a pixel, in [0, 1).
float PixelNoise(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return float(h >> 8) / float(1u << 24);
}

// A scanned-looking logo: a ring, a five-pointed star and a bar with ragged
// edges (the boundary moves up to 1.5 px per pixel) and scattered specks.
std::shared_ptr<zn::TBitmap32> NoisyLogoPicture(int32_t n) {
  auto bmp = std::make_shared<zn::TBitmap32>(n, n);
  const float c = n / 2.0f, scale = n / 1000.0f;
  for (int32_t y = 0; y < n; ++y)
    for (int32_t x = 0; x < n; ++x) {
      const float px = x + 0.5f - c, py = y + 0.5f - c;
      const float r = std::hypot(px, py);
      // Signed distances (negative inside) to the ring and the bar.
      float d = std::max(r - 0.45f * n, 0.36f * n - r);
      d = std::min(d, std::max(std::abs(py - 0.3f * n) - 0.04f * n, std::abs(px) - 0.3f * n));
      // The star: its radius swings between 0.12 n and 0.3 n five times a turn.
      const float starR = 0.21f * n + 0.09f * n * std::cos(5 * std::atan2(py + 0.05f * n, px));
      d = std::min(d, std::hypot(px, py + 0.05f * n) - starR);
      const float jitter = (PixelNoise(uint32_t(x), uint32_t(y), 1) * 3 - 1.5f) * scale;
      bool black = d < jitter;
      if (PixelNoise(uint32_t(x), uint32_t(y), 2) < 0.002f) black = !black;
      bmp->SetPixel(x, y, black ? kBlack : kWhite);
    }
  return bmp;
}

bool IsDark(zn::TColor32 c) { return zn::RedComponent(c) + zn::GreenComponent(c) + zn::BlueComponent(c) < 384; }

// Even-odd filling of closed polygons at pixel centres, one crossing list
// per row.
class TCentreFiller {
 public:
  TCentreFiller(int32_t width, int32_t height) : width_(width), rows_(std::size_t(height)) {}

  void AddEdge(double x0, double y0, double x1, double y1) {
    if (y0 == y1) return;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    const int32_t first = std::max(0, int32_t(std::ceil(y0 - 0.5)));
    const int32_t last = std::min(int32_t(rows_.size()) - 1, int32_t(std::ceil(y1 - 0.5)) - 1);
    for (int32_t row = first; row <= last; ++row) {
      const double y = row + 0.5;
      rows_[std::size_t(row)].push_back(x0 + (x1 - x0) * (y - y0) / (y1 - y0));
    }
  }

  // Pixels of Picture whose darkness differs from the filled area.
  int64_t CountDifferences(const zn::TBitmap32& picture) {
    int64_t differ = 0;
    for (int32_t y = 0; y < int32_t(rows_.size()); ++y) {
      std::vector<double>& xs = rows_[std::size_t(y)];
      std::sort(xs.begin(), xs.end());
      std::size_t next = 0;
      bool inside = false;
      for (int32_t x = 0; x < width_; ++x) {
        while (next < xs.size() && xs[next] <= x + 0.5) {
          inside = !inside;
          ++next;
        }
        differ += inside != IsDark(picture.Pixel(x, y));
      }
    }
    return differ;
  }

 private:
  int32_t width_;
  std::vector<std::vector<double>> rows_;
};

// ---- Our tracer ----

struct TOurTrace {
  std::unique_ptr<zn::TVectorizer> Vectorizer;
  std::unique_ptr<zn::TTraceRun> Run;
};

TOurTrace OurTrace(const std::shared_ptr<zn::TBitmap32>& picture) {
  const zn::TVectorizeSession session(picture, zn::TAffineMatrix{}, false);
  TOurTrace trace;
  trace.Vectorizer = zn::CopyClassification(session.Vectorizer());
  trace.Run = std::make_unique<zn::TTraceRun>(*trace.Vectorizer, session.TraceSettings());
  trace.Run->Run();
  return trace;
}

// The dark regions' outlines: pieces, and the pixel error.
void MeasureOurs(const TOurTrace& trace, const zn::TBitmap32& picture, int64_t& pieces, int64_t& differ) {
  TCentreFiller filler(picture.Width(), picture.Height());
  pieces = 0;
  auto add = [&](const zn::TRealSegFrag& chain) {
    pieces += int64_t(chain.Segments.size());
    for (const zn::TQRSegmentPtr& s : chain.Segments) {
      const int32_t steps = s->IsLine ? 1 : 16;
      zn::TPoint2D p = s->StartPt;
      for (int32_t k = 1; k <= steps; ++k) {
        const zn::TPoint2D q = k == steps ? s->EndPt : s->PointAt(float(k) / float(steps));
        filler.AddEdge(p.X, p.Y, q.X, q.Y);
        p = q;
      }
    }
  };
  for (const zn::TRealSegGroup& g : trace.Run->Groups()) {
    if (!IsDark(trace.Run->DisplayColor(g.Outer->Colors))) continue;
    add(*g.Outer);
    for (const zn::TRealSegFrag* hole : g.Holes) add(*hole);
  }
  differ = filler.CountDifferences(picture);
}

// ---- Potrace ----

struct TPotraceFree {
  void operator()(potrace_state_t* s) const { potrace_state_free(s); }
};
using TPotraceState = std::unique_ptr<potrace_state_t, TPotraceFree>;

TPotraceState PeerTrace(const zn::TBitmap32& picture) {
  constexpr int32_t kBits = int32_t(sizeof(potrace_word) * CHAR_BIT);
  const int32_t w = picture.Width(), h = picture.Height(), dy = (w + kBits - 1) / kBits;
  std::vector<potrace_word> words(std::size_t(dy) * std::size_t(h), 0);
  for (int32_t y = 0; y < h; ++y) {
    potrace_word* row = words.data() + std::size_t(y) * std::size_t(dy);
    for (int32_t x = 0; x < w; ++x)
      if (IsDark(picture.Pixel(x, y))) row[x / kBits] |= potrace_word(1) << (kBits - 1 - x % kBits);
  }
  potrace_bitmap_t bitmap{w, h, dy, words.data()};
  potrace_param_t* param = potrace_param_default();
  TPotraceState state(potrace_trace(param, &bitmap));
  potrace_param_free(param);
  if (!state || state->status != POTRACE_STATUS_OK) throw std::runtime_error("potrace failed");
  return state;
}

void MeasurePeer(const potrace_state_t& state, const zn::TBitmap32& picture, int64_t& pieces, int64_t& differ) {
  TCentreFiller filler(picture.Width(), picture.Height());
  pieces = 0;
  for (const potrace_path_t* path = state.plist; path; path = path->next) {
    const potrace_curve_t& curve = path->curve;
    pieces += curve.n;
    potrace_dpoint_t p = curve.c[curve.n - 1][2];
    for (int32_t i = 0; i < curve.n; ++i) {
      const potrace_dpoint_t* c = curve.c[i];
      if (curve.tag[i] == POTRACE_CORNER) {
        filler.AddEdge(p.x, p.y, c[1].x, c[1].y);
        filler.AddEdge(c[1].x, c[1].y, c[2].x, c[2].y);
      } else {
        potrace_dpoint_t a = p;
        for (int32_t k = 1; k <= 16; ++k) {
          const double t = k / 16.0, u = 1 - t;
          const potrace_dpoint_t b{u * u * u * p.x + 3 * u * u * t * c[0].x + 3 * u * t * t * c[1].x + t * t * t * c[2].x,
                                   u * u * u * p.y + 3 * u * u * t * c[0].y + 3 * u * t * t * c[1].y + t * t * t * c[2].y};
          filler.AddEdge(a.x, a.y, b.x, b.y);
          a = b;
        }
      }
      p = c[2];
    }
  }
  differ = filler.CountDifferences(picture);
}

void Compare(benchmark::State& state, const std::shared_ptr<zn::TBitmap32>& picture) {
  HoldTheHeap();
  std::vector<double> ours, theirs, ratios;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(OurTrace(picture).Run->Groups().size());
    ours.push_back(MillisecondsSince(start));
    start = Clock::now();
    benchmark::DoNotOptimize(PeerTrace(*picture)->plist);
    theirs.push_back(MillisecondsSince(start));
    ratios.push_back(ours.back() / theirs.back());
  }
  state.counters["ours_ms"] = Median(ours);
  state.counters["peer_ms"] = Median(theirs);
  state.counters["ratio"] = Median(ratios);

  int64_t pieces = 0, differ = 0;
  const double pixels = double(picture->Width()) * picture->Height();
  MeasureOurs(OurTrace(picture), *picture, pieces, differ);
  state.counters["ours_pieces"] = double(pieces);
  state.counters["ours_error_%"] = 100 * double(differ) / pixels;
  MeasurePeer(*PeerTrace(*picture), *picture, pieces, differ);
  state.counters["peer_pieces"] = double(pieces);
  state.counters["peer_error_%"] = 100 * double(differ) / pixels;
}

void BM_TraceTextBesidePotrace(benchmark::State& state) {
  Compare(state, TextPicture(int32_t(state.range(0))));
}
BENCHMARK(BM_TraceTextBesidePotrace)->Arg(1000)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceTextBesidePotrace)->Arg(3000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TraceNoisyLogoBesidePotrace(benchmark::State& state) {
  Compare(state, NoisyLogoPicture(int32_t(state.range(0))));
}
BENCHMARK(BM_TraceNoisyLogoBesidePotrace)->Arg(1000)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceNoisyLogoBesidePotrace)->Arg(3000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
