#pragma once
// A storable link that uses resources: stream kind 1 holds a fill
// reference, kind 3 a font id (each written even when 0). It records both
// for a save and takes the references a merge gives them.
#include "document/doc_resource_list.h"
#include "document/persist/persist_fakes.h"
#include "document/resource_user.h"

namespace zn::test {

inline constexpr int32_t kResourceTypeCode = 901;
// A font id that names no font (and loads, unlike -1).
inline constexpr int32_t kNoFont = -2;

class TResourceLink : public TStoredLink, public IResourceUser {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  TResourceLink() { DataRec.TypeCode = kResourceTypeCode; }
  TResourceLink(int32_t fillRef, int32_t fontID) : TResourceLink() {
    Values[0] = fillRef;
    Values[2] = fontID;
  }

  int32_t FillRef() const { return Values[0]; }
  int32_t FontID() const { return Values[2]; }

  bool SaveStream(TDataStream& stream, int32_t kind) override { return stream.WriteInteger(Values[kind - 1]); }
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
    return LoadLinkByProtocol<TResourceLink>(rec, server, kResourceTypeCode, StreamKinds({1, 3}));
  }
  void Assign(const TZnLink& source) override {
    TZnLink::Assign(source);
    if (const auto* other = dynamic_cast<const TResourceLink*>(&source)) {
      std::copy(std::begin(other->Values), std::end(other->Values), std::begin(Values));
      DataRec = other->DataRec;
    }
  }

  void CollectResources(TDocResourceList& list) override {
    list.AddFillRef(FillRef());
    list.AddFont(FontID());
  }
  void PrepareResources() override { ++Prepared; }
  void TranslateResources(const TDocResourceList& list) override {
    Values[0] = list.TranslateFillRef(Values[0]);
    Values[2] = list.TranslateFontId(Values[2]);
  }

  int32_t Prepared = 0;
};

inline const TLinkClass TResourceLink::LinkClass{"TResourceLink", &TStoredLink::LinkClass,
                                                NewLinkOf<TResourceLink>};

}  // namespace zn::test
