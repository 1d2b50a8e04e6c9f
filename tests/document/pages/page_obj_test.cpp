/*
 * Checks a page object through its property interface, its stored form, its preview cycle and its
 * drawing. Some tests use a page that belongs to no document, enough for size arithmetic, flags
 * and streams; others add pages to a document of the fixture, because paper size lookup, master
 * pages, display numbers and resources need the page list or the registered servers. Edits mostly
 * go in as data items through SetPropData, and the results are read from the slots of PageData or
 * from the published property list. Paper size entries count their users, so tests that make a
 * document current also depend on the registry that the fixture builds and frees around each test.
 */
#include "document/pages/page_obj.h"

#include <gtest/gtest.h>

#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_list.h"
#include "document/persist/persist_fakes.h"
#include "document/def_props.h"
#include "document/doc_resource_list.h"
#include "foundation/data/data_list.h"
#include "geometry/fill/fill_kinds.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"
#include "foundation/text/work_space.h"

namespace zn::test {
namespace {

using PageObj = DocModelFixture;

// The page belongs to no document, so nothing looks up a paper size for it or gives it a page
// number. The caller's reference is what keeps it alive.
TRef<TznPageObj> NewPage(float width = 210, float height = 297) {
  auto page = MakeRef<TznPageObj>();
  page->SetPageWidth(width);
  page->SetPageHeight(height);
  return page;
}

// Reads the published property rather than comparing width and height, so the tests see what a
// property panel would get. A missing entry, an item that cannot give a bool and a stored false
// all come back as false.
bool Landscape(TznPageObj& page) {
  TDataList list;
  page.GetPropList(list, 0);
  bool value = false;
  return list.Find(kPageLandscapeDataID) && list.Find(kPageLandscapeDataID)->GetBool(value) && value;
}

// The paper size id stays at -1 after AddPage and is found only when the document becomes current.
// 210 x 297 then matches the fixture's A4 line, and the one page using that entry brings its usage
// count to 1.
TEST_F(PageObj, NewPageFindsItsPaperSizeWhenItsDocumentBecomesCurrent) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  EXPECT_EQ(page->PageData->Size.GetInt(kPagePaperSizeSlot), -1);
  EXPECT_FALSE(Landscape(*page));
  MakeCurrent(doc);
  const int32_t id = page->PageData->Size.GetInt(kPagePaperSizeSlot);
  ASSERT_GE(id, 0);
  EXPECT_EQ(paperSizes->GetActiveName(id), "A4");
  EXPECT_EQ(page->PaperSizeName, "A4");
  EXPECT_EQ(paperSizes->GetActiveItem(id)->UsageCount, 1);
  // The hint has to follow the work space handed in, so the expected text is formatted with the
  // same inches object and not with the fixture's millimetres.
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  EXPECT_EQ(page->GetHint(inches), "Page 1\rA4 " + inches.FormatSize(210, 297, kFormatAddSuffix));

