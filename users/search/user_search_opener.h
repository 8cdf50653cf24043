#pragma once
// The users page's one user search dialog: opened with the page's keyword, handed
// each further keyword while it exists, and freed once its window is gone (the
// closing notice it posts may come more than once, and the read-status dialog of a
// note posts the same number while the search window still lives).
#include <memory>

#include "platform/win_types.h"

class CUserSearchDialog;

class CUserSearchOpener {
 public:
  CUserSearchOpener();
  ~CUserSearchOpener();

  // An empty keyword is told over `alertOwner`; otherwise the dialog opens with it,
  // or the open one searches it.
  void OpenOrSearch(const CString& keyword, HWND alertOwner);
  // UM_USER_SEARCH_CLOSED: frees the dialog when its window is gone.
  void OnClosed();
  // The page goes: the dialog goes with it.
  void CloseDialog();
  CUserSearchDialog* Dialog() const { return dialog_.get(); }

 private:
  std::unique_ptr<CUserSearchDialog> dialog_;
};
