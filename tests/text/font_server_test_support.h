#pragma once
// A font server over fake fonts: families of a given name and kind, listed
// by a fake host, so that the catalogue rules can be tested apart from the
// fonts installed on the machine.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/font_server.h"
#include "text/local_font_server.h"
#include "text/text_state.h"

namespace zn::test {

class TFakeFont : public TZNFontObj {
 public:
  TFakeFont(std::string name, uint8_t kind) : name_(std::move(name)), kind_(kind) {}
  std::string GetFaceName() const override { return name_; }
  uint8_t GetFamilyKind() const override { return kind_; }

 private:
  std::string name_;
  uint8_t kind_;
};

// The fake host: its families as "name" or "name|kind" (kind as a digit).
inline std::vector<std::string>& FakeFamilies() {
  static std::vector<std::string> families;
  return families;
}

inline std::pair<std::string, uint8_t> SplitFamily(const std::string& entry) {
  const auto bar = entry.find('|');
  if (bar == std::string::npos) return {entry, kFamilySwiss};
  return {entry.substr(0, bar), static_cast<uint8_t>(entry[bar + 1] - '0')};
}

inline std::vector<std::string> ListFakeFamilies() {
  std::vector<std::string> names;
  for (const auto& entry : FakeFamilies()) names.push_back(SplitFamily(entry).first);
  return names;
}

inline TRef<TZNFontObj> MakeFakeFont(const std::string& name) {
  for (const auto& entry : FakeFamilies())
    if (SplitFamily(entry).first == name) return MakeRef<TFakeFont>(name, SplitFamily(entry).second);
  return nullptr;
}

inline std::vector<std::string> FakeAliases(const std::string& family) {
  if (family == "Arial") return {"Liberation Sans"};
  return {};
}

// A server over FakeFamilies, loaded.
inline TRef<TFontObjServer> MakeFakeServer(std::vector<std::string> families) {
  FakeFamilies() = std::move(families);
  auto server = MakeRef<TFontObjServer>();
  server->FamilyLister = ListFakeFamilies;
  server->FontMaker = MakeFakeFont;
  server->AliasLister = FakeAliases;
  server->LoadFonts();
  return server;
}

// A local server of a test. While attached, the global server and its local
// server hold each other; the holder detaches when the test ends, as closing
// a document does, so that both are released.
class TTestLocalServer {
 public:
  explicit TTestLocalServer(TRef<TLocalFontServer> local) : local_(std::move(local)) {}
  TTestLocalServer(const TTestLocalServer&) = delete;
  TTestLocalServer& operator=(const TTestLocalServer&) = delete;
  ~TTestLocalServer() { local_->Detach(); }

  TLocalFontServer* operator->() const { return local_.get(); }
  TLocalFontServer& operator*() const { return *local_; }

 private:
  TRef<TLocalFontServer> local_;
};

inline TTestLocalServer LocalOf(TFontObjServer& server) {
  return TTestLocalServer(TRef<TLocalFontServer>(static_cast<TLocalFontServer*>(server.CreateLocalServer().get())));
}

// Tests of the font server run with a text state of their own.
class TFontServerFixture : public ::testing::Test {
 protected:
  TFontServerFixture() { CreateTextState(nullptr); }
  ~TFontServerFixture() override { FreeTextState(); }
};

}  // namespace zn::test
