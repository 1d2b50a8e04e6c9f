#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "app/clipboard/global_clipboard.h"

namespace zn {
namespace {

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
    for (const auto& [mimeType, bytes] : forms)
      data->setData(MimeName(mimeType), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size())));
    clipboard->setMimeData(data);
  }
  std::optional<std::vector<uint8_t>> GetData(std::string_view mimeType) override {
    const QMimeData* data = Content(mimeType);
    if (!data) return std::nullopt;
    const QByteArray bytes = data->data(MimeName(mimeType));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  bool HasData(std::string_view mimeType) override { return Content(mimeType) != nullptr; }
  bool IsEmpty() override {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return !data || data->formats().isEmpty();
  }

 private:
  static const QMimeData* Content(std::string_view mimeType) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(MimeName(mimeType)) ? data : nullptr;
  }
};

}  // namespace

std::unique_ptr<ISystemClipboard> MakeQtSystemClipboard() { return std::make_unique<TQtSystemClipboard>(); }

}  // namespace zn
