#include "notes/lists/old_note_import_dialog.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_kinds.h"
#include "notes/lists/old_note_import.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr UINT kDefaultCharset = 1;
constexpr UINT kSwissFamily = 32;
constexpr int kLineHeight = 42;
const CString kOldNotesFolderKey = QStringLiteral("OldMessage");

void PostText(HWND view, UINT message, const CString& text) {
  qv::PostOwned(view, message, std::make_unique<CString>(text));
}

// Everything the import shows reaches the view by posted messages: the thread never
// waits on the user-interface thread.
class PostingObserver : public OldNoteImportObserver {
 public:
  PostingObserver(HWND view, std::shared_ptr<std::atomic<bool>> stop) : view_(view), stop_(std::move(stop)) {}
  void ShowStatus(const CString& text) override { PostText(view_, UM_OLD_NOTE_STATUS, text); }
  void ShowPercent(int percent) override { PostMessage(view_, UM_OLD_NOTE_PERCENT, static_cast<WPARAM>(percent), 0); }
  void ShowRefusal(const CString& text) override { PostText(view_, UM_OLD_NOTE_REFUSED, text); }
  bool StopRequested() const override { return stop_->load(); }

 private:
  HWND view_;
  std::shared_ptr<std::atomic<bool>> stop_;
};

void RunImportThread(HWND view, std::shared_ptr<std::atomic<bool>> stop) {
  PostingObserver observer(view, stop);
  const bool finished = ImportOldNotes(observer);
  if (finished && !stop->load()) {
    qv::PostOwned(CMessengerMgr::GetInstance().GetMainWnd(), UM_SHOW_NOTE_BOX,
                  std::make_unique<CString>(kOldNotesFolderKey));
  }
  PostMessage(view, UM_OLD_NOTE_ENDED, 0, 0);
}

}  // namespace

CRect ProgressDialogRect(const CRect& parent) {
  const int left = parent.left + ((parent.Width() - CProgressDialog::kWidth) >> 1);
  const int top = parent.top + ((parent.Height() - CProgressDialog::kHeight) >> 1);
  return CRect(left, top, left + CProgressDialog::kWidth, top + CProgressDialog::kHeight);
}

// ---- CProgressView ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CProgressView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_COMMAND(CProgressView::kCloseButtonId, &CProgressView::OnClose)
  ON_MESSAGE(UM_OLD_NOTE_STATUS, &CProgressView::OnStatus)
  ON_MESSAGE(UM_OLD_NOTE_PERCENT, &CProgressView::OnPercent)
  ON_MESSAGE(UM_OLD_NOTE_REFUSED, &CProgressView::OnRefused)
  ON_MESSAGE(UM_OLD_NOTE_ENDED, &CProgressView::OnEnded)
END_MESSAGE_MAP()

CProgressView::CProgressView() : stop_(std::make_shared<std::atomic<bool>>(false)) {}

CProgressView::~CProgressView() { JoinImportThread(); }

BOOL CProgressView::CreateProgressView(const CString& text, const RECT& rect, CWnd* parent, COLORREF backColour,
                                       int mode) {
  firstLine_ = text;
  mode_ = mode;
  return CreateView(rect, parent, backColour, 0, TRUE);
}

int CProgressView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  font_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, kDefaultCharset, 0, 0, 0, kSwissFamily,
                                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  if (closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCloseButtonId)) {
    closeButton_.SetSkin(GetSkinImagePath(QStringLiteral("pop_btn_top_close.png")), RGB(255, 255, 255), RGB(0, 0, 0),
                         16, TRUE, CString(), FALSE, CString());
    SetToolTipText(&closeButton_,
                   CResourceMgr::GetInstance().GetString(QStringLiteral("ST_TOOLTIP_CLOSE"), QStringLiteral(u"닫기")));
  }
  normalBar_ = std::make_unique<Gdiplus::Image>(GetSkinImagePath(QStringLiteral("msg_img_progress_normal.png")));
  activeBar_ = std::make_unique<Gdiplus::Image>(GetSkinImagePath(QStringLiteral("msg_img_progress_active.png")));
  if (mode_ == 1) StartImportThread();
  return 0;
}

void CProgressView::StartImportThread() {
  const HWND view = m_hWnd;
  thread_ = std::thread(RunImportThread, view, stop_);
}

