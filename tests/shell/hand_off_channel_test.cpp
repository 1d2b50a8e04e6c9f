/*
 * Runs a hand-off server on a socket in a temporary folder and sends arguments to it from the same
 * process. Sending blocks until an answer comes, so each send or raw peer that needs the server
 * runs on a second thread while the test thread serves events. Accepted texts are collected by the
 * fixture's callback, which lets a test check both what the sender was told and what the server
 * took in.
 */
#include "platform/qt/hand_off_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include <QCoreApplication>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include "platform/hand_off_record.h"
#include "serve_events.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::ServeUntil;

// The sender blocks until answered, so it runs beside the serving thread.
THandOffSendResult SendWhileServing(const std::string& socket, const std::string& argument) {
  // The lambda borrows both strings by reference, which holds because get() waits for the thread
  // before this function returns.
  auto sent = std::async(std::launch::async, [&] { return SendHandOff(socket, argument, 3000); });
  // A wait of zero seconds only asks whether the send is done, so this thread goes on serving. A
  // blocking wait here would leave the sender without an answer until its timeout.
  ServeUntil([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  return sent.get();
}

class HandOffChannelTest : public testing::Test {
 protected:
  // The callback writes to received_, so server_ is declared after it and is destroyed first.
  HandOffChannelTest() : server_([this](const std::string& text) { received_.push_back(text); }) {}

  test::TTempFolder temp_;
  std::string socket_ = temp_ / "zantrel.handoff";
  std::vector<std::string> received_;
  THandOffServer server_;
};

TEST_F(HandOffChannelTest, TheRunningInstanceReceivesEachArgument) {
  ASSERT_TRUE(server_.Listen(socket_));
  for (const std::string argument : {"/home/u/Signs/shop front.znx", ""}) {
    const THandOffSendResult sent = SendWhileServing(socket_, argument);
    EXPECT_EQ(sent.Status, THandOffSend::hsDelivered) << sent.Error;
  }
  // The sender's result and the callback are separate events, so the texts are compared only once
  // both have arrived.
  ASSERT_TRUE(ServeUntil([&] { return received_.size() == 2; }));
  EXPECT_EQ(received_, (std::vector<std::string>{"/home/u/Signs/shop front.znx", ""}));
}

TEST_F(HandOffChannelTest, WithoutARunningInstanceNothingIsSent) {
  EXPECT_EQ(SendHandOff(socket_, "a.znx", 1000).Status, THandOffSend::hsNoInstance);
}

TEST_F(HandOffChannelTest, OnlyTheOwnerMayUseTheSocket) {
  ASSERT_TRUE(server_.Listen(socket_));
  struct stat info {};
  ASSERT_EQ(stat(socket_.c_str(), &info), 0);
  // The mask 077 covers all permission bits of group and others; none may be set.
  EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(HandOffChannelTest, AStaleSocketIsReplacedButALiveOneIsNot) {
  // A socket file whose instance ended without removing it.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socket_.c_str());
  // Binding creates the socket file and closing the descriptor does not remove it, which leaves a
  // path that nobody listens on.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  close(fd);
  ASSERT_TRUE(server_.Listen(socket_));

  // No callback is needed, since this server must fail to listen and so receives nothing.
  THandOffServer second(nullptr);
  std::string error;
  EXPECT_FALSE(second.Listen(socket_, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(SendWhileServing(socket_, "still.znx").Status, THandOffSend::hsDelivered);
}

TEST_F(HandOffChannelTest, PeersThatSendNoValidRecordAreDroppedUnanswered) {
  ASSERT_TRUE(server_.Listen(socket_));
  const std::vector<uint8_t> oversized = [] {
    // The length is stored low byte first, so 0, 0, 1, 0 means 1 * 65536.
    std::vector<uint8_t> bytes = {1, 0, 0, 0, 0, 0, 1, 0};  // 65536 bytes announced
    bytes.resize(bytes.size() + 65536, 'x');
    return bytes;
  }();
  // In order: a wrong tag, a text without its ending zero, a byte beyond the announced length of
  // 1, and a length over the limit.
  const std::vector<std::vector<uint8_t>> inputs = {
      {2, 0, 0, 0, 1, 0, 0, 0, 0},
      {1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'},
      {1, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      oversized,
  };
  for (const std::vector<uint8_t>& bytes : inputs) {
    auto answer = std::async(std::launch::async, [&] {
      QLocalSocket peer;
      peer.connectToServer(QString::fromStdString(socket_));
      // No value means the peer never connected, which must not pass for the empty reply expected
      // below.
      if (!peer.waitForConnected(2000)) return std::optional<QByteArray>();
      peer.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
      peer.waitForBytesWritten(2000);
      peer.waitForDisconnected(3000);
      return std::optional<QByteArray>(peer.readAll());
    });
    ASSERT_TRUE(ServeUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const std::optional<QByteArray> reply = answer.get();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->isEmpty());
  }
  // The condition is never true, so events are served up to the limit and a late callback would
  // still be noticed.
  ServeUntil([] { return false; }, 100);
  EXPECT_TRUE(received_.empty());
  // The server still serves well-behaved peers.
  EXPECT_EQ(SendWhileServing(socket_, "next.znx").Status, THandOffSend::hsDelivered);
}

}  // namespace
}  // namespace zn