  // 123 x 45 matches neither A4 nor A3. The document is already current, so here it is the lsAdded
  // flag and the after-change pass that give the page an entry. The lsDeleting flag and the
  // before-change pass release it again: the count falls to 0, while the page keeps the id, which
  // the last line still uses for its lookup.
  TznPageObj* odd = doc->AddPage({123, 45});
  odd->ChangeStatus({lsAdded}, true, true);
  doc->UpdateState(kUpdateAfterChange);
  EXPECT_GE(odd->PageData->Size.GetInt(kPagePaperSizeSlot), 0) << "a new custom entry";
  odd->ChangeStatus({lsDeleting}, true, true);
  doc->UpdateState(kUpdateBeforeChange);
  EXPECT_EQ(paperSizes->GetActiveItem(odd->PageData->Size.GetInt(kPagePaperSizeSlot))->UsageCount, 0);
}

// Each case starts from a fresh page with a given size and paper id, applies one item and checks
// all three values. Turning the page swaps the sides and keeps the id: 210 x 297 with id 4 becomes
// 297 x 210, still id 4. Asking for the orientation it already has changes nothing. Typing a width
// or height drops the id to -1, since the page no longer has that paper's size. An id that the
// server does not know is stored, but the size stays.
TEST_F(PageObj, PropertyTable) {
  struct Case {
    const char* what;
    float width, height;
    int32_t paper;
    // Held by pointer so that bool, int and float items fit in one table. The table owns them, and
    // SetPropData gets only a plain pointer.
    std::unique_ptr<TData> item;
    float wantWidth, wantHeight;
    int32_t wantPaper;
  };
  Case cases[] = {
      {"landscape on a landscape page", 297, 210, 4, std::make_unique<TDataBool>(100462, true), 297, 210, 4},
      {"landscape on a portrait page", 210, 297, 4, std::make_unique<TDataBool>(100462, true), 297, 210, 4},
      {"portrait", 297, 210, 4, std::make_unique<TDataBool>(100462, false), 210, 297, 4},
      {"width makes a custom size", 210, 297, 4, std::make_unique<TDataFloat>(1092, 100), 100, 297, -1},
      {"height makes a custom size", 210, 297, 4, std::make_unique<TDataFloat>(1093, 50), 210, 50, -1},
      {"unknown paper size keeps the size", 210, 297, -1, std::make_unique<TDataInt>(1090, 55), 210, 297, 55},
  };
  for (Case& c : cases) {
    auto page = NewPage(c.width, c.height);
    page->PageData->Size.SetInt(kPagePaperSizeSlot, c.paper);
    EXPECT_TRUE(page->SetPropData(c.item.get())) << c.what;
    EXPECT_EQ(page->GetPageWidth(), c.wantWidth) << c.what;
    EXPECT_EQ(page->GetPageHeight(), c.wantHeight) << c.what;
    EXPECT_EQ(page->PageData->Size.GetInt(kPagePaperSizeSlot), c.wantPaper) << c.what;
  }
}

// The two sides arrive as separate edits, so the page passes through 297 x 297 on the way. Equal
// sides do not count as landscape; only the second edit, to 297 x 210, makes the width the larger
// one.
TEST_F(PageObj, SwappingWidthAndHeightMakesALandscapePage) {
  auto page = NewPage(210, 297);
  TDataFloat width(1092, 297), height(1093, 210);
  page->SetPropData(&width);
  EXPECT_FALSE(Landscape(*page)) << "square";
  page->SetPropData(&height);
  EXPECT_TRUE(Landscape(*page));
  TRect2D r;
  // Scales both axes by one half, so the bounds of the 297 x 210 page end at 148.5 and 105.
  const TRef<IMatrix> half = AffineToIMatrix({0, 0, 0.5f, 0, 0, 0.5f});
  ASSERT_TRUE(page->GetShapeBounds(false, r, half.get()));
  EXPECT_EQ(r.Right, 148.5f);
  EXPECT_EQ(r.Bottom, 105.0f);
}

// The counterpart of the unknown id in the table above: an id that the server knows replaces both
// sides, here 210 x 297 by 297 x 420. The id is looked up by size because its value depends on how
// the server numbers its entries.
TEST_F(PageObj, PaperSizeIdTakesItsSize) {
  TZnDocument* doc = NewDocument();
  MakeCurrent(doc);
  const int32_t a3 = paperSizes->IndexOfSize(297, 420);
  TznPageObj* page = doc->AddPage({210, 297});
  TDataInt item(1090, a3);
  ASSERT_TRUE(page->SetPropData(&item));
  EXPECT_EQ(page->GetPageWidth(), 297);
  EXPECT_EQ(page->GetPageHeight(), 420);
}

// The master index is stored from zero but published from one, so slot 0 reads back as 1. Writing
// 0 through the property also ends in slot 0 and does not go negative.
TEST_F(PageObj, MasterPageProperties) {
  auto page = NewPage();
  TDataBool show(100269, true);
  TDataInt index(100271, 0);
  ASSERT_TRUE(page->SetPropData(&show));
  ASSERT_TRUE(page->SetPropData(&index));
  EXPECT_EQ(page->PageData->Size.GetInt(kPageMasterIndexSlot), 0);
  int32_t shown = 0;
  ASSERT_TRUE(page->GetPropData(100271));
  page->GetPropData(100271)->GetInt(shown);
  EXPECT_EQ(shown, 1);

  // Being a master page and showing one exclude each other. Setting the master flag clears the
  // show flag and makes both master properties unavailable; setting the show flag afterwards takes
  // the master flag away again.
  TDataBool master(100272, true);
  ASSERT_TRUE(page->SetPropData(&master));
  EXPECT_FALSE(page->PageData->Size.GetBool(kPageShowMasterSlot));
  EXPECT_EQ(page->GetPropData(100269), nullptr) << "a master page shows no master";
  EXPECT_EQ(page->GetPropData(100271), nullptr);
  ASSERT_TRUE(page->SetPropData(&show));
  EXPECT_FALSE(page->PageData->IsMasterPage());
  // The return value tells whether the page knows the property id: its own ids and those of its
  // fill are accepted, a foreign one is refused.
  EXPECT_TRUE(page->ExecutePropAction(100462));
  EXPECT_TRUE(page->ExecutePropAction(10210)) << "a fill property";
  EXPECT_FALSE(page->ExecutePropAction(4711));
}

// The number in a display name is the position in the page list plus one, so the page at index 2
// is page 3. A master page gets another prefix, and a name, when there is one, follows in quotes.
TEST_F(PageObj, DisplayNamesAndMasterPages) {
  TZnDocument* doc = NewDocument();
  for (int i = 0; i < 3; ++i) doc->AddPage({210, 297});
  TznPageObj* third = doc->PageList->GetPage(2);
  TDataBool master(100272, true);
  TDataString name(1089, u"A");
  third->SetPropData(&master);
  third->SetPropData(&name);
  EXPECT_EQ(third->GetDisplayName(), "Master Page 3  \"A\"");
  EXPECT_EQ(doc->PageList->GetPage(0)->GetDisplayName(), "Page 1");

  TznPageObj* first = doc->PageList->GetPage(0);
  TDataBool show(100269, true);
  first->SetPropData(&show);
  struct Case {
    int32_t index;
    TznPageObj* want;
  };
  // The slot is written directly, so values outside the list reach GetMasterPage as they are.
  // Index 2 is the master page; index 0 is the asking page itself, which is no master; 3 is one
  // past the end and -1 lies before the start. The last three must give null.
  for (const Case& c : {Case{2, third}, Case{0, nullptr}, Case{3, nullptr}, Case{-1, nullptr}}) {
    first->PageData->Size.SetInt(kPageMasterIndexSlot, c.index);
    EXPECT_EQ(first->GetMasterPage(), c.want) << c.index;
  }
  // A valid index alone is not enough: with the show flag off, index 2 still gives no master page.
  TDataBool hide(100269, false);
  first->SetPropData(&hide);
  first->PageData->Size.SetInt(kPageMasterIndexSlot, 2);
  EXPECT_EQ(first->GetMasterPage(), nullptr);
}

// Whether a page may be dropped on another depends on the second argument, with 1 and 3 accepted
// and 2 refused. An empty list is refused even where a page would be accepted.
TEST_F(PageObj, DropsAndKinds) {
  auto page = NewPage();
  auto other = NewPage();
  auto object = MakeRef<TZnLink>();  // kind 0
  TInterfaceList pages, none;
  pages.emplace_back(static_cast<IznLinkObj*>(other.get()));
  EXPECT_TRUE(page->CanDrop(pages, 1, true));
  EXPECT_TRUE(page->CanDrop(pages, 3, true));
  EXPECT_FALSE(page->CanDrop(pages, 2, true));
  EXPECT_FALSE(page->CanDrop(none, 1, true));
  EXPECT_EQ(page->GetObjKind(), 3);
  EXPECT_EQ(page->GetLayerCaps(), 6);
}

// A page without objects has no valid content rectangle, yet it still has an area to draw. That
// area is the sheet widened on each side by the bleed of 3 and by 1 more: 0 - 3 - 1 = -4, 100 + 3
// + 1 = 104 and 50 + 3 + 1 = 54.
TEST_F(PageObj, EmptyPageBounds) {
  auto page = NewPage(100, 50);
  page->PageData->Size.SetFloat(kPageBleedSlot, 3);
  const TRect2D content = page->GetPageRect();
  EXPECT_FALSE(RectIsValid(content));
  const TRect2D drawn = page->GetDrawBounds(nullptr, 1);
  EXPECT_EQ(drawn.Left, -4);
  EXPECT_EQ(drawn.Top, -4);
  EXPECT_EQ(drawn.Right, 104);
  EXPECT_EQ(drawn.Bottom, 54);
}

// Saves the page state as block 1, the only one of the two numbers tried that SaveStream accepts,
// and loads it back through a hand-built record. Size and name survive. The paper id 4 does not:
// it comes back as -1, to be looked up again by size.
TEST_F(PageObj, StoredStateRoundTripsAndLoadsThroughTheFactory) {
  auto page = NewPage(300, 200);
  TDataString name(1089, u"Front");
  page->SetPropData(&name);
  page->PageData->Size.SetInt(kPagePaperSizeSlot, 4);
  auto blocks = MakeRef<TMemoryBlocks>();
  auto stream = blocks->NewBlock(1);
  ASSERT_TRUE(page->SaveStream(*stream, 1));
  EXPECT_FALSE(page->SaveStream(*stream, 2));
  TObjDataRec rec;
  rec.TypeCode = kTypeCodePage;
  rec.Id = 3;
  // The record carries the committed block's number, and through it the loader finds the state.
  // The copies made from this record below share that block until one of them replaces it.
  rec.Block(1) = blocks->CommitBlock(std::move(stream), true);

  const TRef<TZnLink> loaded = TznPageObj::LoadLinkObj(&rec, blocks.get());
  auto* copy = dynamic_cast<TznPageObj*>(loaded.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetPageWidth(), 300);
  EXPECT_EQ(copy->PageData->Name.GetText(), u"Front");
  EXPECT_EQ(copy->PageData->Size.GetInt(kPagePaperSizeSlot), -1) << "found again when added";
  EXPECT_EQ(copy->DataRec, rec);
  // Each block served to the loader must also be given back. The same check at the end covers a
  // load that fails halfway.
  EXPECT_EQ(blocks->Served, blocks->Released);

  // The block is still a good one, so the refusal comes from the type code alone.
  TObjDataRec group = rec;
  group.TypeCode = kTypeCodeGroup;
  EXPECT_EQ(TznPageObj::LoadLinkObj(&group, blocks.get()), nullptr);

  auto damaged = blocks->NewBlock(1);
  damaged->WriteAnsiString("<TPageData>");
  damaged->WriteInteger(10);  // a block header cut short
  TObjDataRec bad = rec;
  bad.Block(1) = blocks->CommitBlock(std::move(damaged), true);
  EXPECT_EQ(TznPageObj::LoadLinkObj(&bad, blocks.get()), nullptr);
  EXPECT_EQ(blocks->Served, blocks->Released);
}

// The text of the opening and closing tags is not compared on loading, so a changed letter in
// either does no harm. A block that ends early is refused.
TEST_F(PageObj, StateBlocksWithOtherTagsStillLoadAndDamagedOnesDoNot) {
  auto page = NewPage(111, 222);
  TDataStream good(std::make_unique<TMemoryStream>());
  ASSERT_GT(page->PageData->SaveCounted(good), 0);
  const std::vector<uint8_t> bytes = static_cast<TMemoryStream*>(good.Stream())->Bytes();

  std::vector<uint8_t> misspelt = bytes;
  misspelt[4] = 'X';                  // "<XPageData>"
  misspelt[misspelt.size() - 3] = 'q'; // "</TPageDaqa>"
  TDataStream in(std::make_unique<TMemoryStream>());
  in.WriteBuffer(misspelt.data(), misspelt.size());
  in.SetPosition(0);
  auto loaded = MakeRef<TPageData>();
  ASSERT_TRUE(loaded->LoadFromStream(in));
  EXPECT_EQ(loaded->GetHeight(), 222);

  // The cuts fall near the start, further in, halfway and just before the last byte. The saved
  // width was 111, so finding the default 210 after the failure proves that a failed load leaves
  // nothing half applied in the target.
  for (size_t cut : {size_t{2}, size_t{20}, bytes.size() / 2, bytes.size() - 1}) {
    TDataStream s(std::make_unique<TMemoryStream>());
    s.WriteBuffer(bytes.data(), cut);
    s.SetPosition(0);
    auto target = MakeRef<TPageData>();
    EXPECT_FALSE(target->LoadFromStream(s)) << cut;
    EXPECT_EQ(target->GetWidth(), 210) << cut;
  }
}

// During a preview the edit goes to a copy: PageData keeps 210 while GetPageData already answers
// 500. CommitPreview moves the copy into the stored data, and the change record has to be taken
// before that, while the preview is still open.
TEST_F(PageObj, PreviewEditsACopyAndReportsTheChange) {
  TZnDocument* doc = NewDocument();
  MakeCurrent(doc);
  TznPageObj* page = doc->AddPage({210, 297});
  page->BeginPreview();
  TDataFloat width(1092, 500);
  ASSERT_TRUE(page->SetPropData(&width));
  EXPECT_EQ(page->GetPageWidth(), 210) << "the stored data waits for the commit";
  EXPECT_EQ(page->GetPageData().GetWidth(), 500);
  // True reports an edit still in progress and sets lsChangingGeo; false reports its end and sets
  // lsChangedGeo.
  page->PreviewUpdated(true);
  EXPECT_TRUE(page->HasStatus(lsChangingGeo, false));
  page->PreviewUpdated(false);
  EXPECT_TRUE(page->HasStatus(lsChangedGeo, false));
  EXPECT_FALSE(page->GetRedrawAreas().empty());
  const TRef<TPreviewData> change = page->CreatePreviewData();
  ASSERT_TRUE(change);
  page->CommitPreview();
  page->EndPreview();
  EXPECT_EQ(page->GetPageWidth(), 500);
  EXPECT_EQ(page->DataRec.Block(1), 0);

  // A fresh preview has nothing to record, so CreatePreviewData gives null. Applying the earlier
  // record with false puts the old value into the copy, and the commit then brings the stored
  // width back from 500 to 210.
  page->BeginPreview();
  EXPECT_EQ(page->CreatePreviewData(), nullptr) << "no change yet";
  page->ApplyPreviewData(change.get(), false);
  page->CommitPreview();
  page->EndPreview();
  EXPECT_EQ(page->GetPageWidth(), 210) << "undone";
}

// A page of 200 x 100 in a box of 100 x 100 keeps its proportions, so the factor is 0.5 and the
// bitmap 100 x 50, not the full box. Opposite corners show the frame colour and the middle shows
// the fill. A page of zero width gives no bitmap.
TEST_F(PageObj, ThumbnailShowsTheBackgroundInsideItsFrame) {
  TznPageObj* page = NewDocument()->AddPage({200, 100});
  EXPECT_EQ(NewPage(0, 100)->RenderThumbnail(50, 50, 0xFFFFFFFF), nullptr);
  TDataInt fill(10210, 0x10FF0000);  // plain red
  ASSERT_TRUE(page->SetPropData(&fill));
  const auto thumbnail = page->RenderThumbnail(100, 100, 0xFFFFFFFF);
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->Width(), 100);
  EXPECT_EQ(thumbnail->Height(), 50);
  EXPECT_EQ(thumbnail->Pixel(0, 0), kThumbnailFrameColor);
  EXPECT_EQ(thumbnail->Pixel(99, 49), kThumbnailFrameColor);
  EXPECT_EQ(thumbnail->Pixel(50, 25), 0xFFFF0000u);

