/*
 * Checks how a proxy line places, shifts and measures ranges of its proxies, given by first and
 * last index, both included. LineOf makes each proxy 10 wide with spacing 1, so expected values
 * can be added up by hand.
 */
#include <gtest/gtest.h>

#include "text/proxy_line.h"

namespace zn {
namespace {

// A line of proxies from a pattern: 'a' a letter, ' ' white space; each
// proxy 10 wide with spacing 1.
TRef<TProxyLine> LineOf(const char* pattern) {
  auto line = MakeRef<TProxyLine>();
  for (const char* c = pattern; *c; ++c) {
    auto p = MakeRef<TProxyChar>();
    p->Code = static_cast<char16_t>(*c);
    p->WhiteSpace = *c == ' ';
    p->Width = 10;
    p->SpacingAfter = 1;
    line->Proxies.Add(p.Detach());
  }
  return line;
}

// The last proxy of a range leaves out its spacing: 11 + 11 + 10 = 32 for 1..3, and 43 for all
// four. A range whose end lies before its start has width 0.
TEST(ProxyLine, PositionsAndWidthsOfARange) {
  auto line = LineOf("abcd");
  line->SetPositions(1, 3, 100);
  EXPECT_EQ(line->GetProxy(1)->X, 100);
  EXPECT_EQ(line->GetProxy(1)->Advance, 11);
  EXPECT_EQ(line->GetProxy(2)->X, 111);
  EXPECT_EQ(line->GetProxy(3)->X, 122);
  EXPECT_EQ(line->GetProxy(3)->Advance, 10);
  EXPECT_EQ(line->GetProxy(0)->X, 0);
  EXPECT_EQ(line->GetWidth(1, 3), 32);
  EXPECT_EQ(line->GetWidth(2, 2), 10);
  EXPECT_EQ(line->GetWidth(3, 2), 0);
  EXPECT_EQ(line->GetWidth(-5, 99), 43);  // cut to the line
  EXPECT_EQ(line->GetProxy(4), nullptr);
  EXPECT_EQ(line->GetProxy(-1), nullptr);
}

// Proxy 1 lies in both ranges and ends at Y 30, not 28: line metrics replace Y, whereas offsets
// add to it.
TEST(ProxyLine, OffsetsAndLineMetricsApplyToTheRangeOnly) {
  auto line = LineOf("abc");
  line->OffsetRange(0, 1, 5, -2);
  line->SetLineMetrics(1, 2, 30, 4, 12);
  EXPECT_EQ(line->GetProxy(0)->X, 5);
  EXPECT_EQ(line->GetProxy(1)->Y, 30);
  EXPECT_EQ(line->GetProxy(0)->Y, -2);
  EXPECT_EQ(line->GetProxy(2)->X, 0);
  EXPECT_EQ(line->GetProxy(2)->LineDescent, 4);
  EXPECT_EQ(line->GetProxy(2)->LineAscent, 12);
  EXPECT_EQ(line->GetProxy(0)->LineAscent, 0);
}

TEST(ProxyLine, MaxMetricsNeverBelowZero) {
  auto line = LineOf("abc");
  line->GetProxy(0)->Ascent = -3;
  line->GetProxy(0)->Descent = -1;
  // Starting at 9 shows that the outputs are overwritten, not used as a lower bound.
  float d = 9, a = 9;
  line->GetMaxMetrics(0, 0, d, a);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(a, 0);
  line->GetProxy(1)->Ascent = 8;
  line->GetProxy(2)->Descent = 3;
  line->GetMaxMetrics(0, 2, d, a);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(a, 8);
}

TEST(ProxyLine, WhiteRunEndSkipsAtMostOneLeadingNonWhiteProxy) {
  auto line = LineOf("ab  c   ");
  // From 1, the letter b is skipped and the run ends at 3. From 0, another letter follows, hence
  // -1, as for indexes outside the line.
  const struct {
    int32_t Index, End;
  } cases[] = {{0, -1}, {1, 3}, {2, 3}, {3, 3}, {4, 7}, {5, 7}, {7, 7}, {8, -1}, {-3, -1}};
  for (const auto& k : cases) EXPECT_EQ(line->WhiteRunEnd(k.Index), k.End) << k.Index;
}

}  // namespace
}  // namespace zn
