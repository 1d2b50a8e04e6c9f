#include "platform/qt/hand_off_channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "platform/hand_off_record.h"

namespace zn {
namespace {

// The answer byte that confirms a record.
constexpr char kHandOffAccepted = 1;
constexpr char kBufferProperty[] = "znHandOffBytes";

// The kernel's word on who is at the other end of a local socket: only a
// process of this user may deliver or receive a hand-off.
bool PeerIsSameUser(qintptr descriptor) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == geteuid();
}

// Letters, digits, '-', '.' and '_' of the display name; anything else
// becomes '_' so the name stays one plain file name.
std::string SessionPart() {
  std::string display = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
  if (display.empty()) display = qEnvironmentVariable("DISPLAY").toStdString();
  if (display.empty()) display = "default";
  for (char& c : display) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_';
    if (!plain) c = '_';
  }
  return display;
}

}  // namespace

std::string HandOffSocketName() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists())
    return QDir(runtime).filePath(QString::fromStdString("zantrel-" + SessionPart() + ".handoff")).toStdString();
  return "zantrel-" + std::to_string(geteuid()) + "-" + SessionPart() + ".handoff";
}

THandOffSendResult SendHandOff(const std::string& socketName, std::string_view argument, int32_t timeoutMs) {
  THandOffSendResult result;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socketName));
  if (!socket.waitForConnected(timeoutMs) || !PeerIsSameUser(socket.socketDescriptor())) return result;

  result.Status = THandOffSend::hsFailed;
  const std::optional<std::vector<uint8_t>> record = EncodeHandOff(argument);
  if (!record) {
    result.Error = "The document name cannot be handed to the running instance";
    return result;
  }
  socket.write(reinterpret_cast<const char*>(record->data()), static_cast<qint64>(record->size()));
  char answer = 0;
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(timeoutMs)) break;
  if (socket.bytesAvailable() == 0) socket.waitForReadyRead(timeoutMs);
  if (socket.read(&answer, 1) == 1 && answer == kHandOffAccepted) {
    result.Status = THandOffSend::hsDelivered;
  } else {
    result.Error = "The running instance did not confirm the hand-off";
  }
  return result;
}

THandOffServer::THandOffServer(TReceived onReceived, QObject* parent)
    : QObject(parent), onReceived_(std::move(onReceived)), server_(std::make_unique<QLocalServer>()) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(server_.get(), &QLocalServer::newConnection, this, [this] { AcceptPeers(); });
}

THandOffServer::~THandOffServer() = default;

bool THandOffServer::Listening() const { return server_->isListening(); }

bool THandOffServer::Listen(const std::string& socketName, std::string* error) {
  const QString name = QString::fromStdString(socketName);
  // Listening with access options replaces whatever file has the name, so a
  // live listener has to be asked for first.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(1000)) {
    probe.abort();
    if (error != nullptr) *error = "Another instance listens on " + socketName;
    return false;
  }
  // Nobody answers: at most a file left by an instance that did not end cleanly.
  QLocalServer::removeServer(name);
  if (server_->listen(name)) return true;
  if (error != nullptr) *error = server_->errorString().toStdString();
  return false;
}

void THandOffServer::AcceptPeers() {
  while (QLocalSocket* peer = server_->nextPendingConnection()) {
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (peers_ >= kMaxPeers || !PeerIsSameUser(peer->socketDescriptor())) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    ++peers_;
    QObject::connect(peer, &QObject::destroyed, this, [this] { --peers_; });
    QObject::connect(peer, &QLocalSocket::readyRead, this, [this, peer] { ReadPeer(peer); });
    QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { peer->abort(); });
    if (peer->bytesAvailable() > 0) ReadPeer(peer);
  }
}

void THandOffServer::ReadPeer(QLocalSocket* peer) {
  QByteArray bytes = peer->property(kBufferProperty).toByteArray();
  // Never hold more than one record's worth of a peer's bytes.
  const qint64 room = qint64(kHandOffHeaderSize + kMaxHandOffPayload + 1) - bytes.size();
  bytes += peer->read(std::max<qint64>(room, 0));
  const THandOffResult parsed =
      ParseHandOff(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
  switch (parsed.Status) {
    case THandOffParse::hpIncomplete:
      peer->setProperty(kBufferProperty, bytes);
      return;
    case THandOffParse::hpInvalid:
      peer->abort();
      return;
    case THandOffParse::hpComplete:
      // Kept, so that any further byte from this peer makes it invalid.
      peer->setProperty(kBufferProperty, bytes);
      peer->write(&kHandOffAccepted, 1);
      peer->disconnectFromServer();
      // Answer first, then act: the sender need not wait for a document to open.
      QTimer::singleShot(0, this, [this, text = parsed.Text] {
        if (onReceived_) onReceived_(text);
      });
      return;
  }
}

}  // namespace zn
