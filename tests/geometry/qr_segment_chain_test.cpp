/*
 * Checks the doubly linked chains that segments form through Next and Prev, both open and closed
 * into rings. Each test builds chains of unit lines whose start X serves as a label, changes the
 * links, and reads the labels back in order through ChainToList. The chains are raw pointers, so
 * each test must free what is still linked and delete what it has unlinked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/segment/qr_segment.h"

namespace zn {
namespace {

// An open chain of Count unit lines from (X0, 0) along x, or a ring when Ring
// is set. The caller frees it with FreeChain.
TQRSegment* MakeChain(int count, float x0 = 0, bool ring = false) {
  // Line i starts at X0 + i, which tells the segments apart. A ring needs a Count of at least 1,
  // because closing it follows the last pointer; a ring of one points to itself.
  TQRSegment* first = nullptr;
  TQRSegment* last = nullptr;
  for (int i = 0; i < count; ++i) {
    TQRSegment* s = TQRSegment::CreateLine({x0 + i, 0}, {x0 + i + 1, 0}, 0).release();
    if (last) {
      last->Next = s;
      s->Prev = last;
    } else {
      first = s;
    }
    last = s;
  }
  if (ring) {
    last->Next = first;
    first->Prev = last;
  }
  return first;
}

// An open chain is listed from its first segment whichever member is passed, while a ring is
// listed from the passed segment.
std::vector<float> StartXs(TQRSegment* seg) {
  std::vector<float> xs;
  for (TQRSegment* s : TQRSegment::ChainToList(seg)) xs.push_back(s->StartPt.X);
  return xs;
}

TEST(QRSegmentChain, RingsAndOpenChainsAreWalkedOnce) {
  TQRSegment* ring = MakeChain(4, 0, true);
  TQRSegment* third = ring->Next->Next;
  // A ring has no ends, so each query returns the segment it was asked on.
  EXPECT_EQ(third->GetChainFirst(), third);
  EXPECT_EQ(third->GetChainLast(), third);
  EXPECT_EQ(StartXs(third), (std::vector<float>{2, 3, 0, 1}));
  EXPECT_TRUE(TQRSegment::IsClosedChain(third));

  TQRSegment* open = MakeChain(3);
  TQRSegment* middle = open->Next;
  EXPECT_EQ(middle->GetChainFirst(), open);
  EXPECT_EQ(middle->GetChainLast(), open->Next->Next);
  EXPECT_EQ(StartXs(middle), (std::vector<float>{0, 1, 2}));
  EXPECT_FALSE(TQRSegment::IsClosedChain(middle));
  EXPECT_FALSE(TQRSegment::IsClosedChain(nullptr));
  EXPECT_TRUE(TQRSegment::ChainToList(nullptr).empty());

  TQRSegment single({0, 0}, {1, 0}, 0);
  EXPECT_FALSE(TQRSegment::IsClosedChain(&single));
  single.Next = single.Prev = &single;
  EXPECT_TRUE(TQRSegment::IsClosedChain(&single));
  EXPECT_EQ(TQRSegment::ChainToList(&single).size(), 1u);

  TQRSegment::FreeChain(ring);
  TQRSegment::FreeChain(open);
}

TEST(QRSegmentChain, InsertingSplicesWholeChains) {
  TQRSegment* a = MakeChain(3);        // 0 1 2
  TQRSegment* b = MakeChain(2, 10);    // 10 11
  a->Next->InsertChainAfter(b->Next);  // any member stands for its chain
  EXPECT_EQ(StartXs(a), (std::vector<float>{0, 1, 10, 11, 2}));
  TQRSegment* c = MakeChain(2, 20);  // 20 21
  a->InsertChainBefore(c);
  EXPECT_EQ(StartXs(a), (std::vector<float>{20, 21, 0, 1, 10, 11, 2}));
  EXPECT_EQ(a->Prev->Next, a);
  EXPECT_EQ(c->Prev, nullptr);

  TQRSegment* ten = a->Next->Next;
  // Unlinking joins the neighbours 0 and 11 and clears both links, so FreeChain no longer reaches
  // this segment and the test deletes it itself.
  ten->Unlink();
  EXPECT_EQ(ten->Next, nullptr);
  EXPECT_EQ(ten->Prev, nullptr);
  EXPECT_EQ(StartXs(a), (std::vector<float>{20, 21, 0, 1, 11, 2}));
  delete ten;
  TQRSegment::FreeChain(a);
}

TEST(QRSegmentChain, ReversingAChainRunsItBackwards) {
  TQRSegment* chain = MakeChain(3);
  TQRSegment::ReverseChain(chain);
  TQRSegment* first = chain->GetChainFirst();
  EXPECT_EQ(first->StartPt.X, 3);
  EXPECT_EQ(StartXs(first), (std::vector<float>{3, 2, 1}));
  for (TQRSegment* s : TQRSegment::ChainToList(first))
    if (s->Next) {
      EXPECT_EQ(s->EndPt, s->Next->StartPt);
    }
  TQRSegment::FreeChain(first);
}

TEST(QRSegmentChain, RemovingTinySegmentsKeepsTheRest) {
  // Tiny at tolerance 2: the unit lines whose start X is listed.
  auto markTiny = [](TQRSegment* chain, std::vector<float> xs) {
    for (TQRSegment* s : TQRSegment::ChainToList(chain))
      for (float x : xs)
        if (s->StartPt.X == x) s->SetLine(s->StartPt, s->EndPt, 2);
  };
  TQRSegment* chain = MakeChain(5);
  markTiny(chain, {1, 3});
  TQRSegment* kept = chain->Next->Next;
  EXPECT_EQ(TQRSegment::RemoveTinyFromChain(kept), kept);
  EXPECT_EQ(StartXs(chain), (std::vector<float>{0, 2, 4}));
  TQRSegment::FreeChain(chain);

  chain = MakeChain(4, 0, true);
  // Here the segment passed in is itself tiny, so the caller must go on with the returned
  // survivor.
  markTiny(chain, {0, 1});
  TQRSegment* rest = TQRSegment::RemoveTinyFromChain(chain);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(StartXs(rest), (std::vector<float>{2, 3}));
  EXPECT_TRUE(TQRSegment::IsClosedChain(rest));
  TQRSegment::FreeChain(rest);

  chain = MakeChain(2);
  markTiny(chain, {0, 1});
  EXPECT_EQ(TQRSegment::RemoveTinyFromChain(chain), nullptr);
}

}  // namespace
}  // namespace zn
