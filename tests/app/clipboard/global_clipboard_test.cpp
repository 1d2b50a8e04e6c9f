// The program's clipboard: bundles kept most recent first, the system
// clipboard carrying them as object-file bytes under the program's MIME
// type, another instance's content read back, damaged content refused.
#include "app/clipboard/global_clipboard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/clipboard/clipboard_commands.h"
#include "app/clipboard/clipboard_fixture.h"
#include "document/persist/link_factory.h"
#include "foundation/text/work_space.h"
#include "import/emf/emf_records.h"
#include "import/emf/emf_writer.h"

namespace zn::test {
namespace {

// Keeps the content as a map from MIME type to bytes. Content is public so that a test can play
// another program by writing to it directly, without the TGlobalClipboard under test taking part.
class TFakeSystemClipboard : public ISystemClipboard {
 public:
  void SetData(std::string_view mimeType, const std::vector<uint8_t>& bytes) override {
    // Setting one type drops whatever was there before, so content of an earlier copy never
    // lingers beside the new one.
    Content.clear();
    Content[std::string(mimeType)] = bytes;
  }
  void SetForms(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& forms) override {
    Content.clear();
    for (const auto& [mimeType, bytes] : forms) Content[mimeType] = bytes;
  }
  std::optional<std::vector<uint8_t>> GetData(std::string_view mimeType) override {
    const auto it = Content.find(std::string(mimeType));
    // A missing type gives nullopt, which differs from a type that is present with no bytes; the
    // damage test depends on the second case.
    if (it == Content.end()) return std::nullopt;
    return it->second;
  }
  bool HasData(std::string_view mimeType) override { return Content.count(std::string(mimeType)) > 0; }
  bool IsEmpty() override { return Content.empty(); }
  std::map<std::string, std::vector<uint8_t>> Content;
};

class GlobalClipboard : public ClipboardFixture {
 protected:
  void SetUp() override {
    ClipboardFixture::SetUp();
    // Reading a bundle's bytes back has to create curve objects again, so the factory and the
    // curve class are registered before a test runs. TearDown frees the factory before the base
    // fixture is dismantled.
    CreatePersistantLinkFactory();
    RegisterCurveLinkClass();
  }
  void TearDown() override {
    FreePersistantLinkFactory();
    ClipboardFixture::TearDown();
  }
  // Two 10 by 10 squares with a gap of 10 between them: together they span (0, 0) to (30, 10), the
  // extent that the caption test expects.
  TRef<TClipboardObject> CopyTwo() {
    TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, 0);
    TznCurveObj* b = AddSquare(source, {20, 0, 30, 10}, 0);
    Select(source, {a, b});
    return CopySelectionToClipboardObject(source);
  }
  TFakeSystemClipboard system;
};

TEST_F(GlobalClipboard, CopiedBundleIsPastedAndPutOnTheSystemClipboard) {
  TGlobalClipboard clipboard(&system);
  EXPECT_FALSE(clipboard.CanPaste());
  EXPECT_EQ(clipboard.Paste(), nullptr);
  TRef<TClipboardObject> bundle = CopyTwo();
  clipboard.CopyObject(bundle);
  EXPECT_TRUE(clipboard.CanPaste());
  // The comparison is by identity: a bundle parsed from the system clipboard would be a new object
  // and fail here.
  EXPECT_EQ(clipboard.Paste(), bundle) << "its own content is not read back";
  ASSERT_TRUE(system.HasData(kBundleMimeType));
  EXPECT_FALSE(system.Content[kBundleMimeType].empty());
}

TEST_F(GlobalClipboard, AnotherInstanceReadsTheObjectsBack) {
  TGlobalClipboard first(&system);
  first.CopyObject(CopyTwo());
  // The second clipboard shares the system clipboard but has no bundle of its own, so whatever it
  // returns must come from the bytes.
  TGlobalClipboard second(&system);
  TWorkSpace inches;
  // Inches are set on the reading side alone, which shows that the caption is made while reading
  // and does not travel in the bytes as the first instance wrote it.
  inches.SetUnitType(kUnitInches);
  second.Units = &inches;
  EXPECT_TRUE(second.CanPaste());
  TRef<TClipboardObject> read = second.Paste();
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetObjectCount(), 2);
  EXPECT_NE(dynamic_cast<TznCurveObj*>(read->GetObject(1)), nullptr);
  EXPECT_EQ(read->Caption, "2 Items.  (" + inches.FormatPoint(0, 0, 0) + " -> " + inches.FormatPoint(30, 10, 0) + ")")
      << "in the units the clipboard was handed";
  EXPECT_EQ(second.Paste(), read) << "read once, then kept";
  ASSERT_TRUE(Run(target, PasteClipboardObject(TargetOf(target), read.get())));
  ASSERT_EQ(PageOf(target)->GetChildCount(), 2);
  // The second square was copied at x = 20 and must arrive there, so neither the file form nor the
  // paste may shift it.
  EXPECT_NEAR(dynamic_cast<TznCurveObj*>(PageOf(target)->GetChildObj(1))->GetLocalBounds().Left, 20, 0.01);
}

