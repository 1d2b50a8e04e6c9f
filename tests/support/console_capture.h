#pragma once
// Catches what a stretch of a test writes to the console: standard output
// and standard error at the file-descriptor level (printf, std::cout,
// std::cerr and the writes of libraries alike) and Qt's messages (qDebug,
// qWarning ...), which a message handler of the capture takes meanwhile.
// One capture at a time, GUI thread only.
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zn::test {

class TConsoleCapture {
 public:
  TConsoleCapture() {
    std::fflush(stdout);
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_) return;
    savedOut_ = dup(STDOUT_FILENO);
    savedErr_ = dup(STDERR_FILENO);
    dup2(fileno(file_), STDOUT_FILENO);
    dup2(fileno(file_), STDERR_FILENO);
    Active() = this;
    previousHandler_ = qInstallMessageHandler(&TakeQtMessage);
  }
  ~TConsoleCapture() {
    Stop();
    if (file_) std::fclose(file_);
  }
  TConsoleCapture(const TConsoleCapture&) = delete;
  TConsoleCapture& operator=(const TConsoleCapture&) = delete;

  // Passes over the Qt message Text: for notes of the platform the tests
  // run on, which the program does not write.
  void IgnoreQtMessage(std::string text) { ignored_.push_back(std::move(text)); }

  // Ends the capture (once) and gives everything written meanwhile: the
  // streams' bytes, then Qt's messages a line each.
  std::string Stop() {
    if (Active() != this) return captured_;
    qInstallMessageHandler(previousHandler_);
    Active() = nullptr;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut_, STDOUT_FILENO);
    dup2(savedErr_, STDERR_FILENO);
    close(savedOut_);
    close(savedErr_);
    std::rewind(file_);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) captured_.append(buffer, n);
    captured_ += qtMessages_;
    return captured_;
  }

 private:
  static TConsoleCapture*& Active() {
    static TConsoleCapture* active = nullptr;
    return active;
  }
  static void TakeQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    TConsoleCapture* capture = Active();
    const std::string message = text.toStdString();
    if (!capture || std::find(capture->ignored_.begin(), capture->ignored_.end(), message) != capture->ignored_.end())
      return;
    capture->qtMessages_ += "Qt: " + message + '\n';
  }

  std::FILE* file_ = nullptr;
  int savedOut_ = -1;
  int savedErr_ = -1;
  QtMessageHandler previousHandler_ = nullptr;
  std::vector<std::string> ignored_;
  std::string qtMessages_;
  std::string captured_;
};

}  // namespace zn::test
