// The selection of a document as a clipboard object.
#include "document/file/selection_clipboard.h"

#include <gtest/gtest.h>

#include "document/file/doc_file_fixture.h"
#include "document/file/resource_link_fake.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/local_colour_server.h"

namespace zn::test {
namespace {

// Adds the fake link class to the registered ones after the base set-up, so that a clipboard
// object holding such a link can be read back from its type code.
class SelectionClipboard : public DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterLinkClass<TResourceLink>(kResourceTypeCode);
  }
};

TEST_F(SelectionClipboard, CopiesTheSelectedObjectsInStackingOrderWithTheirResources) {
  TZnDocument* doc = SampleDocument();
  EXPECT_EQ(SelectionToClipboardObject(doc), nullptr) << "nothing selected";
  EXPECT_EQ(SelectionToClipboardObject(nullptr), nullptr);

  TUniColorRec red;
  TStandardColorConverter::MakeRGBColor(red, 1, 0, 0);
  auto* colours = dynamic_cast<TLocalUniColorServer*>(doc->DocServer->FindLocalServer(kColorServerID));
  // The index from AddItem doubles as the fill reference: the painted link stores it, and the
  // colour read back must carry it as its ID.
  const int32_t colour = colours->GetActiveList()->AddItem(MakeRef<TuniColorObj>(red, u"Red"));
  TznPageObj* page = TznDocSaver::ListPages(*doc)[0];
  auto* group = static_cast<TStoredLink*>(page->GetChildObj(0));
  // kNoFont names no font, which leaves the colour as the one resource this link brings along.
  auto* painted = new TResourceLink(colour, kNoFont);
  page->AddChild(painted, -1, false);
  // Selected in another order, and a leaf together with its group.
  doc->Selection->Add(painted);
  doc->Selection->Add(group->GetChildObj(1));
  doc->Selection->Add(group);

  TRef<TClipboardObject> clip = SelectionToClipboardObject(doc);
  ASSERT_TRUE(clip);
  // Three objects are selected but two are copied, because the leaf is already covered by its
  // group. The group is page child 0, so it comes first although it was selected last.
  ASSERT_EQ(clip->GetObjectCount(), 2);
  auto* groupCopy = dynamic_cast<TStoredLink*>(clip->GetObject(0));
  ASSERT_TRUE(groupCopy);
  EXPECT_NE(groupCopy, group);
  EXPECT_EQ(groupCopy->GetChildCount(), 2) << "the leaf travels inside its group";
  auto* paintedCopy = dynamic_cast<TResourceLink*>(clip->GetObject(1));
  ASSERT_TRUE(paintedCopy);
  EXPECT_EQ(paintedCopy->FillRef(), colour);
  ASSERT_EQ(clip->GetResources()->Colors.Count(), 1);
  EXPECT_EQ(clip->GetResources()->Colors[0]->GetName(), "Red");
  EXPECT_EQ(page->GetChildCount(), 2) << "the document keeps its objects";

  // Written from the document and read back with its colour.
  auto memory = std::make_unique<TMemoryStream>();
  // Taken before the move: the stream owns the memory afterwards, and this reference stays valid
  // while the stream lives.
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  ASSERT_TRUE(TznDocSaver::SaveClipboardObject(doc, &stream));
  auto again = std::make_unique<TMemoryStream>();
  // Loading works on a copy of the bytes, so it can draw on nothing but what was saved.
  again->WriteBuffer(bytes.Bytes().data(), static_cast<int64_t>(bytes.Bytes().size()));
  TDataStream input(std::move(again));
  TRef<TClipboardObject> read = TznDocSaver::LoadClipboardObject(&input);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetObjectCount(), 2);
  ASSERT_EQ(read->GetResources()->Colors.Count(), 1);
  EXPECT_EQ(read->GetResources()->Colors[0]->GetID(), colour);
}

TEST_F(SelectionClipboard, ThumbnailFitsWhatTheObjectsDraw) {
  TZnDocument* doc = SampleDocument();
  TReleaseList<TZnLink> objects;
  objects.Add(new TStoredLink);
  EXPECT_EQ(RenderObjectsThumbnail(objects, kThumbnailSize, kThumbnailBackground), nullptr) << "draws nothing";
  // The page still belongs to the document, so the list gets an extra reference through AddRef;
  // the new link above is handed over as it is.
  objects.Add(AddRef<TZnLink>(TznDocSaver::ListPages(*doc)[0]));
  const std::unique_ptr<TBitmap32> thumbnail = RenderObjectsThumbnail(objects, kThumbnailSize, kThumbnailBackground);
  ASSERT_TRUE(thumbnail);
  // An A4 page upright: the height fills the square.
  EXPECT_EQ(thumbnail->Height(), kThumbnailSize);
  // A4 is 210 by 297 mm, so the width comes to about 0.71 of the height.
  EXPECT_LT(thumbnail->Width(), kThumbnailSize);
  // A size of 0 gives null although the list now has something to draw.
  EXPECT_EQ(RenderObjectsThumbnail(objects, 0, kThumbnailBackground), nullptr);
}

}  // namespace
}  // namespace zn::test
