/*
 * Implements ISystemClipboard with Qt's QClipboard. Both writers fill a new QMimeData and hand it
 * over, which replaces the previous content. GetData and HasData share Content, so they agree on
 * whether a type is available. PNG and BMP are special: a picture held as an image counts as
 * available and is encoded when asked for. The clipboard is looked up on each call; when there is
 * none, writes do nothing and reads report no content.
 */
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "app/clipboard/global_clipboard.h"

namespace zn {
namespace {

// The size is passed along because a string_view need not end in a null character.
QString MimeName(std::string_view mimeType) {
  return QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size()));
}

class TQtSystemClipboard final : public ISystemClipboard {
 public:
  void SetData(std::string_view mimeType, const std::vector<uint8_t>& bytes) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    auto* data = new QMimeData;
    data->setData(MimeName(mimeType), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size())));
    clipboard->setMimeData(data);  // the clipboard takes the data over
  }
  void SetForms(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& forms) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    auto* data = new QMimeData;
    // One QMimeData collects all the forms; a SetData call for each would leave only the last on
    // the clipboard.
    for (const auto& [mimeType, bytes] : forms)
      data->setData(MimeName(mimeType), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size())));
    clipboard->setMimeData(data);
  }
  std::optional<std::vector<uint8_t>> GetData(std::string_view mimeType) override {
    const QMimeData* data = Content(mimeType);
    if (!data) return std::nullopt;
    QByteArray bytes = data->data(MimeName(mimeType));
    // Stored bytes win over encoding. For other types an empty result stands, so a form that is
    // present without bytes comes back as an empty vector and not as nullopt.
    if (bytes.isEmpty() && IsPictureType(mimeType) && data->hasImage()) bytes = EncodedPicture(*data, mimeType);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  bool HasData(std::string_view mimeType) override { return Content(mimeType) != nullptr; }
  bool IsEmpty() override {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return !data || data->formats().isEmpty();
  }

 private:
  static bool IsPictureType(std::string_view mimeType) { return mimeType == "image/png" || mimeType == "image/bmp"; }
  // A picture put on the clipboard as an image (by this process) has no
  // bytes of its own: it is written in the asked format.
  static QByteArray EncodedPicture(const QMimeData& data, std::string_view mimeType) {
    // If the variant holds no image this is a null QImage; save then fails and the returned bytes
    // stay empty.
    const QImage image = qvariant_cast<QImage>(data.imageData());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, mimeType == "image/png" ? "PNG" : "BMP");
    return bytes;
  }
  static const QMimeData* Content(std::string_view mimeType) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return nullptr;
    // Qt lists a picture set as image data under its own image type, so hasFormat can deny
    // image/png although GetData could encode it. The second test covers that case.
    const bool has = data->hasFormat(MimeName(mimeType)) || (IsPictureType(mimeType) && data->hasImage());
    return has ? data : nullptr;
  }
};

}  // namespace

std::unique_ptr<ISystemClipboard> MakeQtSystemClipboard() { return std::make_unique<TQtSystemClipboard>(); }

}  // namespace zn
