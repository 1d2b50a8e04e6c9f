/*
 * Holds a document's job texts and settings record and carries them between memory, property items
 * and streams. ApplyProp takes single values in by id, and the publishing functions give them out
 * under the same ids. LoadFromStream and SaveCounted handle the whole block and must agree on its
 * order, as must ReadTexts and WriteTexts for the customer part. The password methods work on
 * Rec.DocumentKey, so a changed key reaches a file only with the next save.
 */
#include "document/info/doc_info.h"

#include "document/def_props.h"
#include "document/info/doc_password.h"
#include "foundation/assertion.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr char kDocInfoBeginTag[] = "<TznDocInfo>";
constexpr char kDocInfoEndTag[] = "</TznDocInfo>";
// Texts 13 to 21 in the summary.
constexpr int32_t kFirstLabelledText = 13;
// Indexed by text number minus 13, so the order must follow the texts: text 13 takes "Job #" and
// text 21 takes "Desc  :".
constexpr std::array<const char16_t*, 9> kSummaryLabels = {
    u"Job #", u"PO  #", u"Ord By", u"Date :", u"Ship :", u"Delivery", u"Price :", u"Terms :", u"Desc  :"};

bool ValidTextIndex(int32_t index) { return index >= 0 && index < kDocInfoTextCount; }

}  // namespace

// Position is the text index, so entry 13, "Jobinfo_JobNum", belongs to property 100490. An entry
// left out would still compile: the later ones would move down and the last would be a null
// pointer.
const std::array<const char*, kDocInfoPublishedTexts> kDocInfoTextTags = {
    "Cust_Name",        "Cust_Contact",   "Cust_Street1",      "Cust_Street2",     "Cust_City",
    "Cust_State",       "Cust_Zip",       "Cust_Country",      "Cust_Phone",       "Cust_Fax",
    "Cust_Cell",        "Cust_Email",     "Cust_Comments",     "Jobinfo_JobNum",   "Jobinfo_PO",
    "Jobinfo_OrderedBy", "Jobinfo_OrderDate", "Jobinfo_Shipping", "Jobinfo_Delivery", "Jobinfo_Price",
    "Jobinfo_Terms",    "Jobinfo_Description", "Jobinfo_Comments"};

TznDocInfo::TznDocInfo() { ResetDefaults(); }

// The record is replaced as a whole first, so any field not set below ends up at its initial
// value. The two measures are looked up on each call and follow the settings as they are then.
void TznDocInfo::ResetDefaults() {
  Rec = TDocInfoRec{};
  Rec.Version = 1;
  Rec.JobByte5 = 1;
  Rec.JobByte6 = 1;
  Rec.JobByte8 = 1;
  Rec.JobMeasure1221 = DefPropFloat(kJobMeasure13Setting, kJobMeasureFallback);
  Rec.JobMeasure1222 = DefPropFloat(kJobMeasure17Setting, kJobMeasureFallback);
}

// The constructor fills in defaults, which the copied record then overwrites. The texts are
// values, so edits to the copy do not reach the source.
TRef<TznDocInfo> TznDocInfo::Clone(const TznDocInfo& source) {
  auto copy = MakeRef<TznDocInfo>();
  copy->Rec = source.Rec;
  copy->Texts = source.Texts;
  return copy;
}

std::u16string TznDocInfo::GetText(int32_t index) const {
  return ValidTextIndex(index) ? Texts[static_cast<size_t>(index)] : std::u16string();
}

void TznDocInfo::SetText(int32_t index, std::u16string text) {
  if (ValidTextIndex(index)) Texts[static_cast<size_t>(index)] = std::move(text);
}

void TznDocInfo::ClearTexts() {
  for (std::u16string& text : Texts) text.clear();
}

// Accepts the same ids that ApplyProp handles; a new property has to be added to both. The first
// range relies on 1219 to 1222 being consecutive.
bool TznDocInfo::IsDocInfoProp(int32_t id) {
  return (id >= kJobOption1219DataID && id <= kJobMeasure1222DataID) || id == kJobOption100255DataID ||
         (id >= kFirstDocInfoTextDataID && id <= kLastDocInfoTextDataID);
}

