// The choice of system notifications: the pop-up, its option list, the list and
// submit exchanges on their workers, and the answers.
#include "alerts/system_notify_select_window.h"

#include <json/json.h>

#include <QUrl>

#include "common/alert_box.h"
#include "common/json_helpers.h"
#include "common/screen_geometry.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/http_exchange.h"
#include "platform/draw/dc.h"
#include "platform/draw/window_dc.h"
#include "platform/threads.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {

constexpr int kMinimumSchemeLength = 8;
constexpr int kBandHeight = 34;
const COLORREF kBandColour = RGB(0x27, 0x49, 0x8C);
const COLORREF kLineColour = RGB(0xDB, 0xDB, 0xDB);

// The address without its "http://" or "HTTP://"; false for any other scheme.
bool StripPlainHttp(const CString& url, CString& rest) {
  if (url.size() < kMinimumSchemeLength) return false;
  for (const char* scheme : {"http://", "HTTP://"}) {
    if (url.startsWith(QLatin1String(scheme))) {
      rest = url.mid(7);
      return true;
    }
  }
  return false;
}

struct NotifyTarget {
  CString host;
  int port = 80;
  CString path;
  CString query;
};

NotifyTarget SplitTarget(const CString& rest) {
  NotifyTarget target;
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  CString hostAndPort = slash >= 0 ? rest.left(slash) : rest;
  CString path = slash >= 0 ? rest.mid(slash) : QStringLiteral("/");
  const qsizetype colon = hostAndPort.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    target.port = hostAndPort.mid(colon + 1).toInt();
    hostAndPort = hostAndPort.left(colon);
  }
  target.host = hostAndPort;
  const qsizetype question = path.indexOf(QLatin1Char('?'));
  if (question >= 0) {
    target.query = path.mid(question + 1);
    path = path.left(question);
  }
  target.path = path;
  return target;
}

CString FormEncoded(const CString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

void RunJob(std::unique_ptr<SYSTEM_NOTIFY_REQUEST> job) {
  auto result = std::make_unique<SYSTEM_NOTIFY_RESULT>();
  result->kind = job->kind;
  result->text = RunSystemNotifyExchange(job->url);
  // A window gone meanwhile refuses the post, which frees the result.
  qv::PostOwned(job->owner, UM_SYSTEM_NOTIFY_RESULT, std::move(result));
}

}  // namespace

CString RunSystemNotifyExchange(const CString& url) {
  CString rest;
  if (!StripPlainHttp(url, rest)) return CString();
  const NotifyTarget target = SplitTarget(rest);
  if (target.host.isEmpty() || target.port <= 0) return CString();
  const std::string address =
      "http://" + target.host.toStdString() + ":" + std::to_string(target.port) + target.path.toStdString();
  qv::net::HttpRequestSpec request =
      qv::net::MakeLegacyPost(address, target.query.toUtf8().toStdString(), target.host.toStdString());
  request.headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
  // The list of notification kinds is a page of JSON, the submit's answer a short one.
  request.maxReplyBytes = qv::net::kCollectedReplyMaxBytes;
  std::string answer;
  // A failure posts what was read (normally nothing); a reply past the bound posts
  // nothing, so the list stays empty and the notice shows an empty message.
  if (qv::net::PerformHttpCollect(request, answer).pastBound) answer.clear();
  return QString::fromUtf8(answer.data(), static_cast<int>(answer.size()));
}

CString JoinNotifyChoices(const CStringArray& keys, const CStringArray& values) {
  CStringArray pairs;
  for (int i = 0; i < keys.size(); ++i)
    pairs << FormEncoded(keys[i]) + QLatin1Char(':') + FormEncoded(i < values.size() ? values[i] : CString());
  return pairs.join(QLatin1Char(','));
}

// ---- the window ----

