#pragma once
// TznPagelist: the one child of a document under which its pages hang, in
// page order. A child that is not a page is never handed out as one.
#include <cstdint>
#include <string>

#include "drawing/shapes/zn_persistant.h"

namespace zn {

class TznPageObj;

inline constexpr int32_t kPageListObjKind = 2;

class TznPagelist : public TZnPersistant {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // Expanded.
  TznPagelist();

  std::string GetDisplayName() const override { return "Pages"; }
  int32_t GetIconIndex() const override;
  int32_t GetObjKind() const override { return kPageListObjKind; }

  int32_t GetPageCount() const { return GetChildCount(); }
  // The child at Index when it is a page; null otherwise. No count added.
  TznPageObj* GetPage(int32_t index) const;

 protected:
  ~TznPagelist() override = default;
};

}  // namespace zn