// Each value is fetched into a local and stored only when the fetch succeeds, so a value of the
// wrong kind changes nothing.
bool TznDocInfo::ApplyProp(const TData* data) {
  if (!data) return false;
  bool flag = false;
  float measure = 0;
  std::u16string text;
  switch (data->ID) {
    case kJobOption1219DataID:
      if (!data->GetBool(flag)) return false;
      Rec.JobOption1219 = flag;
      // Because 1219 overwrites 1220, order matters when both are applied. For 1219 true and 1220
      // false, applying 1219 first gives 1 and 0, while the reverse gives 1 and 1.
      // PublishDocInfoRecProps lists them in the order that works.
      Rec.JobOption1220 = flag;
      return true;
    case kJobOption1220DataID:
      if (!data->GetBool(flag)) return false;
      Rec.JobOption1220 = flag;
      return true;
    case kJobMeasure1221DataID:
    case kJobMeasure1222DataID:
      if (!data->GetFloat(measure)) return false;
      (data->ID == kJobMeasure1221DataID ? Rec.JobMeasure1221 : Rec.JobMeasure1222) = measure;
      return true;
    case kJobOption100255DataID:
      if (!data->GetBool(flag)) return false;
      Rec.JobOption100255 = flag ? 1 : 0;
      return true;
    default:
      // The id range is tested before the string is fetched. Id 100490 then becomes index 100490 -
      // 100477 = 13.
      if (data->ID < kFirstDocInfoTextDataID || data->ID > kLastDocInfoTextDataID || !data->GetString(text))
        return false;
      SetText(data->ID - kFirstDocInfoTextDataID, std::move(text));
      return true;
  }
}

std::unique_ptr<TData> TznDocInfo::GetTextData(int32_t id) const {
  if (id < kFirstDocInfoTextDataID || id > kLastDocInfoTextDataID) return nullptr;
  return std::make_unique<TDataString>(id, GetText(id - kFirstDocInfoTextDataID));
}

void TznDocInfo::PublishTexts(TDataList& list, bool onlyExisting) const {
  for (int32_t i = 0; i < kDocInfoPublishedTexts; ++i)
    list.SetString(kFirstDocInfoTextDataID + i, Texts[static_cast<size_t>(i)], onlyExisting);
}

bool TznDocInfo::SetDocumentPassword(std::string_view password) {
  return MakePasswordKey(password, Rec.DocumentKey);
}

bool TznDocInfo::OpenWithPassword(std::string_view password) {
  if (!PasswordMatchesKey(password, Rec.DocumentKey)) return false;
  // Runs only after the password has matched, since the new key is made from that same password.
  // The result is ignored on purpose: if hashing fails, the old key stays and the document still
  // opens.
  if (IsLegacyKey(Rec.DocumentKey)) (void)MakePasswordKey(password, Rec.DocumentKey);
  return true;
}

bool TznDocInfo::NeedsPasswordToLoad() const {
  // Both conditions count: a key without the loading flag does not ask for a password here, and
  // neither does the flag without a key.
  return (Rec.Restrictions & kRestrictLoading) != 0 && KeyIsSet(Rec.DocumentKey);
}

std::u16string TznDocInfo::GetSummaryText() const {
  std::u16string summary;
  for (int32_t i = 0; i < kDocInfoPublishedTexts; ++i) {
    // Negative for texts 0 to 12 and 9 for text 22, so those get no label. Text 14 holding "4711"
    // becomes "PO  #", a tab, "4711" and CR LF. Empty texts still produce their line.
    const int32_t label = i - kFirstLabelledText;
    if (label >= 0 && label < static_cast<int32_t>(kSummaryLabels.size()))
      summary.append(kSummaryLabels[static_cast<size_t>(label)]).append(u"\t");
    summary.append(Texts[static_cast<size_t>(i)]).append(u"\r\n");
  }
  return summary;
}

