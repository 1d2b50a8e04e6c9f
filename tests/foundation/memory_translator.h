#pragma once
// A text dictionary held in memory, installed for the lifetime of a test.
#include <map>
#include <string>

#include "foundation/text/translator_interface.h"

namespace zn::test {

class TMemoryTranslator final : public TInterfacedObj, public ITranslator {
 public:
  std::string Lookup(int32_t key, const std::string& fallback) override {
    const auto it = Texts.find(key);
    return it == Texts.end() ? fallback : it->second;
  }
  std::map<int32_t, std::string> Texts;
};

// Installs a fresh dictionary and removes it again.
class TTranslatorGuard {
 public:
  TTranslatorGuard() : dictionary_(MakeRef<TMemoryTranslator>()) { SetTranslator(dictionary_); }
  ~TTranslatorGuard() { SetTranslator(nullptr); }
  TTranslatorGuard(const TTranslatorGuard&) = delete;
  TTranslatorGuard& operator=(const TTranslatorGuard&) = delete;

  void AddKey(int32_t key, std::string text) { dictionary_->Texts[key] = std::move(text); }
  void Add(int32_t id, TTextCatagory category, int32_t element, std::string text) {
    AddKey(MakeTextKey(id, category, element), std::move(text));
  }

 private:
  TRef<TMemoryTranslator> dictionary_;
};

}  // namespace zn::test
