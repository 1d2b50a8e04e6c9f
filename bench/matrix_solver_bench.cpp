// Hot paths of painting and curve mathematics: mapping point arrays through
// a matrix, and the cubic and quartic root solvers.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "geometry/solvers/brent_optim.h"
#include "geometry/matrix_obj.h"
#include "geometry/solvers/root_solver.h"

namespace {

// Supplies seeded random points for the two matrix benchmarks, while RandomPolys supplies
// polynomials for the solvers. The solver benchmarks all go through RunSolver, which hands each
// polynomial to a small lambda and adds up the returned counts. Since the seeds are fixed, solvers
// of the same degree get identical input and their times can be compared.
zn::TPoint2DArray RandomPoints(size_t n) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-500, 500);
  zn::TPoint2DArray pts(n);
  for (auto& p : pts) p = {u(rng), u(rng)};
  return pts;
}

// Polynomials with the given number of roots spread over [0, 1], scaled.
std::vector<zn::TPolyCoeffs> RandomPolys(int degree, size_t n) {
  std::mt19937 rng(12);
  // Some roots fall outside 0 to 1, so the solvers limited to that range also meet roots they must
  // leave out.
  std::uniform_real_distribution<double> root(-0.2, 1.2);
  std::uniform_real_distribution<double> scale(1, 10);
  std::vector<zn::TPolyCoeffs> polys(n);
  for (auto& c : polys) {
    // Starts as a constant, the leading factor; the other coefficients are zero.
    c = {scale(rng)};
    for (int k = 0; k < degree; ++k) {
      const double r = root(rng);
      // Multiplies the polynomial by (x - r), with coefficients in ascending powers: {2} and r =
      // 0.5 give {-1, 2}, that is 2x - 1. A separate array is needed because each old coefficient
      // is used twice.
      zn::TPolyCoeffs next{};
      // Writes up to next[6], so TPolyCoeffs must hold at least seven coefficients.
      for (int i = 0; i < 6; ++i) {
        next[i + 1] += c[i];
        next[i] -= r * c[i];
      }
      c = next;
    }
  }
  return polys;
}

void BM_MatrixTransformPoints(benchmark::State& state) {
  auto m = zn::TMatrixObj::CreateFromElements({0.8f, 0.6f, -0.6f, 0.8f, 10, 20});
  const auto source = RandomPoints(static_cast<size_t>(state.range(0)));
  auto pts = source;
  for (auto _ : state) {
    // TransformPoints changes the array in place, so the source is restored first; otherwise the
    // points would be mapped again and again. The copy is part of the time.
    pts = source;
    m->TransformPoints(pts);
    benchmark::DoNotOptimize(pts.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MatrixTransformPoints)->Arg(64)->Arg(4096);

void BM_AffineTransformPt(benchmark::State& state) {
  // The same six numbers as in BM_MatrixTransformPoints, but with 10 and 20 listed first instead
  // of last.
  const zn::TAffineMatrix m{10, 20, 0.8f, 0.6f, -0.6f, 0.8f};
  const auto pts = RandomPoints(4096);
  for (auto _ : state) {
    float sum = 0;
    // Summing X gives every call a used result, so the loop cannot be dropped.
    for (const auto& p : pts) sum += zn::AffineTransformPt(m, p).X;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_AffineTransformPt);

template <class Solve>
void RunSolver(benchmark::State& state, int degree, Solve solve) {
  const auto polys = RandomPolys(degree, 1024);
  // One root buffer serves all calls; only the returned counts are kept.
  zn::TPolyRoots s{};
  for (auto _ : state) {
    int32_t total = 0;
    for (const auto& c : polys) total += solve(c, s);
    benchmark::DoNotOptimize(total);
  }
  // The rate is per polynomial, not per root.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(polys.size()));
}

void BM_SolveCubic(benchmark::State& state) {
  // The coefficients are taken by value, so a copy per call is included in the time.
  RunSolver(state, 3, [](zn::TPolyCoeffs c, zn::TPolyRoots& s) { return zn::SolveCubic(c, s); });
}
BENCHMARK(BM_SolveCubic);

void BM_SolveCubicRobust(benchmark::State& state) {
  RunSolver(state, 3, [](const zn::TPolyCoeffs& c, zn::TPolyRoots& s) { return zn::SolveCubicRobust(c, s, 0); });
}
BENCHMARK(BM_SolveCubicRobust);

void BM_CubicRootsIn01(benchmark::State& state) {
  RunSolver(state, 3, [](const zn::TPolyCoeffs& c, zn::TPolyRoots& s) { return zn::CubicRootsIn01(c, s); });
}
BENCHMARK(BM_CubicRootsIn01);

void BM_SolveQuartic(benchmark::State& state) {
  RunSolver(state, 4, [](zn::TPolyCoeffs c, zn::TPolyRoots& s) { return zn::SolveQuartic(c, s); });
}
BENCHMARK(BM_SolveQuartic);

void BM_QuarticRootsIn01(benchmark::State& state) {
  RunSolver(state, 4, [](const zn::TPolyCoeffs& c, zn::TPolyRoots& s) { return zn::QuarticRootsIn01(c, s); });
}
BENCHMARK(BM_QuarticRootsIn01);

void BM_BrentQuarticFindRoots(benchmark::State& state) {
  // A solver object is constructed for every polynomial, and that cost is measured too.
  RunSolver(state, 4,
            [](const zn::TPolyCoeffs& c, zn::TPolyRoots& s) { return zn::TBrentQuarticRootObj(c).FindRoots(s, 0, 1); });
}
BENCHMARK(BM_BrentQuarticFindRoots);

}  // namespace
