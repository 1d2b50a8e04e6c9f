#pragma once
// TznDocInfo: a document's job information and protection: 30 wide texts
// (customer address and contact, job fields; texts 23 to 29 are only stored
// and copied) and the packed record of job settings and keys.
//
// Property ids: 1219, 1220 (job options), 1221, 1222 (job measures), 100255
// (a job option), and 100477 + n for text n, n = 0 to 22.
//
// Stored form (the body of the document file's DocInfo section):
//   AnsiString "<TznDocInfo>", int32 30, the 30 texts as wide strings,
//   int32 record size N, N record bytes, AnsiString "</TznDocInfo>".
// A reader takes the first 217 of the N bytes (zeros for a shorter record)
// and skips the rest; tag texts are not compared.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/info/doc_info_rec.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/data.h"

namespace zn {

class TDataList;

inline constexpr int32_t kDocInfoTextCount = 30;
// Texts 0 to 22 are published as properties.
inline constexpr int32_t kDocInfoPublishedTexts = 23;
// Texts 0 to 11 (with text 0 written twice) make a customer file.
inline constexpr int32_t kCustomerTextCount = 12;

enum : int32_t {
  kJobOption1219DataID = 1219,
  kJobOption1220DataID = 1220,
  kJobMeasure1221DataID = 1221,
  kJobMeasure1222DataID = 1222,
  kJobOption100255DataID = 100255,
  kFirstDocInfoTextDataID = 100477,
  kLastDocInfoTextDataID = kFirstDocInfoTextDataID + kDocInfoPublishedTexts - 1,  // 100499
};

// The tags under which the job sheet shows texts 0 to 22.
extern const std::array<const char*, kDocInfoPublishedTexts> kDocInfoTextTags;

class TznDocInfo final : public TznStateData {
 public:
  // The defaults (ResetDefaults).
  TznDocInfo();

  // The record zeroed and given its defaults: version 1, bytes 5, 6 and 8 at
  // 1, the two job measures from the settings 300004 and 300005 (10.0 when
  // unset); no keys, no restrictions. The texts stay.
  void ResetDefaults();
  // A new info with Source's record and texts (the dialog edits such a copy).
  static TRef<TznDocInfo> Clone(const TznDocInfo& source);

  TDocInfoRec& GetInfoRec() { return Rec; }
  const TDocInfoRec& GetInfoRec() const { return Rec; }
  // Empty for an index outside 0..29.
  std::u16string GetText(int32_t index) const;
  // An index outside 0..29 is ignored.
  void SetText(int32_t index, std::u16string text);
  void ClearTexts();

  static bool IsDocInfoProp(int32_t id);
  // Stores Data by its id (1219 sets 1220 too); False for other ids and for
  // a value of the wrong kind.
  bool ApplyProp(const TData* data);
  // A new string item for a text id, else null.
  std::unique_ptr<TData> GetTextData(int32_t id) const;
  // The string items 100477 to 100499 in id order.
  void PublishTexts(TDataList& list, bool onlyExisting) const;

  // Protection. A new password becomes a salted hash (doc_password.h); an
  // empty one removes the key. False, nothing changed, when hashing fails.
  [[nodiscard]] bool SetDocumentPassword(std::string_view password);
  // Password opens the document key. An older, reversible key that it opens
  // is replaced by a hashed one, so the password is no longer readable from
  // the next saved file.
  bool OpenWithPassword(std::string_view password);
  // Loading is restricted and a key is set: the document opens only with
  // its password.
  bool NeedsPasswordToLoad() const;

  // One line per item, each ending in CR LF: texts 0 to 12, texts 13 to 21
  // each after its label and a tab, then text 22.
  std::u16string GetSummaryText() const;

  // A customer file: 13 wide strings, text 0, text 0 again, texts 1 to 11.
  bool WriteTexts(TDataStream& stream) const;
  // Reads up to 13 strings in that order, stopping at the first that fails
  // (texts read before stay); True when all 13 were read.
  bool ReadTexts(TDataStream& stream);

  // All or nothing: False (this info unchanged) for a text count other than
  // 30, a negative or oversized record size, or a block that ends early.
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override;
  // SaveToStream, answering the number of bytes written.
  int64_t SaveCounted(TDataStream& stream) const;

  TDocInfoRec Rec;
  std::array<std::u16string, kDocInfoTextCount> Texts;

 protected:
  ~TznDocInfo() override = default;
};

// Adds 1219, 1220, 1221, 1222 and 100255 from Rec, in that order.
void PublishDocInfoRecProps(const TDocInfoRec& rec, TDataList& list, bool onlyExisting);

}  // namespace zn
