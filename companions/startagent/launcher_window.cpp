/*
 * Shows an update's progress and ties the worker thread's life to the window. Creation loads the
 * pictures and sets a one-shot timer; the timer reads Launcher.xml and starts the worker, whose
 * messages change the status, error or progress that the next paint draws. The window and the
 * worker share stop_, which OnDestroy and StopUpdate set; only StopUpdate also joins the thread.
 * Success, error and the close box all end in WM_CLOSE, and OnDestroy then tells the owner through
 * endOfRun_.
 */
#include "companions/startagent/launcher_window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "companions/frame/companion_frame.h"
#include "companions/startagent/launcher_window_messages.h"
#include "companions/startagent/update_steps.h"
#include "platform/draw/memory_dc.h"
#include "platform/draw/window_dc.h"
#include "platform/window/copy_data.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"

namespace {

constexpr Gdiplus::ARGB kStatusColour = 0x96FFFFFF;  // white at alpha 150
const CString kStatusFontFamily = QStringLiteral(u"나눔고딕");

// Skins/Custom/<name> when it is there, else Skins/<name>; none when neither loads.
std::unique_ptr<Gdiplus::Image> LoadSkin(const CString& name) {
  const CString folder = companion::ProgramFolderPath();
  CString path = folder + "/Skins/Custom/" + name;
  // The choice rests on the file being there, not on its loading: a Custom picture that cannot be
  // decoded gives none, and Draw then leaves that picture out.
  if (!QFileInfo(path).isFile()) path = folder + "/Skins/" + name;
  if (!QFileInfo(path).isFile()) return nullptr;
  auto image = std::make_unique<Gdiplus::Image>(path);
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0) return nullptr;
  return image;
}

