#pragma once
// The program's clipboard: the bundles copied in this session, most recent
// first, and the system clipboard, which carries the most recent one as the
// bytes of a clipboard object under the program's own MIME type so that
// another instance can paste it, and brings art copied in other programs. Bytes found there that this clipboard did
// not write are outside input: read through the object-file reader with a
// size limit, and a damaged stream gives nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/file/clipboard_object.h"
#include "document/file/clipboard_text.h"

namespace zn {

class TWorkSpace;

inline constexpr char kBundleMimeType[] = "application/x-zantrel-objects";
// Marks plain text on the system clipboard as characters copied from a
// text of the program, whose styled form the program keeps.
inline constexpr char kOwnTextMimeType[] = "application/x-zantrel-text";
inline constexpr char kPlainTextMimeType[] = "text/plain";
// How many bundles the clipboard keeps.
inline constexpr size_t kMaxKeptBundles = 16;
// Larger clipboard content is not read.
inline constexpr size_t kMaxBundleBytes = 256u * 1024 * 1024;
inline constexpr char kDamagedClipboardText[] =
    "The objects on the clipboard come from another Zantrel window and cannot be read (they are damaged or too "
    "large). Nothing was pasted: copy them again.";

// The system clipboard as bytes by MIME type.
class ISystemClipboard {
 public:
  virtual ~ISystemClipboard() = default;
  // Replaces the clipboard's content by Bytes under MimeType.
  virtual void SetData(std::string_view mimeType, const std::vector<uint8_t>& bytes) = 0;
  // Replaces the clipboard's content by several forms of it at once: (MIME
  // type, bytes) pairs.
  virtual void SetForms(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& forms) = 0;
  // The content under MimeType; nothing when there is none.
  virtual std::optional<std::vector<uint8_t>> GetData(std::string_view mimeType) = 0;
  virtual bool HasData(std::string_view mimeType) = 0;
  // True when the clipboard holds nothing at all.
  virtual bool IsEmpty() = 0;
};

// The system clipboard through Qt; needs a running GUI application.
std::unique_ptr<ISystemClipboard> MakeQtSystemClipboard();

// Bundle written as a clipboard object; empty when it cannot be written.
std::vector<uint8_t> WriteClipboardBundle(const TClipboardObject& bundle);
// The bundle a clipboard object's bytes hold, captioned by its objects in
// Units; null when they hold none or exceed kMaxBundleBytes.
TRef<TClipboardObject> ReadClipboardBundle(std::span<const uint8_t> bytes, const TWorkSpace& units);

class TGlobalClipboard final : public ITextClipboard {
 public:
  // System may be null: the bundles then stay inside the program.
  explicit TGlobalClipboard(ISystemClipboard* system) : system_(system) {}

  // Keeps Bundle first (null ignored) and puts it on the system clipboard.
  void CopyObject(TRef<TClipboardObject> bundle);
  // The bundle to paste. While the system clipboard holds the program's
  // format: what another instance put there (kept first from then on), else
  // the most recent kept bundle; nothing (reported) when what another
  // instance put there cannot be read. When another program has put something
  // else there since: its metafile or styled text as a bundle to place
  // with the mouse (foreign_clipboard.h), else nothing. With an empty
  // system clipboard the most recent kept bundle.
  TRef<TClipboardObject> Paste();
  // Bundles are kept or the system clipboard holds anything at all.
  bool CanPaste();
  // The page scale of metafiles pasted from other programs; 1 when unset.
  std::function<float()> PageScale;
  // Told why nothing was pasted when another instance's objects on the
  // system clipboard cannot be read.
  std::function<void(const std::string& message)> ReportDamage;
  // The units the captions of bundles read from the system clipboard write
  // their corners in; null: millimetres.
  const TWorkSpace* Units = nullptr;
  const std::vector<TRef<TClipboardObject>>& Bundles() const { return bundles_; }

  // ---- Text of the program's text objects ----
  void CopyText(TRef<TClipboardText> text) override;
  TRef<TClipboardText> GetOwnText() override;
  std::u16string GetPlainText() override;
  bool CanPasteText() override;

 private:
  void Keep(TRef<TClipboardObject> bundle);
  TRef<TClipboardObject> PasteOwn();

  ISystemClipboard* system_;
  std::vector<TRef<TClipboardObject>> bundles_;
  // What this clipboard last put on the system clipboard.
  std::vector<uint8_t> written_;
  TRef<TClipboardText> text_;
};

}  // namespace zn
