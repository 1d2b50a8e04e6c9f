/*
 * Keeps the program's recent bundles and its last copied text, and exchanges them with the system
 * clipboard. CopyObject serialises a bundle, remembers the bytes in written_ and puts them on the
 * system clipboard. PasteOwn compares the bytes found there with written_ to tell this clipboard's
 * copy from another instance's, which it reads and adds to the kept list. Paste turns to the
 * foreign formats only when the system clipboard has content but no bundle.
 */
#include "app/clipboard/global_clipboard.h"

#include <exception>
#include <utility>

#include "app/clipboard/bundle_caption.h"
#include "app/clipboard/foreign_clipboard.h"
#include "document/file/doc_saver.h"
#include "foundation/stream/data_stream.h"
#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"

namespace zn {

std::vector<uint8_t> WriteClipboardBundle(const TClipboardObject& bundle) {
  auto memory = std::make_unique<TMemoryStream>();
  // Taken before the memory object moves into the stream, to read the bytes afterwards; valid only
  // while stream lives.
  TMemoryStream* bytes = memory.get();
  TDataStream stream(std::move(memory));
  if (!TznDocSaver::SaveClipboardObject(&bundle, &stream)) return {};
  return bytes->Bytes();
}

TRef<TClipboardObject> ReadClipboardBundle(std::span<const uint8_t> bytes, const TWorkSpace& units) {
  if (bytes.empty() || bytes.size() > kMaxBundleBytes) return nullptr;
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end, so without this step the loader would start after the
  // data.
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  TRef<TClipboardObject> bundle;
  try {
    bundle = TznDocSaver::LoadClipboardObject(&stream);
  } catch (const std::exception&) {
    // A damaged stream is nothing to paste.
    return nullptr;
  }
  if (!bundle || bundle->GetObjectCount() == 0) return nullptr;
  bundle->Caption = BundleCaption(bundle->GetObjectCount(), SizedBounds(bundle->Objects()), units);
  return bundle;
}

void TGlobalClipboard::Keep(TRef<TClipboardObject> bundle) {
  // Erasing an equal entry first moves a bundle that is kept again to the front instead of listing
  // it twice. With 16 other bundles kept, the insert makes 17 and the resize drops the last, least
  // recent one.
  std::erase(bundles_, bundle);
  bundles_.insert(bundles_.begin(), std::move(bundle));
  if (bundles_.size() > kMaxKeptBundles) bundles_.resize(kMaxKeptBundles);
}

void TGlobalClipboard::CopyObject(TRef<TClipboardObject> bundle) {
  if (!bundle) return;
  if (system_) {
    written_ = WriteClipboardBundle(*bundle);
    if (!written_.empty()) system_->SetData(kBundleMimeType, written_);
  }
  Keep(std::move(bundle));
}

TRef<TClipboardObject> TGlobalClipboard::PasteOwn() {
  if (system_) {
    const std::optional<std::vector<uint8_t>> bytes = system_->GetData(kBundleMimeType);
    // Equal bytes mean that the content is what written_ already records, so the kept front bundle
    // serves without parsing.
    if (bytes && *bytes != written_) {
      TRef<TClipboardObject> bundle = ReadClipboardBundle(*bytes, Units ? *Units : MillimetreWorkSpace());
      if (!bundle) {
        // Not what the user copied last either: an older bundle would
        // paste the wrong objects.
        if (ReportDamage) ReportDamage(kDamagedClipboardText);
        return nullptr;
      }
      // Read once: from now on it is this clipboard's own.
      written_ = *bytes;
      Keep(bundle);
      return bundle;
    }
  }
  return bundles_.empty() ? nullptr : bundles_.front();
}

TRef<TClipboardObject> TGlobalClipboard::Paste() {
  if (!system_ || system_->HasData(kBundleMimeType) || system_->IsEmpty()) return PasteOwn();
  // Another program's content replaced the program's own: the kept bundles
  // are no longer what the user copied last.
  return PasteForeignClipboard(*system_, PageScale ? PageScale() : 1.0f);
}

void TGlobalClipboard::CopyText(TRef<TClipboardText> text) {
  // Stored before the test, so that the text can be pasted without a system clipboard too. A null
  // text clears the kept one.
  text_ = std::move(text);
  if (!system_ || !text_) return;
  const std::string plain = Utf16ToUtf8(text_->Text);
  // Both forms go in one call because SetForms replaces the whole content. The own-text form
  // carries no bytes: it is a marker whose presence GetOwnText checks.
  system_->SetForms({{kOwnTextMimeType, {}}, {kPlainTextMimeType, std::vector<uint8_t>(plain.begin(), plain.end())}});
}

TRef<TClipboardText> TGlobalClipboard::GetOwnText() {
  // Without a system clipboard the kept text is all there is.
  if (system_ && !system_->HasData(kOwnTextMimeType)) return nullptr;
  return text_;
}

std::u16string TGlobalClipboard::GetPlainText() {
  if (!system_) return text_ ? text_->Text : std::u16string();
  const std::optional<std::vector<uint8_t>> bytes = system_->GetData(kPlainTextMimeType);
  return bytes ? Utf8ToUtf16(std::string(bytes->begin(), bytes->end())) : std::u16string();
}

bool TGlobalClipboard::CanPasteText() { return text_ || (system_ && system_->HasData(kPlainTextMimeType)); }

bool TGlobalClipboard::CanPaste() { return !bundles_.empty() || (system_ && !system_->IsEmpty()); }

}  // namespace zn
