// The program's own documents and object files through the import filter
// registry: which files the filter takes, its dialog lines, opening
// documents, placing object files (only into an open document), damaged
// files, and the preview made of the stored thumbnail.
#include "app/doc_files/own_document_filter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/doc_files/doc_file_texts.h"
#include "app/doc_files/doc_files_fixture.h"
#include "import/filters/import_filter_reg.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

class OwnDocumentFilter : public DocFilesFixture {
 protected:
  void SetUp() override {
    DocFilesFixture::SetUp();
    // Notes each placement as the given name and the number of objects, for example
    // "Logo.zLogo:1".
    services.PlaceObjects = [this](TClipboardObject& objects, const std::string& name) {
      placed.push_back(name + ":" + std::to_string(objects.GetObjectCount()));
    };
    // The base has already built its commands from services that had no PlaceObjects, so they are
    // built again here. The filter refers to the commands and therefore has to be made after this
    // replacement.
    commands = std::make_unique<TDocFileCommands>(services);
    filter = MakeRef<TImportFilter_ZDoc>(*commands);
  }
  // The filter is let go while the commands it was made with still exist.
  void TearDown() override {
    filter.Reset();
    DocFilesFixture::TearDown();
  }
  // The sample document saved under Name, its first page's group saved as
  // the object file LogoName; the document stays open.
  TZnDocument* SaveSample(const std::string& name, const std::string& logoName) {
    TZnDocument* doc = OpenSample();
    EXPECT_TRUE(SaveAs(doc, name));
    // Only the group itself is selected, so the object file holds one object however many leaves
    // the group has.
    doc->Selection->Add(TznDocSaver::ListPages(*doc)[0]->GetChildObj(0));
    EXPECT_TRUE(commands->SaveSelectionAsObjects(logoName));
    return doc;
  }
  // Binary mode keeps the bytes as stored, with no line end translation, which the thumbnail test
  // needs to search and patch them.
  static std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
  // file is complete when the method returns.
  static void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  TRef<TImportFilter_ZDoc> filter;
  std::vector<std::string> placed;
};

// Each created file holds just "x", so acceptance rests on the extension and on the file being
// there, not on its content. Damaged content is found only when the file is opened.
TEST_F(OwnDocumentFilter, AcceptsExistingOwnFilesInAnyLetterCase) {
  const struct {
    const char* Name;
    bool Create;
    bool Accepted;
  } cases[] = {
      {"a.zDoc", true, true},   {"b.ZDOC", true, true},   {"c.zdoc", true, true}, {"d.zPage", true, true},
      {"e.ZLOGO", true, true},  {"f.zno3", true, true},   {"g.zClip", true, false},
      {"h.txt", true, false},   {"missing.zDoc", false, false}, {"noext", true, false},
  };
  for (const auto& c : cases) {
    const std::string name = folder / ("docs/" + std::string(c.Name));
    if (c.Create) WriteTextFile(name, "x");
    EXPECT_EQ(filter->AcceptsFile(name), c.Accepted) << c.Name;
  }
  EXPECT_FALSE(filter->IsForeignFormat());
}

TEST_F(OwnDocumentFilter, OffersTheDocumentAndObjectLinesAndTheirGroup) {
  EXPECT_EQ(*filter->GetFilterLines(), (std::vector<std::string>{"Zantrel Document (*.zDoc)|*.zDoc",
                                                                 "Zantrel Objects (*.zLogo)|*.zLogo;*.zno3"}));
  ASSERT_TRUE(filter->HasGroupFilter());
  EXPECT_EQ(filter->GetGroupFilter(), "Zantrel files|*.zDoc;*.zLogo;*.zno3");

  // In the registry it is found under its id and listed among the own
  // formats, also when foreign formats are left out.
  TImportFilterReg registry(nullptr, {});
  // Registering comes after the registry is built without filters, so what it finds and lists
  // below can only be this one.
  RegisterOwnDocumentFilter(registry, *commands);
  EXPECT_EQ(registry.FindFilter(kOwnDocumentsFilterID)->GetID(), kOwnDocumentsFilterID);
  EXPECT_NE(registry.GetFilterString(false).find("Zantrel files|*.zDoc;*.zLogo;*.zno3"), std::string::npos);
}

TEST_F(OwnDocumentFilter, DocumentsOpenAndObjectFilesArePlacedInTheOpenDocument) {
  const std::string page = folder / "docs/Sign.zPage";
  const std::string logo = folder / "docs/Logo.zLogo";
  TZnDocument* doc = SaveSample(folder / "docs/Sign.zDoc", logo);
  // The copy shows that a .zPage file opens as a whole document, with both of its pages, and under
  // its own name and not that of the original.
  fs::copy_file(folder / "docs/Sign.zDoc", page);

  // The sample is still open here, which is what lets the objects be placed.
  filter->ImportFile(logo);
  EXPECT_EQ(placed, (std::vector<std::string>{"Logo.zLogo:1"})) << "named after the file, extension kept";

  // Closing the windows removes the document from the state as well. The same import then has no
  // target.
  state->CloseDocWindows(doc->GetID(), true, true);
  ASSERT_EQ(state->GetDocumentCount(), 0);
  filter->ImportFile(logo);
  EXPECT_EQ(placed.size(), 1u) << "no document to place the objects in";
  // Without a document the import is dropped silently, it is not reported as a failure.
  EXPECT_TRUE(dialogs.Messages.empty());

  filter->ImportFile(page);
  ASSERT_EQ(state->GetDocumentCount(), 1);
  const TZnDocument* opened = state->GetActiveDocument();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->FileName, page);
  EXPECT_EQ(opened->PageList->GetPageCount(), 2);
  EXPECT_EQ(TznDocSaver::ListPages(*opened)[0]->GetChildObj(0)->GetChildCount(), 2) << "the group and its leaves";
}