CString LauncherXmlError(LauncherXmlResult result) {
  switch (result) {
    case LauncherXmlResult::kMissing:
      return QStringLiteral(u"Launcher.xml 파일을 찾을수 없습니다.");
    case LauncherXmlResult::kUnreadable:
      return QStringLiteral(u"Launcher.xml 파일을 읽을수 없습니다.");
    case LauncherXmlResult::kBadUrl:
      return QStringLiteral(u"업데이트 주소가 올바르지 않습니다.");
    case LauncherXmlResult::kBadProgram:
      return QStringLiteral(u"실행파일 명이 올바르지 않습니다.");
    case LauncherXmlResult::kRead:
      break;
  }
  return CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CLauncherWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_TIMER()
  ON_MESSAGE(UM_UPDATE_STATUS, &CLauncherWindow::OnUpdateStatus)
  ON_MESSAGE(UM_UPDATE_PROGRESS, &CLauncherWindow::OnUpdateProgress)
  ON_MESSAGE(UM_UPDATE_ERROR, &CLauncherWindow::OnUpdateError)
  ON_MESSAGE(UM_UPDATE_FINISHED, &CLauncherWindow::OnUpdateFinished)
END_MESSAGE_MAP()

CLauncherWindow::~CLauncherWindow() {
  // The window goes first, so that a text the worker still sends does not wait for a thread that
  // is itself blocked in the join. The join must come before the members go: the worker holds a
  // pointer to stop_, and destroying a joinable std::thread ends the program.
  DestroyWindow();
  StopUpdate();
}

BOOL CLauncherWindow::CreateLauncherWindow() {
  const CString className = companion::LauncherClassName();
  WNDCLASS windowClass;
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.hCursor = LoadCursor(0, IDC_ARROW);
  windowClass.lpszClassName = className;
  RegisterWindowClass(windowClass);
  QRect screen(0, 0, 1024, 768);
  if (QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry();
  const int left = screen.width() / 2 - kWidth / 2;
  // 58 is half of kHeight (117 / 2, cut). On a 1024 x 768 screen the window's corner is at 512 -
  // 240 = 272 and 384 - 58 = 326.
  const int top = screen.height() / 2 - 58;
  if (!CreateEx(WS_EX_TOPMOST, className, kTitle, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                CRect(left, top, left + kWidth, top + kHeight), nullptr, 0)) {
    return FALSE;
  }
  // Every listener takes the raise request; listening is what other programs look for.
  AcceptCopyDataCodes({qv::kRaiseWindowCode});
  return TRUE;
}

void CLauncherWindow::StopUpdate() {
  stop_ = true;
  // joinable() is false when no worker was started or it has been joined already, so StopUpdate
  // may be called more than once, as the destructor does after an earlier call by the owner.
  if (worker_.joinable()) worker_.join();
}

int CLauncherWindow::OnCreate(LPCREATESTRUCT cs) {
  const int result = CWnd::OnCreate(cs);
  background_ = LoadSkin("update_bg.png");
  bar_ = LoadSkin("update_progress.png");
  SetTimer(kStartTimer, startDelayMs_, nullptr);
  return result;
}

void CLauncherWindow::OnDestroy() {
  // The worker's later messages find no window; it stops at its next look.
  stop_ = true;
  AcceptCopyDataCodes({});
  background_.reset();
  bar_.reset();
  CWnd::OnDestroy();
  // Last, because it ends the owner's loop: by now the pictures are released and the window no
  // longer listens.
  if (endOfRun_) endOfRun_();
}

void CLauncherWindow::Draw(CDC* dc, const CRect& client) {
  Gdiplus::Graphics graphics(dc);
  if (background_) {
    graphics.DrawImage(background_.get(), Gdiplus::Rect(0, 0, client.Width(), client.Height()), 0, 0,
                       static_cast<Gdiplus::INT>(background_->GetWidth()), static_cast<Gdiplus::INT>(background_->GetHeight()),
                       Gdiplus::UnitPixel);
  }
  if (!status_.isEmpty()) {
    Gdiplus::Font font(kStatusFontFamily, 9.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::SolidBrush brush{Gdiplus::Color(kStatusColour)};
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    // The text box is 17 pixels in from both sides, 446 wide in a 480 client area. A longer text
    // stays on one line and is shortened with an ellipsis.
    graphics.DrawString(status_, static_cast<Gdiplus::INT>(status_.size()), &font,
                        Gdiplus::RectF(17, 85, static_cast<Gdiplus::REAL>(client.Width() - 34), 14), &format, &brush);
  }
  if (progress_ > 0 && bar_) {
    const int height = static_cast<int>(bar_->GetHeight());
    // The picture is uncovered from the left, not squeezed: at progress 250 its left quarter is
    // drawn 110 pixels wide (250 * 0.442 = 110.5, cut). The y of 75 - height keeps the bar's
    // bottom edge at 75 whatever the picture's height.
    const int sourceWidth = static_cast<int>(static_cast<double>(bar_->GetWidth()) / 1000.0 * progress_);
    const int width = static_cast<int>(progress_ * 0.442);
    graphics.DrawImage(bar_.get(), Gdiplus::Rect(19, 75 - height, width, height), 0, 0, sourceWidth, height,
                       Gdiplus::UnitPixel);
  }
}

void CLauncherWindow::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  // Everything is drawn off screen and copied in one go; with OnEraseBkgnd erasing nothing, a
  // repaint for each progress step does not flicker.
  CImageDC memory(client.Width(), client.Height(), RGB(255, 255, 255));
  Draw(&memory, client);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

// The right and lower bounds are exclusive: x 456 to 472 and y 10 to 24 are inside.
bool CLauncherWindow::InCloseBox(CPoint point) { return point.x >= 456 && point.x < 473 && point.y >= 10 && point.y < 25; }

void CLauncherWindow::OnMouseMove(UINT flags, CPoint point) {
  if (InCloseBox(point)) SetCursor(LoadCursor(0, IDC_HAND));
  CWnd::OnMouseMove(flags, point);
}

void CLauncherWindow::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  if (InCloseBox(point)) {
    // Sent, not posted, so the window may be gone when this returns; nothing after it may use the
    // window.
    SendMessage(WM_CLOSE);
    return;
  }
  ++dragStarts_;
  // A press reported as one on the caption makes the window system move the window, which has no
  // caption of its own.
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CLauncherWindow::OnTimer(UINT_PTR id) {
  // A timer repeats until it is killed, so each is killed before its work. A second start tick
  // would assign a new thread to a worker_ that is still joinable, which ends the program.
  if (id == kCloseTimer) {
    KillTimer(kCloseTimer);
    PostMessage(WM_CLOSE);
  } else if (id == kStartTimer) {
    KillTimer(kStartTimer);
    CheckForUpdates();
  }
  CWnd::OnTimer(id);
}

void CLauncherWindow::CheckForUpdates() {
  SetStatus(QStringLiteral(u"업데이트를 확인 중입니다."));
  CString listUrl;
  CString program;
  const LauncherXmlResult read = ReadLauncherXml(companion::ProgramFolderPath() + "/Launcher.xml", listUrl, program);
  // Stored before the result is checked, so a program name that was found reaches the outcome even
  // when the rest of Launcher.xml is refused.
  if (outcome_ != nullptr && !program.isEmpty()) outcome_->clientProgram = program;
  if (read != LauncherXmlResult::kRead) {
    ShowError(LauncherXmlError(read));
    return;
  }
  job_.window = m_hWnd;
  job_.listUrl = listUrl;
  job_.programFolder = companion::ProgramFolderPath();
  job_.stop = &stop_;
  job_.stallTimeoutMs = stallTimeoutMs_;
  job_.outcome = outcome_;
  // The thread gets its own copy of the job, but the copy's stop and outcome still point to shared
  // objects, which must outlive the worker.
  worker_ = std::thread([job = job_] { RunUpdate(job); });
}

void CLauncherWindow::SetStatus(const CString& text) {
  if (text == status_) return;
  status_ = text;
  Invalidate(FALSE);
}

void CLauncherWindow::ShowError(const CString& text) {
  error_ = text;
  SetStatus(text);
  // kCloseTimer is the timer's id, which happens to be 3000 too; the second argument is the delay
  // in milliseconds that leaves the error readable.
  SetTimer(kCloseTimer, 3000, nullptr);
}

LRESULT CLauncherWindow::OnUpdateStatus(WPARAM text, LPARAM) {
  // The pointer is good only while the worker waits in its send, so the text is copied into
  // status_ before this returns.
  SetStatus(*reinterpret_cast<const CString*>(text));
  return 0;
}

LRESULT CLauncherWindow::OnUpdateProgress(WPARAM progress, LPARAM) {
  const int value = static_cast<int>(progress);
  // Only a changed value repaints; the worker may post the same one many times.
  if (value != progress_) {
    progress_ = value;
    Invalidate(FALSE);
  }
  return 0;
}

LRESULT CLauncherWindow::OnUpdateError(WPARAM text, LPARAM) {
  ShowError(*reinterpret_cast<const CString*>(text));
  return 0;
}

LRESULT CLauncherWindow::OnUpdateFinished(WPARAM, LPARAM) {
  PostMessage(WM_CLOSE);
  return 0;
}