BEGIN_MESSAGE_MAP(CSystemNotifySelectWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_COMMAND(IDC_NOTIFY_SELECT_CLOSE, &CSystemNotifySelectWindow::OnCloseCommand)
  ON_COMMAND(IDC_NOTIFY_SELECT_CANCEL, &CSystemNotifySelectWindow::OnCloseCommand)
  ON_COMMAND(IDC_NOTIFY_SELECT_OK, &CSystemNotifySelectWindow::OnOkCommand)
  ON_MESSAGE(UM_SYSTEM_NOTIFY_RESULT, &CSystemNotifySelectWindow::OnResult)
  ON_MESSAGE(UM_ALERT_CLOSED, &CSystemNotifySelectWindow::OnAlertClosed)
END_MESSAGE_MAP()

BOOL CSystemNotifySelectWindow::Open() {
  const CString cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  CRect area;
  GetTaskbarAwareScreenRect(&area, false);
  const int left = area.left + (area.Width() - kWidth) / 2;
  const int top = area.top + (area.Height() - kHeight) / 2;
  if (!CreateEx(0, cls, QStringLiteral("Quorvex7 System Notify Select Window"), WS_POPUP,
                CRect(left, top, left + kWidth, top + kHeight), nullptr, 0))
    return FALSE;
  ShowWindow(SW_SHOW);
  UpdateWindow();
  return TRUE;
}

int CSystemNotifySelectWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  font_ = CGdiMgr::GetInstance().GetFont(17, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0,
                                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_NOTIFY_SELECT_CLOSE);
  close_.SetSkin(GetSkinImagePath("btn_top_close_white.png"), kBandColour, RGB(255, 255, 255), 16, TRUE);
  ok_.Create(Text("ST_OK", u"확인"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_NOTIFY_SELECT_OK);
  ok_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255),
              qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour, 16, TRUE);
  cancel_.Create(QStringLiteral("취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_NOTIFY_SELECT_CANCEL);
  cancel_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 16, TRUE);
  options_.Create(QStringLiteral("알림 목록"), CRect(0, 0, 0, 0), this, IDC_NOTIFY_SELECT_LIST, RGB(255, 255, 255),
                  QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, TRUE, 16);
  options_.OnInitialUpdate();
  loading_.Create(this);
  RequestList();
  return 0;
}

CString CSystemNotifySelectWindow::FilledAddress(const char* key) const {
  CString address = ReadConfigTable(QLatin1String(key));
  address.replace(QLatin1String("[ID]"), GetMyUserId());
  return address;
}

void CSystemNotifySelectWindow::StartJob(const CString& url, SystemNotifyJob kind) {
  auto job = std::make_unique<SYSTEM_NOTIFY_REQUEST>(SYSTEM_NOTIFY_REQUEST{url, GetSafeHwnd(), kind});
  qv::StartWorker(QStringLiteral("SystemNotifyThread"), [job = std::shared_ptr<SYSTEM_NOTIFY_REQUEST>(std::move(job))] {
    RunJob(std::make_unique<SYSTEM_NOTIFY_REQUEST>(*job));
  }).Detach();
}

void CSystemNotifySelectWindow::RequestList() {
  loading_.Show();
  StartJob(FilledAddress("SYSTEM_NOTIFY_LIST"), SystemNotifyJob::List);
}

void CSystemNotifySelectWindow::Submit() {
  loading_.Show();
  CStringArray keys, values;
  options_.CollectKeysAndValues(keys, values);
  CString address = FilledAddress("SYSTEM_NOTIFY_SUBMIT");
  address.replace(QLatin1String("[DATA]"), JoinNotifyChoices(keys, values));
  StartJob(address, SystemNotifyJob::Submit);
}

// The service's message is shown whatever its "result" says; the box closes the
// window with it.
LRESULT CSystemNotifySelectWindow::OnResult(WPARAM wParam, LPARAM) {
  std::unique_ptr<SYSTEM_NOTIFY_RESULT> result = qv::TakePosted<SYSTEM_NOTIFY_RESULT>(wParam);
  loading_.Hide();
  if (!result) return 0;
  if (result->kind == SystemNotifyJob::Submit) {
    IOpenFrame* box = ShowAlertBox(GetJsonString(result->text, QStringLiteral("message")), GetSafeHwnd());
    answerBox_ = box != nullptr ? box->GetFrameHwnd() : 0;
  } else {
    ShowList(result->text);
  }
  return 0;
}