bool TznDocInfo::WriteTexts(TDataStream& stream) const {
  // The loop writes text 0 again. ReadTexts expects this extra string, and without it every later
  // text would land one place off.
  stream.WriteWideString(Texts[0]);
  for (int32_t i = 0; i < kCustomerTextCount; ++i) stream.WriteWideString(Texts[static_cast<size_t>(i)]);
  return true;
}

bool TznDocInfo::ReadTexts(TDataStream& stream) {
  try {
    std::u16string text;
    if (!stream.ReadWideString(text)) return false;
    // Overwritten by the next string when the loop starts at 0, so if the two differ, the second
    // one counts.
    Texts[0] = text;
    for (int32_t i = 0; i < kCustomerTextCount; ++i) {
      if (!stream.ReadWideString(text)) return false;
      Texts[static_cast<size_t>(i)] = text;
    }
    return true;
  } catch (const EAssertionFailed&) {
    return false;  // the file ends early
  }
}

bool TznDocInfo::LoadFromStream(TDataStream& stream) {
  try {
    std::string tag;
    int32_t count = 0;
    stream.ReadAnsiString(tag);
    stream.ReadInteger(count);
    if (count != kDocInfoTextCount) return false;
    // Texts and record are gathered in locals and moved into the members only after the end tag
    // has been read. A failure therefore leaves this info as it was, though the stream is not
    // moved back to where it started.
    std::array<std::u16string, kDocInfoTextCount> texts;
    for (std::u16string& text : texts)
      if (!stream.ReadWideString(text)) return false;
    int32_t size = 0;
    stream.ReadInteger(size);
    // A negative size would seek backwards into the texts.
    if (size < 0 || size > stream.Stream()->Remaining()) return false;
    const int64_t recordStart = stream.GetPosition();
    TDocInfoRec::TBytes bytes{};
    // A record of 300 bytes has its first 217 read, and the seek below skips the other 83. One of
    // 100 bytes fills the first 100, and the rest stay at the zeros from bytes{}.
    if (!stream.ReadBuffer(bytes.data(), std::min<size_t>(static_cast<size_t>(size), bytes.size()))) return false;
    stream.SetPosition(recordStart + size);
    if (!stream.ReadAnsiString(tag)) return false;
    Texts = std::move(texts);
    Rec = TDocInfoRec::FromBytes(bytes);
    return true;
  } catch (const EAssertionFailed&) {
    return false;  // the block ends early
  }
}

void TznDocInfo::SaveToStream(TDataStream& stream) const { SaveCounted(stream); }

// The count is the distance the stream position moved, so it covers tags, length fields and texts
// as well as the record.
int64_t TznDocInfo::SaveCounted(TDataStream& stream) const {
  const int64_t start = stream.GetPosition();
  stream.WriteAnsiString(kDocInfoBeginTag);
  stream.WriteInteger(kDocInfoTextCount);
  for (const std::u16string& text : Texts) stream.WriteWideString(text);
  stream.WriteInteger(static_cast<int32_t>(kDocInfoRecSize));
  const TDocInfoRec::TBytes bytes = Rec.ToBytes();
  stream.WriteBuffer(bytes.data(), bytes.size());
  stream.WriteAnsiString(kDocInfoEndTag);
  return stream.GetPosition() - start;
}

// The options are stored as numbers, and any nonzero value is published as true.
void PublishDocInfoRecProps(const TDocInfoRec& rec, TDataList& list, bool onlyExisting) {
  list.SetBool(kJobOption1219DataID, rec.JobOption1219 != 0, onlyExisting);
  list.SetBool(kJobOption1220DataID, rec.JobOption1220 != 0, onlyExisting);
  list.SetFloat(kJobMeasure1221DataID, rec.JobMeasure1221, onlyExisting);
  list.SetFloat(kJobMeasure1222DataID, rec.JobMeasure1222, onlyExisting);
  list.SetBool(kJobOption100255DataID, rec.JobOption100255 != 0, onlyExisting);
}

}  // namespace zn
