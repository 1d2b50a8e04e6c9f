/*
 * Runs a trace on a worker thread that the constructor starts, either afresh on a copied
 * classification or as curve generation on an earlier result. Until done_ is set, result_ belongs
 * to the worker; the release store pairs with the acquire load in Done(), so Take may then move it
 * out.
 */
#include "images/trace/trace_job.h"

#include <exception>

#include "images/trace/vectorize_session.h"

namespace zn {

std::unique_ptr<TVectorizer> CopyClassification(const TVectorizer& source) {
  auto v = std::make_unique<TVectorizer>();
  v->Bitmap = source.Bitmap;
  v->IndexMap = source.IndexMap;
  v->Palette = source.Palette ? source.Palette->Clone() : nullptr;
  v->FullPalette = source.FullPalette ? source.FullPalette->Clone() : nullptr;
  v->Width = source.Width;
  v->Height = source.Height;
  v->Silhouette = source.Silhouette;
  v->FullColorCount = source.FullColorCount;
  return v;
}

TTraceJob::TTraceJob(const TVectorizeSession& session, std::unique_ptr<TTraceResult> previous) {
  const TTraceSettings settings = session.TraceSettings();
  // A result that failed, or that belongs to another classification or bitmap, is discarded.
  reused_ = previous && previous->Run && previous->Error.empty() &&
            previous->ClassificationRevision == session.ClassificationRevision() &&
            previous->Bitmap == session.SharedBitmap();
  if (reused_) {
    result_ = std::move(previous);
    result_->Run->SetSettings(settings);
  } else {
    result_ = std::make_unique<TTraceResult>();
    result_->Bitmap = session.SharedBitmap();
    result_->Vectorizer = CopyClassification(session.Vectorizer());
    result_->Run = std::make_unique<TTraceRun>(*result_->Vectorizer, settings);
  }
  result_->ClassificationRevision = session.ClassificationRevision();
  result_->SettingsRevision = session.SettingsRevision();
  result_->Run->Stop = &stop_;
  // Started last, because Work reads reused_ and result_ at once.
  thread_ = std::thread([this] { Work(); });
}

TTraceJob::~TTraceJob() {
  // Must precede the wait, which would otherwise last until the run finished by itself.
  stop_.store(true);
  Wait();
}

void TTraceJob::Wait() {
  if (thread_.joinable()) thread_.join();
}

void TTraceJob::Work() {
  try {
    if (reused_) result_->Run->GenerateCurves();
    else result_->Run->Run();
  } catch (const ETraceStopped&) {
    result_.reset();
  } catch (const std::exception& e) {
    result_->Error = e.what();
  }
  done_.store(true, std::memory_order_release);
}

std::unique_ptr<TTraceResult> TTraceJob::Take() {
  if (!Done()) return nullptr;
  Wait();
  // The run outlives this job, and its pointer to stop_ would dangle.
  if (result_ && result_->Run) result_->Run->Stop = nullptr;
  return std::move(result_);
}

}  // namespace zn
