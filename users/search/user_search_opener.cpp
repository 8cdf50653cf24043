// The users page's one user search dialog: opened, handed keywords and freed.
#include "users/search/user_search_opener.h"

#include "common/alert_box.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "users/search/user_search_dialog.h"

CUserSearchOpener::CUserSearchOpener() = default;
CUserSearchOpener::~CUserSearchOpener() = default;

void CUserSearchOpener::OpenOrSearch(const CString& keyword, HWND alertOwner) {
  if (keyword.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"검색어를 입력하세요"), alertOwner);
    return;
  }
  // The object can outlast its window until OnClosed runs, so the window is tested as well; a dead
  // one is replaced by a new dialog below.
  if (dialog_ && ::IsWindow(dialog_->GetSafeHwnd())) {
    // The message owns this copy of the keyword, and OnSearchText takes it over.
    qv::PostOwned(dialog_->GetSafeHwnd(), UM_USER_SEARCH_TEXT, std::make_unique<CString>(keyword));
    return;
  }
  UserSearchDialogOptions options;
  options.size = UserSearchDialogSize();
  options.keyword = keyword;
  options.title = QStringLiteral(u"직원 검색");
  options.header = true;
  auto dialog = std::make_unique<CUserSearchDialog>(options);
  if (!dialog->CreateAndShow()) return;
  // The dialog is stored only once its window exists; after a failure the local object is freed
  // and dialog_ keeps its value.
  dialog_ = std::move(dialog);
}

void CUserSearchOpener::OnClosed() {
  if (dialog_ && !::IsWindow(dialog_->GetSafeHwnd())) dialog_.reset();
}

void CUserSearchOpener::CloseDialog() { dialog_.reset(); }
