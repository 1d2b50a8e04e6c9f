// The text stream's optical kerning modes with the kerner start-up installs.
#include <gtest/gtest.h>

#include "text/kern_utils.h"
#include "text_stream_support.h"

namespace zn {
namespace {

using test::TextStreamTest;

TEST_F(TextStreamTest, OpticalModesSpaceGlyphOutlines) {
  TOpticalKernerImpl kerner;
  SetOpticalKerner(&kerner);
  auto stream = MakeStream(u"AV");
  // The box glyphs' ink runs from 0.05 to 0.45 em: touching, the second
  // origin sits 0.4 em after the first, 0.1 em before the advance.
  stream->KerningMode = 3;
  stream->UpdateKerning();
  EXPECT_NEAR(stream->GetChar(1)->Measured()->Kerning, -0.1f, 1e-4);
  float previous = -0.1f;
  for (int32_t mode : {4, 5, 2, 6, 7, 8}) {
    stream->KerningMode = mode;
    stream->ResetKerning();
    stream->UpdateKerning();
    const float kerning = stream->GetChar(1)->Measured()->Kerning;
    EXPECT_GT(kerning, previous) << "mode " << mode;
    previous = kerning;
  }
  SetOpticalKerner(nullptr);
}

}  // namespace
}  // namespace zn