TEST_F(GlobalClipboard, DamagedContentGivesNothing) {
  TGlobalClipboard first(&system);
  first.CopyObject(CopyTwo());
  const std::vector<uint8_t> good = system.Content[kBundleMimeType];
  // No bytes at all, three bytes that form no file, a file without its last 40 bytes and one
  // without its first 8.
  std::vector<std::vector<uint8_t>> damaged = {{}, {1, 2, 3}, std::vector<uint8_t>(good.begin(), good.end() - 40),
                                               std::vector<uint8_t>(good.begin() + 8, good.end())};
  std::vector<uint8_t> flipped = good;
  // Changes bytes 0, 7, 14 and so on while the length stays right, so a check of the size alone
  // would not catch it.
  for (size_t i = 0; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
  damaged.push_back(flipped);
  for (const std::vector<uint8_t>& bytes : damaged) {
    system.Content[kBundleMimeType] = bytes;
    // A new clipboard for each variant has no kept bundle to fall back on, and no result of an
    // earlier read.
    TGlobalClipboard other(&system);
    EXPECT_EQ(other.Paste(), nullptr) << bytes.size();
    // The reader is also called directly, so it has to refuse the bytes itself, whatever Paste
    // does around it.
    EXPECT_EQ(ReadClipboardBundle(bytes, MillimetreWorkSpace()), nullptr) << bytes.size();
  }
}

TEST_F(GlobalClipboard, DamagedContentOfAnotherInstancePastesNothingAndSaysSo) {
  TGlobalClipboard own(&system);
  TRef<TClipboardObject> older = CopyTwo();
  own.CopyObject(older);
  std::vector<std::string> reports;
  own.ReportDamage = [&](const std::string& message) { reports.push_back(message); };
  // Another instance copies since, and its bytes arrive damaged.
  std::vector<uint8_t> bytes = system.Content[kBundleMimeType];
  // Half of the bytes keep a plausible start but no longer equal what own had put there. As own
  // still keeps the older bundle, the null below shows that it does not offer stale content in
  // place of newer, unreadable content.
  bytes.resize(bytes.size() / 2);
  system.Content[kBundleMimeType] = bytes;
  EXPECT_EQ(own.Paste(), nullptr) << "not the older bundle either";
  EXPECT_EQ(reports, std::vector<std::string>{kDamagedClipboardText});
  // Copying again replaces the damaged content.
  own.CopyObject(older);
  EXPECT_EQ(own.Paste(), older);
  // Still one report: the successful paste after the new copy adds none.
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(GlobalClipboard, ObjectsOutsideTheBundleAreNull) {
  TRef<TClipboardObject> bundle = CopyTwo();
  ASSERT_EQ(bundle->GetObjectCount(), 2);
  EXPECT_NE(bundle->GetObject(1), nullptr);
  // One below the first index, one past the last, and a very large one; each gives null instead of
  // reading outside the list.
  for (const int32_t index : {-1, 2, 1 << 30}) EXPECT_EQ(bundle->GetObject(index), nullptr) << index;
  // A bundle made from two nulls holds no objects, so even index 0 is outside it.
  EXPECT_EQ(MakeRef<TClipboardObject>(nullptr, nullptr)->GetObject(0), nullptr);
}

TEST_F(GlobalClipboard, KeepsTheMostRecentBundlesFirst) {
  // Without a system clipboard the kept bundles alone serve, and both copying and pasting still
  // work.
  TGlobalClipboard clipboard(nullptr);
  std::vector<TRef<TClipboardObject>> bundles;
  // Two bundles more than the limit, so the two oldest, 0 and 1, must fall out.
  for (size_t i = 0; i < kMaxKeptBundles + 2; ++i) {
    bundles.push_back(MakeRef<TClipboardObject>(nullptr, nullptr));
    clipboard.CopyObject(bundles.back());
  }
  // Copying null neither adds an entry nor displaces one, as the size and the front show.
  clipboard.CopyObject(nullptr);
  ASSERT_EQ(clipboard.Bundles().size(), kMaxKeptBundles);
  EXPECT_EQ(clipboard.Bundles().front(), bundles.back());
  // Number 5 is still among those kept. Copying it again must move its entry; a second entry for
  // it would push another bundle out without changing the size.
  clipboard.CopyObject(bundles[5]);
  EXPECT_EQ(clipboard.Bundles().front(), bundles[5]);
  EXPECT_EQ(clipboard.Bundles().size(), kMaxKeptBundles) << "a bundle copied again moves to the front";
  EXPECT_EQ(clipboard.Paste(), bundles[5]);
}

std::vector<uint8_t> TriangleMetafile() {
  TEmfWriter writer;
  // The numbers are x and y in turn: corners (0, 0), (200, 0) and (100, 100), so the shape is 200
  // wide and 100 high.
  writer.Poly(EMR_POLYGON16, {0, 0, 200, 0, 100, 100}, true);
  return writer.Finish(0, 0, 200, 100, 254, 4);
}

TEST_F(GlobalClipboard, ArtFromOtherProgramsIsPlacedAndReplacesTheKeptBundles) {
  TGlobalClipboard clipboard(&system);
  clipboard.CopyObject(CopyTwo());
  clipboard.PageScale = [] { return 2.0f; };

  // Another program copies plain text: nothing to paste, although the
  // clipboard is not empty.
  system.Content = {{"text/plain", {'h', 'i'}}};
  // CanPaste may answer true where Paste then gives null, as it does here, so callers have to cope
  // with a null bundle.
  EXPECT_TRUE(clipboard.CanPaste());
  EXPECT_EQ(clipboard.Paste(), nullptr);

  // A metafile beside styled text wins, and is placed with the mouse.
  system.Content = {{"text/html", {'<', 'b', '>', 'x'}}, {"image/x-emf", TriangleMetafile()}};
  TRef<TClipboardObject> art = clipboard.Paste();
  ASSERT_TRUE(art);
  EXPECT_TRUE(art->Place);
  ASSERT_EQ(art->GetObjectCount(), 1);
  const TRect2D r = dynamic_cast<TznCurveObj*>(art->GetObject(0))->GetLocalBounds();
  // Traced: 200 x 0.1 mm = 20 mm, times the page scale of 2 = 40 mm.
  EXPECT_NEAR(r.Right - r.Left, 40, 0.01) << "200 pixels of 0.1 mm, at twice the scale";
  // The one bundle counted is that of CopyTwo. Foreign content hides it while it is on the system
  // clipboard, and it is offered again once that is empty.
  EXPECT_EQ(clipboard.Bundles().size(), 1u) << "foreign art is not kept";

  // A damaged metafile gives nothing; an empty clipboard the kept bundle.
  system.Content = {{"image/x-emf", {1, 2, 3}}};
  EXPECT_EQ(clipboard.Paste(), nullptr);
  system.Content.clear();
  EXPECT_EQ(clipboard.Paste(), clipboard.Bundles().front());
}

TEST_F(GlobalClipboard, KeepsCopiedTextUntilAnotherProgramCopies) {
  // This local clipboard hides the fixture's member of the same name, so the test starts from its
  // own empty content.
  TFakeSystemClipboard system;
  TGlobalClipboard clipboard(&system);
  EXPECT_FALSE(clipboard.CanPasteText());
  auto text = MakeRef<TClipboardText>(u"OPEN", nullptr, nullptr, 7);
  clipboard.CopyText(text);
  EXPECT_TRUE(clipboard.CanPasteText());
  EXPECT_EQ(clipboard.GetOwnText(), text);
  EXPECT_EQ(clipboard.GetPlainText(), u"OPEN");

  // Another program's text: plain text only, the kept text is not its.
  system.Content = {{"text/plain", {'h', 'i'}}};
  // The kept text is withheld once the system content is no longer what CopyText put there;
  // otherwise a paste would bring back the older text with its formatting.
  EXPECT_EQ(clipboard.GetOwnText(), nullptr);
  EXPECT_EQ(clipboard.GetPlainText(), u"hi");
  EXPECT_TRUE(clipboard.CanPasteText());
}

TEST(QtSystemClipboard, CarriesBytesUnderTheMimeType) {
  std::unique_ptr<ISystemClipboard> clipboard = MakeQtSystemClipboard();
  // Zero bytes and 255 would be lost or altered if the data passed through a text conversion or
  // stopped at a terminator.
  const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, 7};
  clipboard->SetData(kBundleMimeType, bytes);
  ASSERT_TRUE(clipboard->HasData(kBundleMimeType));
  EXPECT_EQ(clipboard->GetData(kBundleMimeType), bytes);
  EXPECT_FALSE(clipboard->HasData("application/x-other"));
  EXPECT_EQ(clipboard->GetData("application/x-other"), std::nullopt);
  // Both forms are set in one call because a second call would replace the first. The own-text
  // form has no bytes, yet its type must still be reported as present, and the bundle set before
  // must be gone.
  clipboard->SetForms({{kOwnTextMimeType, {}}, {kPlainTextMimeType, {'a', 'b'}}});
  EXPECT_TRUE(clipboard->HasData(kOwnTextMimeType));
  EXPECT_EQ(clipboard->GetData(kPlainTextMimeType), (std::vector<uint8_t>{'a', 'b'}));
  EXPECT_FALSE(clipboard->HasData(kBundleMimeType));
}

}  // namespace
}  // namespace zn::test
