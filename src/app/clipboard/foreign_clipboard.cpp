/*
 * Converts content from other programs into a bundle by trying formats in a fixed order:
 * metafiles, then rich text, then HTML. Each attempt reads bytes through ISystemClipboard, gets a
 * drawing from them and passes it to TmfpLogoConverter. A form that is absent, too large or cannot
 * be decoded gives way to the next, and null comes back when none is left.
 */
#include "app/clipboard/foreign_clipboard.h"

#include <QString>

#include "import/emf/emf_loader.h"
#include "import/model/mfp_converter.h"
#include "import/richtext/rich_text_logo.h"

namespace zn {
namespace {

TRef<TClipboardObject> PasteMetafile(ISystemClipboard& system, float pageScale) {
  for (std::string_view mimeType : kMetafileMimeTypes) {
    std::optional<std::vector<uint8_t>> bytes = system.GetData(mimeType);
    // An oversized form is skipped and does not end the search: an image/x-emf above the limit can
    // still be followed by a smaller image/wmf.
    if (!bytes || bytes->size() > kMaxMetafileBytes) continue;
    auto loader = MakeRef<TEMFLoader>();
    loader->Scale = pageScale;
    // The first type that loads and decodes settles this function's result, whatever Convert
    // returns; later metafile types are then not tried.
    if (loader->LoadFromBytes(std::move(*bytes)) && loader->Decode())
      return MakeRef<TmfpLogoConverter>()->Convert(loader->Logo());
  }
  return nullptr;
}

TRef<TClipboardObject> PasteRichText(ISystemClipboard& system) {
  for (std::string_view mimeType : kRichTextMimeTypes) {
    const std::optional<std::vector<uint8_t>> bytes = system.GetData(mimeType);
    if (!bytes || bytes->size() > kMaxBundleBytes) continue;
    // A view into bytes, valid only within this pass of the loop.
    const std::string_view rtf(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (const TRef<TmfpLogo> logo = RenderRtfLogo(rtf)) return MakeRef<TmfpLogoConverter>()->Convert(logo.get());
  }
  return nullptr;
}

TRef<TClipboardObject> PasteStyledText(ISystemClipboard& system) {
  if (TRef<TClipboardObject> bundle = PasteRichText(system)) return bundle;
  const std::optional<std::vector<uint8_t>> bytes = system.GetData(kStyledTextMimeType);
  if (!bytes || bytes->size() > kMaxBundleBytes) return nullptr;
  // The length is passed explicitly because the vector has no terminating null.
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(bytes->data()),
                                         static_cast<qsizetype>(bytes->size()));
  const TRef<TmfpLogo> logo = RenderRichTextLogo(html);
  return logo ? MakeRef<TmfpLogoConverter>()->Convert(logo.get()) : nullptr;
}

}  // namespace

TRef<TClipboardObject> PasteForeignClipboard(ISystemClipboard& system, float pageScale) {
  if (TRef<TClipboardObject> bundle = PasteMetafile(system, pageScale)) return bundle;
  return PasteStyledText(system);
}

}  // namespace zn
