/*
 * Draws texts into a 64 by 64 image and reads pixels back to check fills, outlines, previews,
 * selection, underlines and the overlay. AddText puts a text with box glyphs into the document
 * tree, Surface wraps a freshly cleared image, and Draw runs DrawNormal and lets go of the
 * graphics. Two special parents answer when a letter asks for its inherited fill, which lets a
 * test act in the middle of a drawing: one tries the document lock from another thread, the other
 * sets the abort flag.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <QImage>
#include <QPainter>

#include "../../document/document_fixture.h"
#include "../../drawing/mouse_client_test_support.h"
#include "drawing/draw_surface.h"
#include "drawing/draw_surface32.h"
#include "drawing/paint_job.h"
#include "drawing/preview/preview_obj.h"
#include "foundation/assertion.h"
#include "foundation/document_lock.h"
#include "text/object/text_box.h"
#include "text/text_stream_support.h"

namespace zn {
namespace {

// The fill references hold the colour in their low 24 bits; the pixel constants are the same
// colours as opaque ARGB, as QImage::pixel returns them.
constexpr int32_t kRed = 0x10FF0000;
constexpr int32_t kBlue = 0x100000FF;
constexpr uint32_t kRedPixel = 0xFFFF0000;
constexpr uint32_t kBluePixel = 0xFF0000FF;
constexpr int kSize = 64;
// The box glyph of "I" at size 50 placed at (10, 50): x 12.5 to 32.5,
// y 15 to 50 (the baseline).
constexpr int kInsideX = 22;
constexpr int kInsideY = 30;

// Sets the read depth it finds while the text asks its parent for the fill,
// and holds the drawing there until a writer has had time to try its luck.
class TProbeParent final : public TZnLink, public IFilledObj {
 public:
  int32_t GetFillRef(bool) override {
    // Runs on the drawing thread. Only the first call starts the writer, as later ones find the
    // thread joinable and return at once; assigning over a joinable std::thread would end the
    // program.
    ReadDepth = DocumentLock().ThreadReadDepth();
    if (Writer.joinable()) return kRed;
    Writer = std::thread([this] {
      // Blocks while the drawing holds its read lock, so WriterDone stays false until then.
      DocumentLock().BeginWrite();
      WriterDone = true;
      DocumentLock().EndWrite();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    WriterDoneWhileDrawing = WriterDone.load();
    return kRed;
  }
  TRef<ISharedObj> GetSharedStyle(bool) override { return nullptr; }
  void GetFillPosInfo(bool, TFillPosInfo& info) override { info.FillRef = kRed; }
  bool SetFillMatrix(const TAffineMatrix&, bool) override { return false; }
  bool SetFillRef(int32_t, bool) override { return false; }

  // Stays -1 if the fill is not asked for; WriterDoneWhileDrawing starts as true for the same
  // reason, so a test without any call fails.
  int32_t ReadDepth = -1;
  std::thread Writer;
  std::atomic<bool> WriterDone{false};
  bool WriterDoneWhileDrawing = true;
};

// Counts how often the characters ask for their inherited fill, and sets
// the abort flag at call AbortAt.
class TAbortingParent final : public TZnLink, public IFilledObj {
 public:
  int32_t GetFillRef(bool) override {
    // Counts up first, so AbortAt is the 1-based number of the call; the default -1 matches no
    // call.
    if (++Calls == AbortAt && Abort) Abort->Abort = 1;
    return kRed;
  }
  TRef<ISharedObj> GetSharedStyle(bool) override { return nullptr; }
  void GetFillPosInfo(bool, TFillPosInfo& info) override { info.FillRef = kRed; }
  bool SetFillMatrix(const TAffineMatrix&, bool) override { return false; }
  bool SetFillRef(int32_t, bool) override { return false; }

  int32_t Calls = 0;
  int32_t AbortAt = -1;
  TAbortFlag* Abort = nullptr;
};

class TextDraw : public test::DocumentFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, then the text state and the lock; TearDown undoes this in
    // reverse order.
    DocumentFixture::SetUp();
    CreateTextState(font_);
    CreateDocumentLock();
  }
  void TearDown() override {
    FreeDocumentLock();
    FreeTextState();
    DocumentFixture::TearDown();
  }

  // Text S at size 50 placed at (10, 50) in the document, filled red.
  TznTextBox* AddText(const std::u16string& s, TZnLink* parent = nullptr) {
    auto stream = MakeRef<TZNTextStream>();
    stream->FontResolver = MakeRef<test::TBoxFontList>(font_.get());
    stream->AppendEndOfText(&TextState()->DefaultTextStyle(), &TextState()->DefaultFillStyle());
    stream->AppendText(s);
    // The mark at index 0 gets the size and fill too. This comes before MeasureAll, since the cell
    // sizes depend on the font size.
    for (int32_t i = 0; i < stream->GetCharCount(); ++i) {
      stream->GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, 50.0f);
      stream->GetChar(i)->FillStyle()->SetParam(kFillRefSlot, kRed);
    }
    stream->MeasureAll();
    // Handed to the tree below, which takes over the reference; the caller gets a plain pointer
    // that is valid while the text stays in the tree.
    auto* text = new TznTextBox();
    text->GetTextData().Params.SetOrigin({10, 50});
    text->SetTextStream(std::move(stream));
    text->PackText(false);
    (parent ? *parent : static_cast<TZnLink&>(*document)).AddChild(text, -1, false);
    return text;
  }

  QImage& Fresh() {
    // Replaces the image, so Pixel and Blank see just what was drawn since the last call.
    image = QImage(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
  }
  // A fresh transparent image with a surface on it at quality Quality.
  std::unique_ptr<TDrawSurface> Surface(TDrawQuality quality = dqNormal) {
    auto surface = std::make_unique<TDrawSurface>(&Fresh(), TRect{0, 0, kSize, kSize}, nullptr, nullptr, view.get());
    surface->Quality = quality;
    return surface;
  }
  uint32_t Pixel(int x, int y) const { return image.pixel(x, y); }
  bool Blank() const {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
  }
  void Draw(TznTextBox& text, std::unique_ptr<TDrawSurface> surface) {
    text.DrawNormal(*surface);
    // Lets go of the graphics before the pixels are read; tests that call the text's Draw or
    // DrawText do the same themselves.
    surface->Graphics.reset();
  }

  TRef<test::TBoxFont> font_ = MakeRef<test::TBoxFont>();
  TRef<TMatrixObj> view = TMatrixObj::Create();
  QImage image;
};

TEST_F(TextDraw, CharactersInTheirFill) {
  TznTextBox* text = AddText(u"I");
  Draw(*text, Surface());
  EXPECT_EQ(Pixel(kInsideX, kInsideY), kRedPixel);
  EXPECT_EQ(qAlpha(Pixel(5, 5)), 0);
  EXPECT_EQ(qAlpha(Pixel(kInsideX, 55)), 0) << "nothing below the baseline";
}

TEST_F(TextDraw, WhatIsNeverDrawn) {
  struct Case {
    const char* what;
    std::u16string text;
    TDrawQuality quality;
    bool hidden, aborted;
  } cases[] = {
      {"the leading paragraph mark", u"", dqNormal, false, false},
      {"a hidden text when fills are asked for", u"I", dqNormal, true, false},
      {"a draft surface", u"I", dqRealtime, false, false},
      {"an aborted surface", u"I", dqNormal, false, true},
  };
  for (const Case& c : cases) {
    TznTextBox* text = AddText(c.text);
    text->GetTextData().Generic.SetInt(kGenericShown, c.hidden ? 0 : 1);
    auto surface = Surface(c.quality);
    surface->SetAborted(c.aborted);
    // The text's own Draw, not the fixture's, which would go straight to DrawNormal. Texts of
    // earlier cases stay in the document, but only this one is asked to draw.
    text->Draw(*surface);
    surface->Graphics.reset();
    EXPECT_TRUE(Blank()) << c.what;
  }
}

TEST_F(TextDraw, HiddenTextStillShowsItsOutlineView) {
  TznTextBox* text = AddText(u"I");
  text->GetTextData().Generic.SetInt(kGenericShown, 0);
  auto surface = Surface();
  surface->DrawFlags |= 0x04;  // outline view
  Draw(*text, std::move(surface));
  EXPECT_FALSE(Blank());
  EXPECT_EQ(qAlpha(Pixel(kInsideX, kInsideY)), 0) << "outlines only";
}

TEST_F(TextDraw, AbortFlagStopsBeforeTheNextCharacter) {
  TznTextBox* text = AddText(u"II");
  TAbortFlag abort;
  abort.Abort = 1;
  auto surface = Surface();
  text->DrawText(*surface, view.get(), &abort);
  surface->Graphics.reset();
  EXPECT_TRUE(Blank());
}

TEST_F(TextDraw, AbortSetWhileACharacterDrawsStopsBeforeTheNext) {
  // Characters of size 20 stand 10 apart from x = 10; each inherits its fill.
  const auto addText = [this](const std::u16string& s) {
    auto* parent = test::AddLink<TAbortingParent>(*document);
    TznTextBox* text = AddText(s, parent);
    TZNTextStream& stream = *text->GetTextStream();
    for (int32_t i = 0; i < stream.GetCharCount(); ++i) {
      stream.GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, 20.0f);
      stream.GetChar(i)->FillStyle()->SetParam(kFillRefSlot, kDefaultFillRef);
    }
    stream.MeasureAll();
    text->PackText(false);
    return std::make_pair(text, parent);
  };
  const auto callsFor = [&](const std::u16string& s) {
    auto [text, parent] = addText(s);
    Draw(*text, Surface());
    return parent->Calls;
  };
  const int32_t perChar = callsFor(u"II") - callsFor(u"I");
  const int32_t before = callsFor(u"I") - perChar;
  ASSERT_GT(perChar, 0);

  auto [text, parent] = addText(u"IIII");
  TAbortFlag abort;
  parent->Abort = &abort;
  parent->AbortAt = before + perChar + 1;  // while the second letter draws
  auto surface = Surface();
  text->DrawText(*surface, view.get(), &abort);
  surface->Graphics.reset();
  // The cells are 10 wide from x = 10, so their centres lie 5 further on; y 45 is 5 above the
  // baseline and inside the box glyph of size 20.
  const int centres[] = {15, 25, 35, 45};
  EXPECT_EQ(Pixel(centres[0], 45), kRedPixel);
  EXPECT_EQ(Pixel(centres[1], 45), kRedPixel) << "the letter under way is finished";
  EXPECT_EQ(qAlpha(Pixel(centres[2], 45)), 0);
  EXPECT_EQ(qAlpha(Pixel(centres[3], 45)), 0);
}

TEST_F(TextDraw, PenOptionPaintsTheFillOverTheInnerHalfOfTheOutline) {
  for (bool fillOver : {false, true}) {
    TznTextBox* text = AddText(u"I");
    TFillStyle& fill = *text->GetTextStream()->GetChar(1)->FillStyle();
    fill.SetParam(kLineStyleSlot, 1);
    fill.SetParam(kLineColorSlot, kBlue);
    fill.SetParamFloat(kLineWidthSlot, 6.0f);
    // With the option on, the fill is painted over the part of the outline inside the glyph. The
    // colour at x 14 therefore changes, while x 11 lies outside the edge and stays blue.
    fill.SetPenFlag0(fillOver);
    Draw(*text, Surface());
    // The left edge lies at x 12.5; the outline covers 9.5 to 15.5.
    EXPECT_EQ(Pixel(14, kInsideY), fillOver ? kRedPixel : kBluePixel) << fillOver;
    EXPECT_EQ(Pixel(11, kInsideY), kBluePixel) << fillOver;
    EXPECT_EQ(Pixel(kInsideX, kInsideY), kRedPixel) << fillOver;
  }
}

TEST_F(TextDraw, DrawingHoldsTheReadLock) {
  auto* parent = test::AddLink<TProbeParent>(*document);
  TznTextBox* text = AddText(u"I", parent);
  // The whole text inherits: its leading mark stands for the text's fill.
  for (int32_t i : {0, 1}) text->GetTextStream()->GetChar(i)->FillStyle()->SetParam(kFillRefSlot, kDefaultFillRef);
  Draw(*text, Surface());
  EXPECT_EQ(parent->ReadDepth, 1);
  EXPECT_EQ(DocumentLock().ThreadReadDepth(), 0);
  ASSERT_TRUE(parent->Writer.joinable());
  // Joined before WriterDone is read, so the writer has surely finished; a std::thread destroyed
  // while joinable would end the program.
  parent->Writer.join();
  EXPECT_FALSE(parent->WriterDoneWhileDrawing) << "a writer waits for the drawing";
  EXPECT_TRUE(parent->WriterDone);
  EXPECT_EQ(Pixel(kInsideX, kInsideY), kRedPixel) << "the inherited fill";
}

TEST_F(TextDraw, PreviewInFlatColourWithItsFrame) {
  TznTextBox* text = AddText(u"I");
  text->GetTextData().Params.SetInt(kTextKindSlot, tkFrame);
  text->GetTextData().Params.SetFloat(kTextFrameWidthSlot, 40.0f);
  text->GetTextData().Params.SetFloat(kTextFrameHeightSlot, 40.0f);
  text->GetTextData().Params.SetOrigin({10, 10});
  text->PackText(false);
  auto normal = Surface();
  EXPECT_TRUE((normal->DrawFlags & kDrawFlagPreview) == 0);
  Draw(*text, std::move(normal));
  EXPECT_EQ(Pixel(10, 12), 0u) << "no frame outside previews";

  text->BeginPreview();
  auto surface = Surface();
  // Render kind 1 asks for the preview, and BeginPreview must have come before it: after
  // EndPreview the same kind leaves the image blank.
  surface->RenderKind = 1;
  text->Draw(*surface);
  surface->Graphics.reset();
  EXPECT_EQ(Pixel(kInsideX, 25), kTextPreviewColour);
  EXPECT_EQ(Pixel(10, 12), kTextFrameColour) << "the frame's left edge, in a dash";
  text->EndPreview();

  auto none = Surface();
  none->RenderKind = 1;
  text->Draw(*none);
  none->Graphics.reset();
  EXPECT_TRUE(Blank()) << "no preview without preview copies";
}

TEST_F(TextDraw, SelectionAndUnderlines) {
  TznTextBox* text = AddText(u"I");
  text->GetTextStream()->GetChar(1)->SetState(ccSelected, true);
  {
    // The scope ends the painter before the pixels are read and before Fresh replaces the image it
    // paints on.
    QPainter painter(&Fresh());
    text->DrawSelection(painter, view.get());
  }
  // The image stores colour apart from alpha, so half-transparent blue reads as alpha 128 with
  // blue still at 255.
  EXPECT_EQ(qAlpha(Pixel(kInsideX, kInsideY)), 128);
  EXPECT_EQ(qBlue(Pixel(kInsideX, kInsideY)), 255);

  TZNTextStream& stream = *text->GetTextStream();
  stream.GetChar(1)->TextStyle()->SetIntVar(kStyleUnderline, 1);
  text->PackText(false);
  ASSERT_GT(stream.Underlines().Count(), 0);
  Draw(*text, Surface());
  bool below = false;
  // Searches the column from just below the baseline down, so the test does not depend on the
  // underline's exact place or thickness.
  for (int y = 51; y < kSize; ++y) below = below || Pixel(kInsideX, y) == kRedPixel;
  EXPECT_TRUE(below) << "the underline below the baseline in the text's fill";
}

TEST_F(TextDraw, OverlayCharacter) {
  TznTextBox* text = AddText(u"I");
  for (uint32_t colour : {0xFF00FF00u, 0u}) {
    {
      QPainter painter(&Fresh());
      text->DrawCharForOverlay(text->GetTextStream()->GetChar(1), colour, view.get(), {}, painter);
    }
    EXPECT_EQ(Pixel(kInsideX, kInsideY), colour ? colour : kRedPixel) << "0 takes the fill's colour";
  }
  QImage other(4, 4, QImage::Format_ARGB32);
  QPainter painter(&other);
  // A character made on its own belongs to no stream, and drawing it is refused with an assertion,
  // as is null.
  const auto bare = MakeRef<TTextChar>();
  EXPECT_THROW(text->DrawCharForOverlay(bare.get(), 0, nullptr, {}, painter), EAssertionFailed);
  EXPECT_THROW(text->DrawCharForOverlay(nullptr, 0, nullptr, {}, painter), EAssertionFailed);
}

TEST_F(TextDraw, PreviewPaintJobRendersThePreviewArea) {
  TznTextBox* text = AddText(u"I");
  EXPECT_EQ(text->CreatePreviewPaintJob(dqNormal), nullptr) << "no drag";
  text->BeginPreview();
  text->DragState = std::make_unique<TEditStateData>();
  EXPECT_EQ(text->CreatePreviewPaintJob(dqNormal), nullptr) << "no preview object";
  TPreviewObj preview;
  // Points at a local, so DragState is dropped at the end, before preview goes out of scope.
  text->DragState->Preview = &preview;
  text->DragState->ViewLayer = MakeRef<mouse_test::TFakeView>(view, TRect{0, 0, kSize, kSize});
  preview.PreviewRect = {};
  EXPECT_EQ(text->CreatePreviewPaintJob(dqNormal), nullptr) << "an empty area";

  // The corner is rounded down to whole pixels, 10.4 and 10.6 both to 10, so the area is 40 - 10 =
  // 30 wide and 60 - 10 = 50 high.
  preview.PreviewRect = {10.4f, 10.6f, 40.0f, 60.0f};
  const std::unique_ptr<TPaintJob> job = text->CreatePreviewPaintJob(dqNormal);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->Surface->DrawFlags, kDrawFlagPreview);
  EXPECT_EQ(job->Surface->RenderKind, 1);
  EXPECT_EQ(job->Stages, TPaintStageArray{psNow});
  job->Run();
  EXPECT_EQ(job->Surface->DeviceRect.Right - job->Surface->DeviceRect.Left, 30);
  EXPECT_EQ(job->Surface->DeviceRect.Bottom - job->Surface->DeviceRect.Top, 50);
  TBitmap32 pixels(30, 50);
  job->Surface->CopyDrawingArea(pixels);
  // The job's bitmap starts at the area's corner, so the point (22, 30) is found at (12, 20).
  EXPECT_EQ(pixels.Pixel(kInsideX - 10, kInsideY - 10), kTextPreviewColour) << "moved by the area's corner";
  EXPECT_EQ(pixels.Pixel(1, 1) >> 24, 0u) << "transparent around it";
  text->DragState.reset();
  text->EndPreview();
}

}  // namespace
}  // namespace zn
