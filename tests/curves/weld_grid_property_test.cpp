// Seeded random polygons on a small integer grid, so that points and edges
// coincide, touch and repeat as often as they do in sign work, welded,
// punched out, freed of overlaps and offset, each result checked against
// the exact referee of weld_oracle.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "curves/weld_oracle.h"
#include "geometry/geo_curve_test_helpers.h"

namespace zn::weld {
namespace {

// Corners are drawn from a grid of this many points per side.
constexpr int kGrid = 8;

// Corners are drawn one by one with no check between them, so a polygon may repeat a corner, cross
// itself, turn either way or have no area at all. All of these are wanted as input; filtering them
// out would take away the coincidences the grid is there to produce.
oracle::TPolygon RandomPolygon(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(3, 7);
  // Both ends of the distribution are included, hence the minus one: with a grid of 8 the
  // coordinates run from 0 to 7. Whole numbers this small are exact as floats, so equal corners
  // are equal to the last bit.
  std::uniform_int_distribution<int> coord(0, kGrid - 1);
  oracle::TPolygon p;
  const int n = count(rng);
  // The inner braces fix the order of the two draws, x before y. As plain function arguments they
  // could be drawn in either order, and one seed could then give different polygons under
  // different compilers.
  for (int k = 0; k < n; ++k) p.Points.push_back({static_cast<float>(coord(rng)), static_cast<float>(coord(rng))});
  return p;
}

// Builds the whole case from the seed alone, through one generator handed on by reference. The
// order of the draws is part of what a seed means: adding, dropping or moving one changes the
// cases that known seeds stand for. The standard fixes the generator's numbers but not how the
// distributions map them, so another standard library may give another case for the same seed.
oracle::TWeldCase RandomCase(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> members(1, 4);
  // Counted in quarters of a grid step. Zero is among the values, so some cases have no offset
  // distance.
  std::uniform_int_distribution<int> distance(-4, 4);
  std::uniform_int_distribution<int> style(1, 3);
  oracle::TWeldCase c;
  const int n = members(rng);
  // At least one member is always drawn, so taking the front one for the copy below is valid. The
  // copy goes to the end, with the other members between it and its original, and brings the most
  // members a case can have to five.
  for (int m = 0; m < n; ++m) c.Members.push_back(RandomPolygon(rng));
  // Now and then an exact copy, the way duplicated shapes come in.
  if (rng() % 4 == 0) c.Members.push_back(c.Members.front());
  // The cutter is drawn whether or not a copy was added, and the test for the copy takes one
  // number either way, so that choice does not shift the draws that follow.
  c.Cutter = RandomPolygon(rng);
  // Quarters are exact in binary: a draw of -3 becomes -0.75 without rounding, and the range is -1
  // to 1.
  c.Distance = static_cast<float>(distance(rng)) / 4;
  // Drawn as an int and narrowed afterwards, since the standard distributions do not accept 8-bit
  // integer types.
  c.JoinStyle = static_cast<uint8_t>(style(rng));
  return c;
}

// The first seed of a run: 1, or ZN_WELD_GRID_SEED from the environment,
// so that a longer search can go over other cases than the ordinary run.
uint32_t FirstSeed() {
  // The result is null when the variable is not set, and strtoul must not be given null, so it is
  // tested first. The number is read as decimal, leading zeros included; text that does not start
  // with a number gives seed 0.
  const char* setting = std::getenv("ZN_WELD_GRID_SEED");
  return setting ? static_cast<uint32_t>(std::strtoul(setting, nullptr, 10)) : 1;
}

TEST(WeldGridProperty, WeldPunchOutOverlapRemovalAndOffsetAgreeWithTheReferee) {
  // A run covers this many seeds in a row from the first one. The ordinary run takes 1 to 300, so
  // a setting of 301 carries on where it stops without repeating a case.
  constexpr uint32_t kCases = 300;
  const uint32_t first = FirstSeed();
  for (uint32_t seed = first; seed < first + kCases; ++seed) {
    const oracle::TWeldCase c = RandomCase(seed);
    // The check returns its complaints as text, and empty text means agreement.
    const std::string failures = oracle::CheckWeldCase(c);
    // An expectation rather than an assertion, so one failing seed does not hide those after it.
    // The message gives the seed and the case itself, which can then be copied into the found
    // cases below; it is put together only on failure.
    EXPECT_TRUE(failures.empty()) << "seed " << seed << ": " << oracle::Describe(c) << "\n" << failures;
  }
}

// The result curve of a weld is measured as its rings are added; every
// contour's measurements and smooth flags are those its points give.
TEST(WeldGridProperty, ResultCurvesMeasureAsTheirPointsDo) {
  // The same seeds as in the test above, so a seed that fails in both points at the same members.
  constexpr uint32_t kCases = 300;
  const uint32_t first = FirstSeed();
  for (uint32_t seed = first; seed < first + kCases; ++seed) {
    // The comparison reports from inside a helper that knows nothing of the seed; the trace adds
    // it to each failure and ends with the loop's pass.
    SCOPED_TRACE("seed " + std::to_string(seed));
    // A new welder for each seed: a welder keeps its work box between calls, so a shared one could
    // make a result depend on the seeds before it. Of the random case just the members are used
    // here.
    const TGeoCurvePtr welded = TGeoWelder().WeldGroup(oracle::ToGroup(RandomCase(seed).Members).get(), 0);
    // Members that enclose nothing, such as three corners on one line, can weld to null, and then
    // there is nothing to measure. Otherwise the curve is compared with a copy measured anew.
    if (welded) zn::test::ExpectSameCurve(*welded, *zn::test::RemeasuredCopy(*welded));
  }
}

// Cases the random search found, kept as they came.
TEST(WeldGridProperty, FoundCasesAgreeWithTheReferee) {
  // The cases are written out in full, so changes to the random generator do not touch them. Many
  // could not come from its present settings anyway: they have coordinates up to 15, as many as
  // ten corners, or distances up to 1.75.
  struct TCase {
    const char* Name;
    std::vector<oracle::TPolygon> Members;
    float Distance;
    uint8_t JoinStyle;
    // Stands in for rows that give no cutter: a triangle of area 0.5 at the grid's origin. It
    // comes last so that rows can leave it out.
    oracle::TPolygon Cutter{{{0, 0}, {1, 0}, {0, 1}}};
  };
  // The last two corners coincide, which makes an edge of no length.
  const oracle::TPolygon repeatedCorner{{{3, 1}, {12, 3}, {2, 3}, {4, 1}, {1, 1}, {15, 15}, {15, 15}}};
  // The corner (1, 0) lies in the middle of the level edge from (0, 0) to (7, 0).
  const oracle::TPolygon selfCrossing{{{4, 13}, {0, 0}, {7, 0}, {15, 15}, {9, 14}, {1, 0}, {12, 2}}};
  // Runs along the diagonal from (2, 2) to (15, 15), back, and along it again. One pass out and
  // the pass back cancel, which leaves the outline of the triangle (4, 13), (2, 2), (15, 15).
  const oracle::TPolygon backAlongDiagonal{{{4, 13}, {2, 2}, {3, 3}, {15, 15}, {2, 2}, {3, 3}, {15, 15}}};
  // Starts with two edges of no length. The shape between its copies in the table follows the same
  // seven edges from (15, 15) to (2, 6), then closes by way of two more corners.
  const oracle::TPolygon repeatedStart{
      {{15, 15}, {15, 15}, {15, 15}, {0, 12}, {11, 14}, {8, 2}, {6, 15}, {5, 0}, {11, 15}, {2, 6}}};
  // Passes through (13, 5) twice, so the triangle (13, 5), (11, 15), (6, 9) forms a loop of its
  // own.
  const oracle::TPolygon loopingShape{{{0, 7}, {13, 5}, {11, 15}, {6, 9}, {13, 5}, {15, 15}, {11, 14}, {4, 8}}};
  // Its edge from (5, 0) to (11, 15) is also an edge of one of the triangles welded with it.
  const oracle::TPolygon starWithHole{{{15, 15}, {3, 11}, {5, 0}, {11, 15}, {0, 0}, {13, 15}, {0, 12}, {3, 0}}};
  const oracle::TPolygon crossedLoops{{{5, 2}, {8, 9}, {3, 11}, {15, 8}, {6, 9}, {11, 15}, {4, 15}}};
  const oracle::TPolygon crossedNine{{{11, 4}, {6, 14}, {3, 3}, {2, 1}, {4, 10}, {15, 7}, {13, 9}, {1, 1}, {10, 8}}};
  // Only the seventh corner differs, (12, 15) for (13, 9). The two edges meeting there part from
  // the original's, while the other seven still coincide.
  const oracle::TPolygon crossedNineMoved{
      {{11, 4}, {6, 14}, {3, 3}, {2, 1}, {4, 10}, {15, 7}, {12, 15}, {1, 1}, {10, 8}}};
  // The five-cornered shape welded with it shares three of its edges, among them (13, 5) to (4,
  // 13).
  const oracle::TPolygon crossedEight{{{13, 5}, {4, 13}, {3, 7}, {0, 0}, {14, 8}, {3, 11}, {6, 14}, {1, 8}}};
  const oracle::TPolygon crossedSeven{{{12, 0}, {1, 13}, {12, 14}, {4, 4}, {1, 12}, {2, 15}, {14, 2}}};
  // The fifth corner is moved from (1, 12) to (9, 14); five of the seven edges stay shared.
  const oracle::TPolygon crossedSevenMoved{{{12, 0}, {1, 13}, {12, 14}, {4, 4}, {9, 14}, {2, 15}, {14, 2}}};
  const oracle::TPolygon zigzag{{{14, 12}, {3, 14}, {0, 4}, {11, 6}, {12, 13}, {4, 11}, {7, 2}}};
  // The last corner is moved from (7, 2) to (11, 13), which also changes the closing edge back to
  // (14, 12).
  const oracle::TPolygon zigzagMoved{{{14, 12}, {3, 14}, {0, 4}, {11, 6}, {12, 13}, {4, 11}, {11, 13}}};
  const oracle::TPolygon crossedStar{{{14, 8}, {13, 11}, {7, 2}, {4, 14}, {4, 2}, {12, 8}, {0, 12}, {2, 10}}};
  // The seventh corner is moved from (0, 12) to (9, 3).
  const oracle::TPolygon crossedStarMoved{{{14, 8}, {13, 11}, {7, 2}, {4, 14}, {4, 2}, {12, 8}, {9, 3}, {2, 10}}};
  // Each row gives name, members, distance and join style, then a cutter where the default will
  // not do. Positive distances go outwards, negative ones inwards, and the welds have 0; style 1
  // is mitred and 3 round. Keep members in their order: overlap removal cuts each by the later
  // ones, so sorting them would change the case.
  const TCase cases[] = {
      {"round outward offsets of four members whose outlines run along one another",
       {{{{3, 3}, {0, 2}, {0, 0}}},
        {{{4, 4}, {0, 4}, {0, 1}}},
        {{{3, 3}, {0, 2}, {2, 0}, {1, 3}, {0, 4}}},
        {{{4, 2}, {0, 3}, {1, 4}, {1, 3}, {0, 4}, {1, 4}, {3, 3}}}},
       0.5f,
       3},
      {"round outward offsets of two copies of a shape and of a shape whose edge runs along them",
       {{{{3, 4}, {3, 1}, {3, 3}, {2, 2}, {2, 3}, {4, 1}, {1, 1}}},
        {{{3, 2}, {0, 4}, {4, 1}, {4, 3}, {0, 2}, {0, 1}, {4, 1}, {3, 2}}},
        {{{3, 3}, {2, 3}, {0, 1}, {3, 2}}},
        {{{3, 4}, {3, 1}, {3, 3}, {2, 2}, {2, 3}, {4, 1}, {1, 1}}}},
       0.5f,
       3},
      {"round outward offsets of three shapes, one running back and forth along an edge of another",
       {{{{1, 3}, {4, 4}, {0, 1}}},
        {{{3, 0}, {12, 0}, {0, 0}, {0, 8}, {0, 6}, {0, 0}, {0, 0}, {0, 4}, {3, 3}, {14, 11}}},
        {{{4, 11}, {4, 4}, {0, 1}, {0, 4}, {3, 3}, {2, 2}, {5, 0}, {5, 5}, {1, 14}, {0, 0}}}},
       0.5f,
       3},
      {"mitred inward offsets of two copies of a shape and of a shape tracing an edge twice",
       {{{{1, 3}, {0, 4}, {1, 4}}},
        {{{4, 4}, {0, 2}, {1, 4}, {12, 2}, {4, 4}, {0, 2}, {2, 0}}},
        {{{1, 3}, {0, 4}, {1, 4}}}},
       -1.0f,
       1},
      {"round outward offsets of a shape whose contours meet at a point and of a crossing one",
       {{{{12, 1}, {12, 9}, {1, 7}, {13, 7}, {10, 1}, {1, 7}, {3, 2}, {1, 1}, {1, 11}}},
        {{{9, 4}, {11, 10}, {10, 0}, {13, 13}, {4, 9}, {7, 12}, {2, 0}}}},
       0.5f,
       3},
      {"round outward offsets of lobes whose arcs leave level from the ends of level edges",
       {{{{1, 3}, {4, 4}, {15, 15}}},
        {{{0, 0}, {5, 14}, {15, 4}, {0, 8}, {0, 6}, {0, 0}, {0, 0}, {0, 4}, {3, 3}, {2, 11}}},
        {{{3, 3}, {14, 11}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {5, 0}, {3, 2}, {6, 0}, {1, 14}}},
        {{{0, 0}, {0, 0}, {0, 0}}}},
       0.5f,
       3},
      {"round outward offsets of copies and two shapes, a hole touching level edges where arcs leave them",
       {{{{4, 13}, {2, 2}, {2, 3}, {4, 1}, {1, 1}, {5, 0}, {3, 2}}},
        {{{4, 1}, {2, 3}, {10, 2}}},
        {{{6, 15}, {4, 1}, {3, 2}}},
        {{{4, 13}, {2, 2}, {2, 3}, {4, 1}, {1, 1}, {5, 0}, {3, 2}}}},
       0.5f,
       3},
      {"round inward offsets of shapes whose filled parts touch at corners",
       {{{{15, 13}, {2, 2}, {3, 3}, {13, 2}, {11, 14}, {0, 11}, {6, 11}, {1, 11}, {4, 7}}},
        {{{11, 9}, {9, 14}, {10, 7}, {14, 14}, {4, 7}, {12, 8}, {5, 13}, {11, 10}, {14, 14}, {2, 14}}}},
       -1.0f,
       3},
      {"mitred outward offsets of shapes whose offset corners come out a unit apart",
       {{{{7, 7}, {5, 3}, {2, 6}, {7, 0}, {4, 5}, {4, 7}, {1, 5}}},
        {{{7, 0}, {4, 5}, {4, 4}, {4, 4}, {3, 7}, {2, 6}}},
        {{{3, 5}, {0, 4}, {0, 4}, {6, 1}, {2, 5}, {7, 3}}},
        {{{1, 7}, {3, 4}, {2, 7}}}},
       0.25f,
       1},
      {"mitred outward offsets of copies of a shape and of shapes on its edges, outlines a unit apart crossing there",
       {{{{3, 11}, {13, 15}, {0, 12}, {11, 14}, {8, 2}, {6, 15}, {5, 0}, {11, 15}, {0, 12}, {11, 14}}},
        {{{6, 15}, {5, 0}, {11, 15}, {0, 6}, {0, 8}}},
        {{{8, 2}, {6, 15}, {11, 5}}},
        {{{15, 15}, {0, 0}, {0, 0}}},
        {{{3, 11}, {13, 15}, {0, 12}, {11, 14}, {8, 2}, {6, 15}, {5, 0}, {11, 15}, {0, 12}, {11, 14}}}},
       1.75f,
       1},
      {"a self-crossing shape whose loops meet at the middle of its longest edge and a triangle over it",
       {{{{4, 2}, {7, 6}, {0, 0}, {6, 1}, {1, 5}, {3, 4}}}, {{{4, 1}, {0, 7}, {2, 2}}}},
       0.25f,
       1},
      {"round outward offsets of copies of a shape repeating points and of a shape running back to a point twice",
       {{{{4, 0}, {7, 15}, {4, 0}, {9, 1}, {9, 1}, {3, 1}, {13, 4}, {3, 2}, {3, 1}, {8, 12}}},
        {{{4, 0}, {7, 15}, {4, 0}, {9, 1}, {9, 1}, {3, 1}, {13, 4}, {3, 2}, {3, 1}, {8, 12}}},
        {{{2, 2}, {9, 1}, {9, 1}, {5, 2}, {3, 4}, {9, 1}, {0, 0}, {0, 0}}},
        {{{0, 0}, {0, 0}, {0, 0}}}},
       0.5f,
       3},
      {"round outward offset of a shape closing along one of its own edges, a crossing point on that edge",
       {{{{1, 1}, {1, 13}, {10, 7}, {4, 3}, {1, 15}, {4, 9}, {10, 7}, {4, 9}, {11, 1}, {10, 7}}}},
       0.5f,
       3},
      {"round outward offsets of three copies of a self-crossing shape with a repeated corner",
       {repeatedCorner, repeatedCorner, repeatedCorner},
       0.5f,
       3},
      {"mitred outward offsets of three copies of a self-crossing shape with a repeated corner",
       {repeatedCorner, repeatedCorner, repeatedCorner},
       1.5f,
       1},
      {"round outward offsets of copies of a self-crossing shape and of thin triangles on its corner",
       {selfCrossing,
        {{{13, 13}, {15, 15}, {11, 14}}},
        {{{3, 2}, {2, 3}, {15, 15}, {15, 15}, {15, 15}, {15, 15}, {15, 15}}},
        selfCrossing},
       0.5f,
       3},
      {"round outward offsets of two pairs of copies of self-crossing shapes",
       {backAlongDiagonal, loopingShape, loopingShape, backAlongDiagonal},
       0.5f,
       3},
      {"round outward offsets of copies and shapes sharing an edge, near copies of arcs parting in a sliver",
       {{{{3, 4}, {11, 1}, {2, 3}, {0, 1}, {3, 2}, {0, 4}, {0, 6}}},
        {{{4, 3}, {0, 2}, {1, 0}, {0, 0}, {8, 0}, {2, 4}, {2, 13}}},
        {{{0, 1}, {3, 2}, {0, 0}, {12, 4}, {4, 0}}},
        {{{3, 4}, {11, 1}, {2, 3}, {0, 1}, {3, 2}, {0, 4}, {0, 6}}}},
       0.5f,
       3},
      {"mitred outward offsets of two copies of a shape and of the shape started at another corner, its edges shared",
       {repeatedStart,
        {{{15, 15}, {0, 12}, {11, 14}, {8, 2}, {6, 15}, {5, 0}, {11, 15}, {2, 6}, {4, 13}, {3, 0}}},
        repeatedStart},
       1.5f,
       1},
      {"round outward offsets of shapes sharing an edge whose corners turn differently, a triangle across it",
       {{{{4, 0}, {12, 2}, {2, 2}}},
        {{{15, 15}, {5, 0}, {0, 7}, {13, 5}}},
        {{{4, 8}, {5, 0}, {0, 7}, {13, 5}, {11, 15}, {1, 9}, {13, 5}, {0, 7}}}},
       0.5f,
       3},
      {"round outward offsets of shapes sharing edges, whose offset edges come out a unit apart",
       {{{{0, 7}, {13, 5}, {6, 9}}},
        {{{12, 2}, {2, 2}, {15, 15}, {10, 2}, {3, 3}, {15, 15}, {5, 0}}},
        {{{4, 0}, {12, 2}, {2, 2}, {15, 15}, {10, 2}}}},
       0.5f,
       3},
      {"round outward offsets of two pairs of shapes sharing edges, offset edges a unit apart",
       {{{{4, 13}, {15, 5}, {0, 7}}},
        {{{11, 14}, {4, 12}, {2, 3}, {8, 15}, {0, 0}}},
        {{{11, 14}, {4, 12}, {3, 2}, {2, 3}, {8, 15}, {0, 0}}},
        {{{0, 0}, {15, 5}, {0, 7}}}},
       0.5f,
       3},
      {"a square punched out by a shape whose inner loop lies on its outline, an edge running on through a corner",
       {{{{0, 0}, {13, 0}, {13, 13}, {0, 13}}}},
       1.5f,
       3,
       {{{12, 2}, {0, 10}, {0, 0}, {2, 2}, {5, 2}, {12, 2}, {5, 5}, {0, 0}}}},
      {"round outward offsets of copies of a shape and of shapes on its corners, one copy's arc cut once more",
       {{{{3, 11}, {5, 0}, {0, 12}, {6, 15}, {3, 0}, {15, 15}, {11, 1}, {5, 0}, {8, 2}, {11, 14}}},
        {{{15, 15}, {13, 15}, {15, 15}}},
        {{{1, 1}, {6, 2}, {3, 0}, {15, 15}, {14, 7}, {5, 0}, {8, 2}, {11, 14}, {0, 12}, {15, 11}}},
        {{{15, 15}, {15, 15}, {1, 1}, {0, 12}, {15, 15}, {13, 15}, {15, 15}, {15, 15}}},
        {{{3, 11}, {5, 0}, {0, 12}, {6, 15}, {3, 0}, {15, 15}, {11, 1}, {5, 0}, {8, 2}, {11, 14}}}},
       1.75f,
       3},
      {"a weld of two copies of a star with a hole and of triangles reaching into the hole",
       {starWithHole, starWithHole, {{{5, 0}, {11, 15}, {12, 2}}}, {{{15, 8}, {11, 14}, {14, 2}}}},
       0.0f,
       1},
      {"a weld of three copies of a self-crossing shape and of a shape across them",
       {{{{9, 6}, {11, 5}, {2, 3}, {11, 7}, {5, 9}}}, crossedLoops, crossedLoops, crossedLoops},
       0.0f,
       1},
      // Where a kept ring's edge and another ring's reversed edge cancel,
      // a copy set aside along them must not stay as the edge left there.
      {"a weld of two copies and a near copy of a self-crossing shape and of two shapes across them",
       {{{{9, 3}, {4, 7}, {9, 1}}},
        crossedNine,
        {{{12, 1}, {2, 2}, {10, 0}, {8, 8}, {14, 9}, {2, 9}}},
        crossedNine,
        crossedNineMoved},
       0.0f,
       1},
      {"a weld of two copies of a self-crossing shape, of a shape along them and of a triangle",
       {{{{13, 5}, {4, 13}, {14, 8}, {3, 11}, {1, 8}}}, {{{15, 13}, {9, 5}, {14, 14}}}, crossedEight, crossedEight},
       0.0f,
       1},
      {"a weld of two copies and a near copy of a self-crossing shape and of a triangle",
       {crossedSeven, {{{4, 8}, {3, 15}, {1, 6}}}, crossedSeven, crossedSevenMoved},
       0.0f,
       1},
      {"a weld of a near copy of a self-crossing shape, of two copies of it and of a shape across them",
       {zigzagMoved, zigzag, {{{8, 5}, {14, 12}, {7, 7}, {8, 1}}}, zigzag},
       0.0f,
       1},
      {"a weld of a triangle, of a near copy of a self-crossing shape and of two copies of it",
       {{{{8, 10}, {13, 1}, {6, 5}}}, crossedStarMoved, crossedStar, crossedStar},
       0.0f,
       1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Filled by position, and the order differs from the table's: here the cutter comes second,
    // there last because of its default.
    const oracle::TWeldCase weldCase{c.Members, c.Cutter, c.Distance, c.JoinStyle};
    // Comparing with the empty string makes a failure print the complaints themselves, followed by
    // the case.
    EXPECT_EQ(oracle::CheckWeldCase(weldCase), "") << oracle::Describe(weldCase);
  }
}

}  // namespace
}  // namespace zn::weld