TEST_F(OwnDocumentFilter, DamagedFilesAreReportedAndChangeNothing) {
  // An open document is needed for the object file to get as far as being read. Otherwise the
  // import would end before the damage is noticed.
  OpenSample();
  const std::string badLogo = folder / "docs/bad.zno3";
  const std::string badDoc = folder / "docs/bad.zDoc";
  WriteTextFile(badLogo, "not an object file");
  WriteTextFile(badDoc, "not a document");

  filter->ImportFile(badLogo);
  EXPECT_TRUE(placed.empty());
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  // The message has to name the file, so that the user can tell which one failed.
  EXPECT_NE(dialogs.Messages[0].find(badLogo), std::string::npos);

  filter->ImportFile(badDoc);
  // The one document is the sample opened at the start, so the failed open left no empty document
  // behind.
  EXPECT_EQ(state->GetDocumentCount(), 1);
  EXPECT_EQ(dialogs.Messages.size(), 2u);

  std::unique_ptr<TBitmap32> thumbnail;
  std::vector<std::string> lines;
  // ReadPreview says false and leaves both results empty, and unlike ImportFile it shows no
  // message, as the count above stays at two for the whole test.
  EXPECT_FALSE(filter->ReadPreview(badDoc, thumbnail, lines));
  EXPECT_FALSE(thumbnail);
  EXPECT_TRUE(lines.empty());
}

TEST_F(OwnDocumentFilter, PreviewCentresTheStoredThumbnailInAFrame) {
  const std::string name = folder / "docs/Sign.zDoc";
  SaveSample(name, folder / "docs/Logo.zLogo");
  std::vector<std::string> info;
  // The bitmap asked for is 200 by 180 pixels, and the callback receives three texts: the name
  // without its folder, the extension in lower case, and a third that is empty for this file.
  TPreviewRequest request{name, 200, 180, [&](const std::string& a, const std::string& b, const std::string& c) {
                            info = {a, b, c};
                          }, {}};
  std::unique_ptr<TBitmap32> preview = filter->MakePreview(request);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->Width(), 200);
  EXPECT_EQ(preview->Height(), 180);
  EXPECT_EQ(info, (std::vector<std::string>{"Sign.zDoc", ".zdoc", ""}));

  std::unique_ptr<TBitmap32> thumbnail;
  std::vector<std::string> lines;
  ASSERT_TRUE(filter->ReadPreview(name, thumbnail, lines));
  // The margins are halved with whole numbers, so an odd remainder goes to the right and bottom. A
  // thumbnail 101 pixels wide would start at (200 - 101) / 2 = 49, leaving 50 on the other side.
  const int32_t left = (200 - thumbnail->Width()) / 2;
  const int32_t top = (180 - thumbnail->Height()) / 2;
  EXPECT_EQ(preview->Pixel(0, 0), 0xFFFFFFFFu) << "white around the thumbnail";
  // The frame is one pixel outside the thumbnail and covers none of it: its corners are at left -
  // 1 and left + width, with the same rule for the height.
  EXPECT_EQ(preview->Pixel(left - 1, top - 1), 0xFF000000u) << "the frame's corner";
  EXPECT_EQ(preview->Pixel(left + thumbnail->Width(), top + thumbnail->Height()), 0xFF000000u);
  // A point inside the thumbnail must come through unscaled and moved by exactly left and top.
  EXPECT_EQ(preview->Pixel(left + 3, top + 3), thumbnail->Pixel(3, 3));

  // A file whose thumbnail does not decode (its JPEG start wiped) has none.
  std::string bytes = ReadBytes(name);
  const size_t jpeg = bytes.find("\xFF\xD8\xFF");
  ASSERT_NE(jpeg, std::string::npos);
  // Three bytes are replaced by three, so the file keeps its length and everything after them
  // stays at its old position. Only the decoding of the thumbnail can fail.
  bytes.replace(jpeg, 3, 3, '\0');
  WriteBytes(name, bytes);
  // The request names the same file, which has just been rewritten, so this also shows that the
  // preview is read from disk again.
  EXPECT_EQ(filter->MakePreview(request), nullptr);
  EXPECT_EQ(filter->MakePreview({folder / "docs/none.zDoc", 200, 180, {}, {}}), nullptr);
}

}  // namespace
}  // namespace zn::test
