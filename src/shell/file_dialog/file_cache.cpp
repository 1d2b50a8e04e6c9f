/*
 * Derives the texts and the icon of one listing entry from its stored fields. The texts are built
 * again at each call, while the icon is fetched once and kept.
 */
#include "shell/file_dialog/file_cache.h"

#include <cstdio>

#include <QDateTime>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>

namespace zn {

// Only a to z change; other bytes, such as those of accented UTF-8 letters, pass through and still
// compare by case.
std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string ExtensionWord(const std::string& name) {
  const std::string ext = UpperExtension(name);
  return ext.empty() ? ext : ext.substr(1);
}

std::string TFileCache::GetExtension() const { return UpperExtension(FileName); }

std::string TFileCache::GetSizeText() const {
  if (IsFolder) return {};
  // Single precision, as the listing always showed it.
  const float v = static_cast<float>(Size);
  char text[64];
  // The unit is chosen before rounding, so 1048575 bytes is still below 1024 KB and reads "1024
  // KB", while 1572864 reads "1.50 MB".
  if (v < 1024.0f)
    std::snprintf(text, sizeof text, "%.0f Bytes", double(v));
  else if (v / 1024.0f < 1024.0f)
    std::snprintf(text, sizeof text, "%.0f KB", double(v / 1024.0f));
  else
    std::snprintf(text, sizeof text, "%.2f MB", double(v / 1024.0f / 1024.0f));
  return text;
}

std::string TFileCache::GetTypeText() const {
  if (IsFolder) return "File Folder";
  return ExtensionWord(FileName) + " File";
}

std::string TFileCache::GetModifiedText() const {
  // An entry whose time could not be read holds the clock's epoch and shows that moment in local
  // time.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Modified.time_since_epoch()).count();
  const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
  const QLocale locale = QLocale::system();
  return (locale.toString(time.date(), QLocale::ShortFormat) + " " + locale.toString(time.time(), QLocale::LongFormat))
      .toStdString();
}

const QIcon& TFileCache::ShellIcon() {
  // A flag records the request because the icon itself may come back null, and testing that would
  // ask again at each call.
  if (!iconAsked_) {
    iconAsked_ = true;
    shellIcon_ = QFileIconProvider().icon(QFileInfo(QString::fromStdString(GetFullPath())));
  }
  return shellIcon_;
}

}  // namespace zn