void CProgressView::JoinImportThread() {
  if (!thread_.joinable()) return;
  stop_->store(true);
  thread_.join();
}

void CProgressView::OnDestroy() {
  // A dialog closed from outside (the main window going) stops the import first: the
  // thread posts to this window up to its end.
  JoinImportThread();
  CUSkinView::OnDestroy();
  normalBar_.reset();
  activeBar_.reset();
}

void CProgressView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (closeButton_.m_hWnd == 0) return;
  const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
  closeButton_.MoveWindow(cx - w - 7, (GetTitleHeight() - h) / 2, w, h, TRUE);
}

void CProgressView::RequestStop() {
  stop_->store(true);
  if (CWnd* frame = GetParent()) frame->ShowWindow(SW_HIDE);
}

void CProgressView::OnClose() { RequestStop(); }

LRESULT CProgressView::OnStatus(WPARAM wParam, LPARAM) {
  status_ = qv::TakePostedValue<CString>(wParam);
  Invalidate(TRUE);
  return 0;
}

LRESULT CProgressView::OnPercent(WPARAM wParam, LPARAM) {
  const int percent = std::clamp(static_cast<int>(wParam), 0, 100);
  if (percent == percent_) return 0;
  percent_ = percent;
  InvalidateRect(&barRect_, TRUE);
  return 0;
}

LRESULT CProgressView::OnRefused(WPARAM wParam, LPARAM) {
  ShowAlertBox(qv::TakePostedValue<CString>(wParam), CMessengerMgr::GetInstance().GetMainWnd());
  return 0;
}

LRESULT CProgressView::OnEnded(WPARAM, LPARAM) {
  if (thread_.joinable()) thread_.join();
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
  return 0;
}

void CProgressView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  if (font_ != nullptr && font_->GetGdiPlusFont() != nullptr) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush black{Gdiplus::Color(0xFF000000)};
    const auto width = static_cast<Gdiplus::REAL>(w);
    graphics->DrawString(firstLine_, -1, font_->GetGdiPlusFont(), Gdiplus::RectF(0, 0, width, kLineHeight), &format,
                         &black);
    graphics->DrawString(status_, -1, font_->GetGdiPlusFont(), Gdiplus::RectF(0, kLineHeight, width, kLineHeight),
                         &format, &black);
  }
  if (!normalBar_ || !activeBar_) return;
  const int iw = static_cast<int>(normalBar_->GetWidth()), ih = static_cast<int>(normalBar_->GetHeight());
  const int x = (w - iw) / 2;
  barRect_ = CRect(x, kBarTop, x + iw, kBarTop + ih);
  graphics->DrawImage(normalBar_.get(), x, kBarTop, iw, ih);
  const int active = percent_ * iw / 100;
  if (active > 0) graphics->DrawImage(activeBar_.get(), x, kBarTop, active, ih);
}

// ---- CProgressDialog --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CProgressDialog, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

int CProgressDialog::Open(const CString& text, CWnd* parent, int mode) {
  firstLine_ = text;
  mode_ = mode;
  CRect around;
  if (parent != nullptr && parent->m_hWnd != 0) parent->GetWindowRect(&around);
  const CRect rect = ProgressDialogRect(around);
  return CreateFrame(&rect, FALSE, FALSE, FRAME_NORMAL, parent);
}

int CProgressDialog::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(WINDOW_KIND_PROGRESS);  // before the frame joins the open-frame list with it
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  CRect r;
  GetWindowRect(&r);
  if (!view_.CreateProgressView(firstLine_, CRect(0, 0, r.Width(), r.Height()), this, RGB(255, 255, 255), mode_))
    return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CProgressDialog::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (cx != 0 && cy != 0 && view_.m_hWnd != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
}

IOpenFrame* FindOldNoteImportWindow() { return FindProgressDialog(); }

void OpenOldNoteImportDialog() {
  if (FindOldNoteImportWindow() != nullptr) return;
  auto* dialog = new CProgressDialog();
  CWnd* main = CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd());
  if (!dialog->Open(QStringLiteral(u"기존 파일들을 분석중입니다."), main, 1)) {
    delete dialog;
    return;
  }
  dialog->ShowWindow(SW_SHOW);
  dialog->KeepInWorkArea();
  dialog->BringToForeground();
}
