#include "controls/core/icon_resources.h"

#include <QImageReader>
#include <array>

namespace zn {

namespace {

constexpr std::array<int32_t, 4> kDrawnSizes = {16, 24, 32, 48};
// Pictures larger than this are not icons; refusing them keeps a damaged
// file from making the decoder allocate a huge image.
constexpr int32_t kMaxIconPictureSide = 256;

QImage ReadPicture(const std::string& folder, const std::string& name, int32_t size) {
  QImageReader reader(QString::fromStdString(folder + "/" + std::to_string(size) + "/" + name + ".png"), "PNG");
  const QSize declared = reader.size();
  if (!declared.isValid() || declared.width() > kMaxIconPictureSide || declared.height() > kMaxIconPictureSide)
    return {};
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

bool IsIconResourceName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

QImage TIconFolder::LoadIcon(const std::string& name, int32_t size) const {
  if (size < 1 || size > kMaxIconPictureSide || !IsIconResourceName(name)) return {};
  // Exact size first, then larger ones from the nearest, then smaller ones
  // from the largest: scaling down looks better than scaling up.
  std::array<int32_t, 5> order{size};
  size_t n = 1;
  for (int32_t s : kDrawnSizes)
    if (s > size) order[n++] = s;
  for (auto it = kDrawnSizes.rbegin(); it != kDrawnSizes.rend(); ++it)
    if (*it < size) order[n++] = *it;
  for (size_t i = 0; i < n; ++i) {
    QImage image = ReadPicture(folder_, name, order[i]);
    if (image.isNull()) continue;
    if (image.width() != size || image.height() != size)
      image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
  }
  return {};
}

}  // namespace zn
