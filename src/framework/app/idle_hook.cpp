/*
 * Calls the given function each time the event dispatcher of the application's thread is about to
 * block, and stays unconnected when that thread has no dispatcher.
 */
#include "framework/app/idle_hook.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace zn {

TIdleHook::TIdleHook(std::function<void()> onIdle) : onIdle_(std::move(onIdle)) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
  if (!dispatcher) return;
  connection_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
    if (running_ || !onIdle_) return;
    running_ = true;
    onIdle_();
    running_ = false;
  });
}

// The connected lambda holds this, so it must not outlive the hook.
TIdleHook::~TIdleHook() { QObject::disconnect(connection_); }

}  // namespace zn
