#pragma once
// TThumbnailLoader: makes the list's thumbnails on worker threads so that
// the dialog never waits for a file. A request names the file and its
// state; the answer arrives on the GUI thread through Ready, from the
// cache file when it still matches, else freshly made (and then kept in the
// cache). A file that gives no picture answers with a null image. Requests
// for a path already on its way are ignored. Destroying the loader drops the
// requests not yet started and waits for those running; answers still on
// their way to the GUI thread are then dropped.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include "drawing/thumbnails/thumbnail_store.h"
#include "shell/file_dialog/file_viewer.h"

namespace zn {

class TThumbnailLoader {
 public:
  using TReady = std::function<void(const std::string& path, const QImage& thumbnail)>;

  // Store may be shared with other loaders; it outlives this one. OnReady
  // is called on the GUI thread.
  TThumbnailLoader(std::shared_ptr<TThumbnailStore> store, TReady onReady);
  ~TThumbnailLoader();
  TThumbnailLoader(const TThumbnailLoader&) = delete;
  TThumbnailLoader& operator=(const TThumbnailLoader&) = delete;

  void Request(const TThumbKey& key);
  // Drops the requests not yet started (a new folder is listed).
  void CancelPending();
  // Waits for every request started (tests and shutdown).
  void WaitForDone();

 private:
  void Deliver(const std::string& path, const QImage& thumbnail);

  std::shared_ptr<TThumbnailStore> store_;
  TReady onReady_;
  // Answers are queued to this object, which lives on the GUI thread; when it
  // is destroyed Qt drops what is still queued for it.
  QObject receiver_;
  std::shared_ptr<const TStandardFileViewer> viewer_;
  std::set<std::string> pending_;
  QThreadPool pool_;
};

}  // namespace zn
