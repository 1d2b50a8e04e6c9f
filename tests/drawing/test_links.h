#pragma once
// Link classes for the link tree tests: one that counts its status hooks and
// reports its destruction, and one with a settable object kind.
#include "drawing/zn_link.h"

namespace zn::testing_links {

class THookLink : public TZnLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  void DoStatusSet(TznStatusFlags) override { ++StatusSetCalls; }
  void DoStatusCleared(TznStatusFlags) override { ++StatusClearedCalls; }
  void DoChildStatusSet(TznStatusFlags) override { ++ChildStatusSetCalls; }
  void ResetHookCounts() { StatusSetCalls = StatusClearedCalls = ChildStatusSetCalls = 0; }

  int StatusSetCalls = 0;
  int StatusClearedCalls = 0;
  int ChildStatusSetCalls = 0;
  bool* Destroyed = nullptr;

 protected:
  ~THookLink() override {
    if (Destroyed) *Destroyed = true;
  }
};

inline const TLinkClass THookLink::LinkClass{"THookLink", &TZnLink::LinkClass, NewLinkOf<THookLink>};

class TKindLink : public TZnLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  int32_t GetObjKind() const override { return Kind; }

  int32_t Kind = 0;
};

inline const TLinkClass TKindLink::LinkClass{"TKindLink", &TZnLink::LinkClass, NewLinkOf<TKindLink>};

// root -> parent -> {child, sibling}, all hook links, owned by the fixture.
struct TLinkTree {
  TLinkTree() {
    root->AddChild(parent, -1, true);
    parent->AddChild(child, -1, true);
    parent->AddChild(sibling, -1, true);
  }
  ~TLinkTree() { root->ClearChildren(); }

  TRef<THookLink> root = MakeRef<THookLink>();
  THookLink* parent = new THookLink;
  THookLink* child = new THookLink;
  THookLink* sibling = new THookLink;
};

}  // namespace zn::testing_links
