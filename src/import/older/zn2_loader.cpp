#include "import/older/zn2_loader.h"

#include "document/group/zn_group_obj.h"
#include "document/pages/page_obj.h"
#include "import/older/v2_doc_loader.h"

namespace zn {
namespace {

// Whether Link is Outer or lies inside it, below Page.
bool Encloses(const TZnLink* outer, const TZnLink* link, const TZnLink* page) {
  for (; link && link != page; link = link->GetParentLink())
    if (link == outer) return true;
  return false;
}

}  // namespace

bool TZn2Loader::LoadFile(const std::string& fileName) {
  Document = nullptr;
  error_.clear();
  TV2DocLoader reader;
  if (!reader.OpenV2File(fileName)) {
    error_ = reader.ErrorText();
    return false;
  }
  const std::unique_ptr<TV2Document> source = reader.TakeDocument();
  if (!Convert(*source)) return false;
  error_ = reader.ErrorText();  // a damaged file opened in part says so
  return true;
}

bool TZn2Loader::Convert(const TV2Document& source) {
  Document = nullptr;
  if (source.Kind < kV2KindDocument || source.Kind > kV2KindObjects) return false;
  auto doc = MakeRef<TZnDocument>();
  fonts_ = RegisterV2Fonts(source.Fonts, *doc);
  for (const TV2PageObjData& page : source.Pages) {
    TznPageObj* target = doc->AddPage({Scale * page.Width, Scale * page.Height});
    if (!target) return false;
    ConvertPage(page, *target);
  }
  doc->UpdateState(kUpdateAfterChange);
  Document = std::move(doc);
  return true;
}

TZnGroupObj* TZn2Loader::GroupOf(int16_t number) {
  TRef<TZnGroupObj>& group = groupTable_[number];
  if (!group) group = MakeRef<TZnGroupObj>();
  return group.get();
}

void TZn2Loader::ConvertPage(const TV2PageObjData& source, TznPageObj& page) {
  for (const std::unique_ptr<Tv2ThingData>& thing : source.Things) {
    TRef<TZnLink> obj = ConvertThing(*thing);
    if (!obj) continue;
    if (thing->GroupNo <= 0) {
      page.AddChild(obj.Detach(), -1, false);
      continue;
    }
    // The chain from the thing's own group inwards along its group list;
    // a group already placed keeps its place.
    TZnGroupObj* first = GroupOf(thing->GroupNo);
    TZnGroupObj* last = first;
    for (const int16_t number : thing->Groups) {
      if (number == 0) continue;
      TZnGroupObj* next = GroupOf(number);
      // A number met again up the chain would put a group into itself.
      if (!next->GetParentLink() && !Encloses(next, last, &page)) last->AddChild(AddRef(next), -1, false);
      last = next;
    }
    last->AddChild(obj.Detach(), -1, false);
    TZnLink* top = first;
    while (top->GetParentLink() && top->GetParentLink() != &page) top = top->GetParentLink();
    if (!top->GetParentLink()) page.AddChild(AddRef(top), -1, false);
  }
  // Group numbers join the things of one page only.
  groupTable_.clear();
}

TRef<TZnDocument> LoadOlderVersionFile(const std::string& fileName, std::string* error) {
  TZn2Loader loader;
  const bool loaded = loader.LoadFile(fileName);
  if (error) *error = loader.ErrorText();
  return loaded ? loader.Document : nullptr;
}

}  // namespace zn
