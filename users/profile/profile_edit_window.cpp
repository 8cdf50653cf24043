#include "users/profile/profile_edit_window.h"

#include <type_traits>

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/tab_menu_records.h"
#include "common/window_factory.h"
#include "common/window_kinds.h"
#include "platform/window/window_api.h"
#include "ui/skin/close_on_escape.h"
#include "users/profile/captioned_view_frame.h"

namespace {

bool FirstGenerationPhotoHidden() {
  return ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y") &&
         qv::SiteProfile().Get(&SiteProfileValues::allowPhotoHiding) != 0;
}

}  // namespace

template <typename ViewClass>
CSize CProfileEditFrame<ViewClass>::FrameSize() {
  if constexpr (std::is_same_v<ViewClass, CProfileEditView2>) {
    return CSize(360, 410);
  } else {
    int width = 340, height = 535;
    if (!CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_CHAT)) height -= 150;
    if (FirstGenerationPhotoHidden()) height -= 130;
    if (qv::SiteValues().Get(&SiteEditionValues::fontScale) > 1.0f) width += 80;
    return CSize(width, height);
  }
}

// The first generation always belongs to the main window.
template <typename ViewClass>
BOOL CProfileEditFrame<ViewClass>::Open(const CRect& rect, CWnd* parent) {
  const CSize size = FrameSize();
  const CRect placed(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
  CWnd* owner = parent;
  if constexpr (!std::is_same_v<ViewClass, CProfileEditView2>)
    owner = CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd());
  return CreateFrame(&placed, FALSE, TRUE, FRAME_NORMAL, owner);
}

template <typename ViewClass>
LRESULT CProfileEditFrame<ViewClass>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(WINDOW_KIND_PROFILE_EDIT);
      ShowViewUnderCaption(*this, view_);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      FitViewInsideFrame(view_, lParam);
      return result;
    }
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

template <typename ViewClass>
BOOL CProfileEditFrame<ViewClass>::PreTranslateMessage(MSG* msg) {
  return PreTranslateCloseOnEscape(this, msg);
}

template class CProfileEditFrame<CProfileEditView>;
template class CProfileEditFrame<CProfileEditView2>;

void InstallProfileEditWindowCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::ProfileEditor, [](const WindowRequest& request) -> CWnd* {
    const auto* parent = std::any_cast<HWND>(&request.args);
    CProfileEditWindowInterface* frame = nullptr;
    if (request.variant == 2) frame = new CProfileEditWindow2();
    else frame = new CProfileEditWindow();
    if (!frame->Open(request.rect, parent != nullptr ? CWnd::FromHandle(*parent) : nullptr)) {
      delete frame;
      return nullptr;
    }
    frame->KeepInWorkArea();
    return frame;
  });
}
