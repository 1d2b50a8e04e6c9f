#pragma once
// TFileCache: one entry of a folder listing in the open dialog: what the
// folder read found (name, folder, size, time, folder or folder link), the
// texts the list shows, and the pictures made for it on demand (the shell
// icon, the thumbnail), kept until the listing is read again.
#include <chrono>
#include <cstdint>
#include <string>

#include <QIcon>
#include <QImage>

#include "resources/texture/texture_names.h"

namespace zn {

class TFileCache {
 public:
  using TClock = std::chrono::system_clock;

  int64_t Size = 0;         // bytes; 0 for folders
  std::string FileName;     // as found (a folder link keeps its own name)
  std::string Folder;       // with a trailing '/'
  TClock::time_point Modified{};
  bool IsFolder = false;    // a folder, or a link to one
  bool IsShortcut = false;  // a link whose target is a folder
  bool ThumbnailAsked = false;  // a thumbnail was asked for (it may not exist)

  std::string GetFullPath() const { return Folder + FileName; }
  // Upper-case extension with its dot (".ZDOC"); empty without one.
  std::string GetExtension() const;
  // "1023 Bytes", "1 KB", "1.50 MB"; empty for folders.
  std::string GetSizeText() const;
  // "File Folder", or the extension without its dot and " File" ("ZDOC File").
  std::string GetTypeText() const;
  // The local time in the user's short date and long time form.
  std::string GetModifiedText() const;

  // The thumbnail made for the list; null until made.
  const QImage& Thumbnail() const { return thumbnail_; }
  void SetThumbnail(QImage thumbnail) { thumbnail_ = std::move(thumbnail); }
  bool HasThumbnail() const { return !thumbnail_.isNull(); }
  // The icon the host's icon theme gives the entry, asked once.
  const QIcon& ShellIcon();

 private:
  QImage thumbnail_;
  QIcon shellIcon_;
  bool iconAsked_ = false;
};

// The upper-case extension of Name without its dot ("ZDOC"); empty without one.
std::string ExtensionWord(const std::string& name);
// Text with ASCII letters upper-cased (names compare without regard to case).
std::string UpperAscii(std::string text);

}  // namespace zn