void CSystemNotifySelectWindow::ShowList(const CString& text) {
  Json::Value list;
  GetJsonValue(text, QStringLiteral("list"), list);
  if (list.isArray()) {
    for (const Json::Value& item : list) {
      if (!item.isObject()) continue;
      auto member = [&item](const char* name) {
        return item[name].isString() ? QString::fromStdString(item[name].asString()) : CString();
      };
      const CString key = member("key");
      options_.AddJoinedRow(key, key, member("name"), CStringArray(), member("value"), CString());
    }
  }
  options_.RequestRedraw(FALSE);
}

LRESULT CSystemNotifySelectWindow::OnAlertClosed(WPARAM, LPARAM) {
  answerBox_ = 0;
  DestroyWindow();
  return 0;
}

void CSystemNotifySelectWindow::OnCloseCommand() { DestroyWindow(); }

// ---- layout and painting ----

void CSystemNotifySelectWindow::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (ok_.GetSafeHwnd() == 0) return;
  close_.MoveWindow(cx - 25, 8, close_.GetImageWidth(), close_.GetImageHeight());
  const int bw = ok_.GetImageWidth();
  const int bh = ok_.GetImageHeight();
  ok_.MoveWindow(cx / 2 - 5 - bw, cy - 10 - bh, bw, bh);
  cancel_.MoveWindow(cx / 2 + 5, cy - 10 - cancel_.GetImageHeight(), cancel_.GetImageWidth(), cancel_.GetImageHeight());
  options_.MoveWindow(10, 44, std::max(cx - 20, 0), std::max(cy - bh - 74, 0));
}

BOOL CSystemNotifySelectWindow::OnEraseBkgnd(CDC* dc) {
  if (dc == nullptr) return TRUE;
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width();
  const int cy = client.Height();
  const int bh = ok_.GetSafeHwnd() != 0 ? ok_.GetImageHeight() : 0;
  CUMemDC mem(dc, &client);
  mem.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
  mem.FillSolidRect(0, 0, cx, kBandHeight, kBandColour);
  if (font_ != nullptr) {
    CFont* previous = mem.SelectObject(font_);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(255, 255, 255));
    CRect band(0, 0, cx, kBandHeight);
    mem.DrawText(QStringLiteral("알림 선택"), &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    mem.SelectObject(previous);
  }
  mem.FillSolidRect(0, kBandHeight, cx, 1, kLineColour);
  mem.FillSolidRect(0, cy - bh - 20, cx, 1, kLineColour);
  const CRect listArea(9, 43, cx - 10, cy - bh - 30);
  mem.FillSolidRect(listArea.left, listArea.top, listArea.Width(), 1, kLineColour);
  mem.FillSolidRect(listArea.left, listArea.bottom, listArea.Width() + 1, 1, kLineColour);
  mem.FillSolidRect(listArea.left, listArea.top, 1, listArea.Height(), kLineColour);
  mem.FillSolidRect(listArea.right, listArea.top, 1, listArea.Height(), kLineColour);
  // The black border around the window.
  mem.FillSolidRect(0, 0, cx, 1, RGB(0, 0, 0));
  mem.FillSolidRect(0, cy - 1, cx, 1, RGB(0, 0, 0));
  mem.FillSolidRect(0, 0, 1, cy, RGB(0, 0, 0));
  mem.FillSolidRect(cx - 1, 0, 1, cy, RGB(0, 0, 0));
  mem.CopyToTarget();
  return TRUE;
}

void CSystemNotifySelectWindow::OnPaint() { CPaintDC dc(this); }

HWND OpenSystemNotifySelectWindowNow() {
  auto* window = new CSystemNotifySelectWindow();
  if (!window->Open()) {
    delete window;
    return 0;
  }
  return window->GetSafeHwnd();
}