  TBitmap32 target(20, 10);
  target.Clear(0xFF00FF00);
  // At 0.05 the page covers 10 x 5 pixels of the 20 x 10 target. Pixel (5, 2) therefore lies on
  // the page and (5, 8) below it, where the green must remain.
  const TRef<IMatrix> m = AffineToIMatrix({0, 0, 0.05f, 0, 0, 0.05f});
  RenderLinkToBitmap(page, target, m.get(), false, false);
  EXPECT_EQ(target.Pixel(5, 2), 0xFF00FF00u) << "the page itself not drawn";
  RenderLinkToBitmap(page, target, m.get(), true, false);
  EXPECT_EQ(target.Pixel(5, 2), 0xFFFF0000u);
  EXPECT_EQ(target.Pixel(5, 8), 0xFF00FF00u) << "below the page";
}

// Answers one int and one bool setting and leaves each other value as it came in. A setting
// without an answer thus keeps what the caller put into the reference.
struct TNewPageSettings {
  void ReadInt(int32_t id, int32_t& value) {
    if (id == kNewPageCropMarksSetting) value = 2;
  }
  void ReadBool(int32_t id, bool& value) {
    if (id == kNewPageBorderSetting) value = false;
  }
  void ReadFloat(int32_t, float&) {}
};

// Without readers the defaults change nothing. With them, only the answered settings replace the
// page's values, so the bleed of 2.5 survives both calls.
TEST_F(PageObj, NewPageDefaultsComeFromTheSettings) {
  auto page = NewPage();
  page->PageData->Size.SetFloat(kPageBleedSlot, 2.5f);
  ApplyNewPageDefaults(*page);  // no settings installed: values stay
  EXPECT_EQ(page->PageData->Size.GetFloat(kPageBleedSlot), 2.5f);
  EXPECT_TRUE(page->PageData->Size.GetBool(kPageBorderSlot));

  TNewPageSettings settings;
  InstallDefPropReaders(TDefPropIntReader::Bind<&TNewPageSettings::ReadInt>(&settings),
                        TDefPropBoolReader::Bind<&TNewPageSettings::ReadBool>(&settings),
                        TDefPropFloatReader::Bind<&TNewPageSettings::ReadFloat>(&settings));
  ApplyNewPageDefaults(*page);
  // The readers are bound to the local settings object, so they must be removed before it goes out
  // of scope.
  RemoveDefPropReaders();
  EXPECT_FALSE(page->PageData->Size.GetBool(kPageBorderSlot));
  EXPECT_EQ(page->PageData->Size.GetInt(kPageCropMarksSlot), 2);
  EXPECT_EQ(page->PageData->Size.GetFloat(kPageBleedSlot), 2.5f) << "unset: the page's value";
}

