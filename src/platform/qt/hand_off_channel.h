#pragma once
// The single-instance channel: the running instance listens on a local
// socket that only its own user can reach, and a second start sends its
// first argument there (see platform/hand_off_record.h) instead of opening
// a window. The socket is per user and per desktop session, so two users (or
// two desktops of one user) each keep their own instance.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QObject>

class QLocalServer;
class QLocalSocket;

namespace zn {

// The socket of this user's session: $XDG_RUNTIME_DIR/zantrel-<display>.handoff
// (the runtime folder is private to the user), else a name in the temporary
// folder that carries the user id.
std::string HandOffSocketName();

enum class THandOffSend : uint8_t {
  hsNoInstance,  // nobody listens: this start becomes the running instance
  hsDelivered,   // the running instance took the record
  hsFailed,      // an instance answered but the record did not get through
};

struct THandOffSendResult {
  THandOffSend Status = THandOffSend::hsNoInstance;
  std::string Error;
};

// Sends Argument to the instance listening on SocketName and waits (at most
// TimeoutMs for each stage) until it confirms the record. A listener of
// another user counts as no instance.
THandOffSendResult SendHandOff(const std::string& socketName, std::string_view argument, int32_t timeoutMs = 5000);

class THandOffServer : public QObject {
 public:
  // Called on the GUI thread with the argument of each valid record, after
  // the sender has been answered.
  using TReceived = std::function<void(const std::string& argument)>;

  explicit THandOffServer(TReceived onReceived, QObject* parent = nullptr);
  ~THandOffServer() override;

  // Listens on SocketName with owner-only access. A socket file left behind
  // by an instance that ended without removing it is replaced; a live
  // listener is not: then false, with the reason in Error.
  bool Listen(const std::string& socketName, std::string* error = nullptr);
  bool Listening() const;

  // A peer that has not sent its whole record by then is dropped.
  static constexpr int32_t kPeerTimeoutMs = 5000;
  // Peers served at the same time; more are turned away.
  static constexpr int32_t kMaxPeers = 8;

 private:
  void AcceptPeers();
  void ReadPeer(QLocalSocket* peer);

  TReceived onReceived_;
  std::unique_ptr<QLocalServer> server_;
  int32_t peers_ = 0;
};

}  // namespace zn
