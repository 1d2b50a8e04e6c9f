// ctest-label: effects
// The document container read from its trailer: directory, block table,
// object list, rebuilt object tree (every object kind the program stores,
// each loaded from its blocks and asked its boxes as a view does), embedded
// resources (colours, gradients, texture table and embedded textures, font
// table), job information, statistics and the stored thumbnail. Every
// served block lies inside the file and reads no further than its own end;
// resource counts stay inside their limits; the tree comes apart without
// leaks. Then the same bytes are opened as the program opens a document and
// shown, so that effects, warps, clones and dimensions are built from what
// was read; what opens saves, and what was saved opens again.
#include <memory>
#include <vector>

#include "document/curve_object/zn_curve_obj.h"
#include "document/file/data_block_server.h"
#include "document/file/doc_file_reader.h"
#include "document/file/doc_saver.h"
#include "document/group/zn_group_obj.h"
#include "document/pages/page_obj.h"
#include "document/persist/link_factory.h"
#include "document/persist/persist_fakes.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "document/zn_document.h"
#include "drawing/link_numbers.h"
#include "drawing/shapes/shape_interfaces.h"
#include "effects/clone/clone_obj.h"
#include "effects/dimension/dim_obj.h"
#include "effects/logo3d/logo_shape.h"
#include "effects/objects/effect_obj.h"
#include "effects/warp/warp_group.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/text/work_space.h"
#include "images/zn_image_shape.h"
#include "resources/colour/uni_color_server.h"
#include "resources/gradient/gradient_server.h"
#include "resources/texture/texture_server.h"
#include "fuzz/fuzz_check.h"
#include "text/object/text_box.h"

namespace {

using namespace zn;

// The boxes a view asks of every loaded object when the document opens.
void AskBounds(TZnLink* link) {
  if (const TRef<ISizeable> sizeable = Supports<ISizeable>(link)) {
    sizeable->GetLocalBounds();
    sizeable->GetBounds(nullptr);
  }
  if (const TRef<IDrawBounds> drawn = Supports<IDrawBounds>(link)) drawn->GetDrawBounds(nullptr, 1);
  for (int32_t i = 0; i < link->GetChildCount(); ++i) AskBounds(link->GetChildObj(i));
}

void ReadTree(TznDocFileReader& reader, TznDataBlockServer& server) {
  if (!reader.ReadObjList()) return;
  std::unique_ptr<TReleaseList<TZnLink>> links = reader.BuildLinks(&server);
  // An object list of count 0 reads and gives no tree.
  ZN_FUZZ_CHECK((links != nullptr) == !reader.Records().Empty());
  if (!links) return;
  for (TZnLink* link : *links) AskBounds(link);
  for (TZnLink* link : *links) link->ClearChildren();
}

// Every object kind the program stores, and the stored test link.
void RegisterStoredKinds() {
  RegisterPageLinkClass();
  RegisterGroupLinkClass();
  RegisterCurveLinkClass();
  RegisterSimpleShapeLinkClass();
  RegisterTextBoxLinkClass();
  RegisterImageLinkClass();
  RegisterWarpGroupLinkClass();
  RegisterEffectLinkClasses();
  RegisterDimensionLinkClass();
  RegisterCloneLinkClass();
  RegisterLogoShapeLinkClass();
  RegisterLinkClass<test::TStoredLink>(test::kTestTypeCode);
}

// The bytes of Doc saved as a document file; empty when the save fails.
std::vector<uint8_t> Saved(TZnDocument& doc) {
  const std::unique_ptr<TDataStream> saved = fuzz::NewWriter();
  if (!TznDocSaver::SaveDocumentStream(&doc, saved.get())) return {};
  return fuzz::WrittenBytes(*saved);
}

// The bytes opened as a document file from a folder without textures, then
// shown: every object is added to the view, which builds effects, warps and
// clones, and asked its boxes. Saved again (which draws the current page's
// thumbnail), the document opens again.
void OpenShowAndSave(TDataStream& stream) {
  TGlobalServerRegistry& registry = CreateGlobalServerRegistry();
  registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalUniColorServer>()));
  registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalTexture32Server>()));
  registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalGradientServer>()));
  stream.SetPosition(0);
  if (const TRef<TZnDocument> doc = TznDocSaver::LoadDocumentStream(&stream)) {
    doc->ModifyChildrenStatus({lsAdded}, true, true, true);
    doc->UpdateState(kUpdateRebuild);
    AskBounds(doc.get());
    const std::vector<uint8_t> bytes = Saved(*doc);
    doc->Shutdown();
    if (!bytes.empty()) {
      TDataStream again = fuzz::DataStreamOf(bytes.data(), bytes.size());
      const TRef<TZnDocument> reopened = TznDocSaver::LoadDocumentStream(&again);
      ZN_FUZZ_CHECK(reopened != nullptr);
      reopened->Shutdown();
    }
  }
  FreeGlobalServerRegistry();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDataStream stream = fuzz::DataStreamOf(data, size);
  auto reader = MakeRef<TznDocFileReader>();
  if (!reader->OpenDocumentStream(&stream)) return 0;
  ZN_FUZZ_CHECK(reader->Trailer().DirectoryOffset + 399 <= static_cast<int64_t>(size));

  auto server = MakeRef<TznDataBlockServer>();
  server->SetSourceStream(&stream);
  if (reader->SeekSection(kDirDataRef)) {
    const TDataBlockInfo& dataRef = reader->Directory()[kDirDataRef];
    server->LoadBlockTable(dataRef.Start, dataRef.Length);
  }
  for (const auto& [id, rec] : server->Blocks()) {
    TDataStream* block = server->GetBlockStream(id);
    if (!block) continue;
    ZN_FUZZ_CHECK(rec.Offset >= 0 && rec.Offset + block->GetSize() <= static_cast<int64_t>(size));
    uint8_t byte;
    block->SetPosition(block->GetSize());
    ZN_FUZZ_CHECK(!block->ReadBuffer(&byte, 1));
    server->ReleaseBlockStream(block);
  }

  // Every object kind loads from its blocks as in a real document.
  CreatePersistantLinkFactory();
  RegisterStoredKinds();
  ResetLinkNumbers();
  try {
    ReadTree(*reader, *server);
  } catch (const std::exception&) {
    // A count or integer cut short ends the load, as it does for a user.
  }
  ResetLinkNumbers();

  // No texture folders and no font service: nothing outside the bytes is
  // opened, and the font table is read but resolves to nothing.
  if (TRef<TDocResourceList> resources = reader->ReadResources(server.get())) {
    ZN_FUZZ_CHECK(resources->Colors.Count() <= kMaxResourceItems);
    ZN_FUZZ_CHECK(resources->Gradients.Count() <= kMaxResourceItems);
    ZN_FUZZ_CHECK(resources->Textures.Count() <= kMaxResourceItems);
    ZN_FUZZ_CHECK(resources->Fonts.Empty());
  }
  ZN_FUZZ_CHECK(reader->FontRecords().size() <= static_cast<size_t>(kMaxFontRecords));
  reader->ReadDocInfo();
  TDocStatRec stat;
  reader->ReadDocStat(stat);
  reader->Close();
  // The file viewer's preview of the same bytes.
  TznDocSaver::ReadThumbnail(&stream);

  OpenShowAndSave(stream);
  FreePersistantLinkFactory();
  ResetLinkNumbers();
  return 0;
}