// Selection decides only what is published: the fill appears in the property list of a selected
// page, while the width is listed without selection too. Setting a fill works on an unselected
// page as well.
TEST_F(PageObj, FillPropertiesOnlyWhileSelected) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  TDataList list;
  page->GetPropList(list, 0);
  EXPECT_EQ(list.Find(10210), nullptr);
  EXPECT_TRUE(list.Find(1092));
  TDataInt fill(10210, 0x10123456);
  EXPECT_TRUE(page->SetPropData(&fill)) << "a fill reference is taken either way";
  EXPECT_EQ(page->GetFillRef(false), 0x10123456);
  doc->Selection->Add(page);
  TDataList selected;
  page->GetPropList(selected, 0);
  EXPECT_TRUE(selected.Find(10210));
}

// A fill reference combines a kind with an index into the document's server. Collecting records
// the used texture in the list; after a merge has given that entry a new index, translating
// rewrites the page's reference, here from 0 to 7.
TEST_F(PageObj, BackgroundResourcesAreCollectedAndTranslated) {
  TZnDocument* doc = NewDocument();
  MakeCurrent(doc);
  TznPageObj* page = doc->AddPage({210, 297});
  page->SetFillRef(kTextureFillRef | 0, false);
  auto list = MakeRef<TDocResourceList>();
  list->AttachServers(doc->DocServer.get());
  page->CollectResources(*list);
  // Translation runs after the servers are detached, so it has to manage with what the list itself
  // recorded.
  list->DetachServers();
  ASSERT_EQ(list->Textures.Count(), 1);
  list->Textures[0]->ListIndex = kTextureFillRef | 7;  // what a merge records
  page->TranslateResources(*list);
  EXPECT_EQ(page->GetFillRef(false), kTextureFillRef | 7);
}

}  // namespace
}  // namespace zn::test
