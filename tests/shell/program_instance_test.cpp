// Two processes of the program on one user session: the single-instance
// hand-off end to end.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/qt/hand_off_channel.h"
#include "serve_events.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

using test::ServeUntil;

// Builds the bytes a hand-off should send: the four bytes 1, 0, 0, 0, then a four-byte length with
// the low byte first, then the text and a closing zero. The length counts that zero, so "dupok"
// gives length 6 and 14 bytes in all, and no argument gives length 1 and 9 bytes.
QByteArray Record(const std::optional<std::string>& argument) {
  const std::string text = argument.value_or("");
  // The explicit size 4 keeps the zero bytes; without it the array would stop at the first one.
  QByteArray bytes("\x01\x00\x00\x00", 4);
  const auto length = static_cast<uint32_t>(text.size() + 1);
  for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>(length >> shift));
  bytes.append(text.data(), static_cast<qsizetype>(text.size()));
  bytes.append('\0');
  return bytes;
}

// A private session: its own runtime, settings, data and cache folders and
// the headless platform, for this test and the programs it starts.
class ProgramInstanceTest : public testing::Test {
 protected:
  ProgramInstanceTest() {
    std::filesystem::create_directories(runtime_);
    chmod(runtime_.c_str(), 0700);
    env_.Set("XDG_RUNTIME_DIR", runtime_);
    env_.Set("XDG_CONFIG_HOME", temp_ / "config");
    env_.Set("XDG_DATA_HOME", temp_ / "data");
    env_.Set("XDG_CACHE_HOME", temp_ / "cache");
    env_.Set("QT_QPA_PLATFORM", "offscreen");
    // The hand-off is seen in the developer trace lines the programs write.
    env_.Set("ZANTREL_DEBUG_OUTPUT", "1");
    env_.Set("DISPLAY", std::nullopt);
    env_.Set("WAYLAND_DISPLAY", std::nullopt);
    // Asked for last, once the environment above names the private folders.
    socket_ = HandOffSocketName();
  }
  // Ends programs a test leaves running. This body runs before the members are destroyed, so the
  // processes are gone before their folders and environment are.
  ~ProgramInstanceTest() override {
    for (QProcess* p : programs_) {
      p->kill();
      p->waitForFinished(5000);
      delete p;
    }
  }

  // The child gets a copy of the environment as it is now, so a test must change env_ before
  // calling this. The fixture owns the process; the returned reference stays valid as programs_
  // grows, since that holds pointers.
  QProcess& Start(const QStringList& args) {
    auto* program = new QProcess;
    programs_.push_back(program);
    program->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    program->start(QString::fromStdString(test::FromExecutableFolder(ZN_PROGRAM_REL)), args);
    EXPECT_TRUE(program->waitForStarted(5000));
    return *program;
  }
  // Also true for a program that failed to start.
  static bool Finished(QProcess& program) { return program.state() == QProcess::NotRunning; }

  test::TTempFolder temp_;
  // Built from temp_, so it must stay declared after it.
  std::string runtime_ = temp_ / "run";
  test::TScopedEnv env_;
  std::string socket_;
  std::vector<QProcess*> programs_;
};

// Stands in for the running instance: takes what a second start sends and
// confirms it.
class TRecordingInstance {
 public:
  explicit TRecordingInstance(const std::string& socket) {
    // Takes effect only if set before listen().
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    EXPECT_TRUE(server_.listen(QString::fromStdString(socket)));
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
      QLocalSocket* peer = server_.nextPendingConnection();
      QObject::connect(peer, &QLocalSocket::readyRead, [this, peer] {
        // A record may arrive in several pieces, so they are gathered until the length fits.
        bytes_ += peer->readAll();
        // The size check comes first because bytes 4 and 5 are read next. They are the low half of
        // the length: 6 and 0 for "dupok", so the reply goes out at 8 + 6 = 14 bytes. The unsigned
        // casts keep values above 127 from turning negative.
        if (bytes_.size() >= 8 && bytes_.size() == 8 + static_cast<uint8_t>(bytes_[4]) + 256 * uint8_t(bytes_[5])) {
          peer->write("\x01", 1);
          peer->flush();
        }
      });
    });
  }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QLocalServer server_;
  QByteArray bytes_;
};

TEST_F(ProgramInstanceTest, ASecondStartHandsItsArgumentOverAndEnds) {
  const std::optional<std::string> cases[] = {"/home/u/Signs/shop front.znx", std::nullopt, "dupok"};
  for (const std::optional<std::string>& argument : cases) {
    // Made anew each round, so its bytes start empty and the socket name is released before the
    // next listen().
    TRecordingInstance running(socket_);
    QProcess& second = Start(argument ? QStringList{QString::fromStdString(*argument)} : QStringList{});
    // Serving events here lets the recording server, which lives in this process, accept and
    // confirm while the second program waits.
    ASSERT_TRUE(ServeUntil([&] { return Finished(second); })) << argument.value_or("(none)");
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(running.Bytes(), Record(argument)) << argument.value_or("(none)");
  }
}

TEST_F(ProgramInstanceTest, DupokStartsAFullSecondInstance) {
  TRecordingInstance running(socket_);
  QProcess& second = Start({"DUPOK"});
  // It offers nothing to the running instance and keeps running.
  ServeUntil([&] { return Finished(second); }, 3000);
  EXPECT_FALSE(Finished(second)) << second.readAllStandardError().toStdString();
  // (It only asks whether the socket is taken, without sending.)
  EXPECT_TRUE(running.Bytes().isEmpty());
}

TEST_F(ProgramInstanceTest, TheRunningProgramOpensTheHandedOverDocument) {
  QProcess& first = Start({});
  // Also stops if the program ends early, so the next check can report its error output without a
  // full wait.
  ASSERT_TRUE(ServeUntil([&] { return std::filesystem::exists(socket_) || Finished(first); }));
  ASSERT_FALSE(Finished(first)) << first.readAllStandardError().toStdString();
  // "DUPOK" beside it neither takes nor steals the hand-off.
  QProcess& beside = Start({"DUPOK"});
  QProcess& second = Start({"/home/u/Signs/menu board.znx"});
  ASSERT_TRUE(ServeUntil([&] { return Finished(second); }));
  EXPECT_EQ(second.exitCode(), 0);
  QByteArray log;
  ServeUntil([&] {
    // Each read empties the buffer, so the pieces are joined; the line may arrive split.
    log += first.readAllStandardError();
    return log.contains("menu board.znx");
  });
  EXPECT_TRUE(log.contains("HandOff\t    /home/u/Signs/menu board.znx")) << log.toStdString();
  EXPECT_FALSE(Finished(beside));
  EXPECT_FALSE(beside.readAllStandardError().contains("menu board"));
}

TEST_F(ProgramInstanceTest, WithoutADisplayTheProgramSaysSoAndEnds) {
  // The fixture already gave DISPLAY and WAYLAND_DISPLAY no value, so this takes away the
  // remaining platform choice; it must precede Start.
  env_.Set("QT_QPA_PLATFORM", std::nullopt);
  QProcess& program = Start({});
  ASSERT_TRUE(ServeUntil([&] { return Finished(program); }));
  EXPECT_EQ(program.exitCode(), 2);
  EXPECT_TRUE(program.readAllStandardError().contains("no display"));
}

}  // namespace
}  // namespace zn
