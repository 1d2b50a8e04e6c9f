// Only a process of the same user may hand a document over, and a listener of
// another user is never sent one. Needs root, to run a peer as another user.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/hand_off_record.h"
#include "platform/qt/hand_off_channel.h"
#include "serve_events.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

int ConnectTo(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Runs Body in a child process that has become another user; its exit code.
template <class TBody>
pid_t AsOtherUser(TBody body) {
  const pid_t child = fork();
  if (child == 0) _exit(setuid(kOtherUser) == 0 ? body() : 99);
  return child;
}

class HandOffPeerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // A folder every user may enter, so that only the peer check decides.
    chmod(temp_.Path().c_str(), 0777);
  }
  test::TTempFolder temp_;
  std::string socket_ = temp_ / "shared.handoff";
};

TEST_F(HandOffPeerTest, AnotherUsersRecordIsRefused) {
  std::vector<std::string> received;
  THandOffServer server([&](const std::string& text) { received.push_back(text); });
  ASSERT_TRUE(server.Listen(socket_));
  chmod(socket_.c_str(), 0777);
  const pid_t child = AsOtherUser([this] {
    const int fd = ConnectTo(socket_);
    if (fd < 0) return 1;
    const auto record = *EncodeHandOff("/tmp/planted.znx");
    // The server may drop the connection before the record is out: that is
    // a refusal too, not a reason to die of a broken pipe.
    if (send(fd, record.data(), record.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(record.size())) return 0;
    char answer = 0;
    // Dropped unanswered: the read ends (or fails) without the answer byte.
    return read(fd, &answer, 1) <= 0 ? 0 : 3;
  });
  int status = 0;
  test::ServeUntil([&] { return waitpid(child, &status, WNOHANG) != 0; });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(received.empty());
}

TEST_F(HandOffPeerTest, AListenerOfAnotherUserIsNoInstance) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = AsOtherUser([&] {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socket_.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0) return 1;
    chmod(socket_.c_str(), 0777);
    write(ready[1], "r", 1);
    const int peer = accept(fd, nullptr, nullptr);
    char byte = 0;
    // Whatever arrives would be a leak of the document name.
    return peer >= 0 && read(peer, &byte, 1) > 0 ? 2 : 0;
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(SendHandOff(socket_, "/home/u/private.znx", 2000).Status, THandOffSend::hsNoInstance);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace zn
