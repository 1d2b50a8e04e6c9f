#pragma once
// The one "Align/Distribute Tools" window of a document editor: created on
// first use and kept until the owner lets it go.
#include <memory>

namespace zn {

class TDocEditor;
class TAlignToolForm;
class TEditorAlignToolHost;

class TAlignToolWindow {
 public:
  TAlignToolWindow();
  ~TAlignToolWindow();
  TAlignToolWindow(const TAlignToolWindow&) = delete;
  TAlignToolWindow& operator=(const TAlignToolWindow&) = delete;

  // Closes the fly-outs and shows the window (made for Editor the first
  // time) on page 0 ("Align") or 1 ("Distribute").
  void Show(TDocEditor& editor, int page);
  // Null before the first Show.
  TAlignToolForm* Form() const { return form_.get(); }

 private:
  std::unique_ptr<TEditorAlignToolHost> host_;
  std::unique_ptr<TAlignToolForm> form_;  // after the host: freed first
};

}  // namespace zn
