/*
 * Each accepted request becomes a pool task that asks the store first, makes the picture on a miss
 * and queues the result back to Deliver. pending_ has no lock, so Request and CancelPending must
 * be called on the thread of receiver_, where Deliver runs.
 */
#include "shell/file_dialog/thumbnail_loader.h"

#include <QMetaObject>

#include "drawing/qt_bridge.h"

namespace zn {

TThumbnailLoader::TThumbnailLoader(std::shared_ptr<TThumbnailStore> store, TReady onReady)
    : store_(std::move(store)), onReady_(std::move(onReady)), viewer_(std::make_shared<const TStandardFileViewer>()) {
  pool_.setMaxThreadCount(2);
}

TThumbnailLoader::~TThumbnailLoader() {
  pool_.clear();
  pool_.waitForDone();
}

void TThumbnailLoader::Request(const TThumbKey& key) {
  if (!pending_.insert(key.Path).second) return;
  pool_.start([this, key, store = store_, viewer = viewer_] {
    std::unique_ptr<TBitmap32> bitmap = store->Find(key);
    if (!bitmap) {
      bitmap = viewer->GetThumbnail(key.Path, kThumbnailBox);
      if (bitmap) store->Put(key, *bitmap);
    }
    // copy() gives the image pixels of its own, because the bitmap is freed when the task ends,
    // which may be before Deliver runs.
    const QImage image = bitmap ? WrapBitmap(*bitmap).copy() : QImage();
    // The receiver is alive here: the destructor waits for every started task.
    QMetaObject::invokeMethod(&receiver_, [this, path = key.Path, image] { Deliver(path, image); },
                              Qt::QueuedConnection);
  });
}

void TThumbnailLoader::Deliver(const std::string& path, const QImage& thumbnail) {
  pending_.erase(path);
  if (onReady_) onReady_(path, thumbnail);
}

void TThumbnailLoader::CancelPending() {
  pool_.clear();
  pending_.clear();
}

void TThumbnailLoader::WaitForDone() { pool_.waitForDone(); }

}  // namespace zn
