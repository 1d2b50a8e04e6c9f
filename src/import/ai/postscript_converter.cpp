/*
 * Runs Ghostscript as a child process to turn a PostScript file into a PDF. The program path is
 * settled once at construction, and each conversion checks it again before starting the process.
 * The call blocks until the process ends or its time runs out.
 */
#include "import/ai/postscript_converter.h"

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

namespace zn {
namespace {

class TGhostscriptConverter final : public IPostScriptConverter {
 public:
  TGhostscriptConverter(std::string program, int timeoutMs) : program_(std::move(program)), timeoutMs_(timeoutMs) {
    // findExecutable gives an empty string when it finds no "gs", and Available then answers
    // false.
    if (program_.empty()) program_ = QStandardPaths::findExecutable("gs").toStdString();
  }

  bool Available() const override {
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing.
    return !program_.empty() && std::filesystem::is_regular_file(program_, error);
  }

  bool ConvertToPdf(const std::string& source, const std::string& target) override {
    if (!Available()) return false;
    std::error_code error;
    // Absolute names never read as options; "%" would be a page-number
    // pattern in Ghostscript's output name.
    const std::string input = std::filesystem::absolute(source, error).string();
    QString output = QString::fromStdString(std::filesystem::absolute(target, error).string());
    output.replace("%", "%%");
    QProcess process;
    process.setProgram(QString::fromStdString(program_));
    process.setArguments({"-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET", "-sDEVICE=pdfwrite", "-dEPSCrop",
                          "-sOutputFile=" + output, "--", QString::fromStdString(input)});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // Starting and finishing each get the full timeout, so a call can take about twice timeoutMs_.
    if (!process.waitForStarted(timeoutMs_)) return false;
    if (!process.waitForFinished(timeoutMs_)) {
      process.kill();
      // The killed process gets up to a second to end before its output is removed.
      process.waitForFinished(1000);
      std::filesystem::remove(target, error);  // half written
      return false;
    }
    return std::filesystem::exists(target, error);
  }

 private:
  std::string program_;
  int timeoutMs_;
};

}  // namespace

std::unique_ptr<IPostScriptConverter> MakeGhostscriptConverter(std::string program, int timeoutMs) {
  return std::make_unique<TGhostscriptConverter>(std::move(program), timeoutMs);
}

}  // namespace zn
