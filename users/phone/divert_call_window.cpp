#include "users/phone/divert_call_window.h"

#include <any>

#include "common/alert_box.h"
#include "common/secondary_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/url_template.h"
#include "common/user_folders.h"
#include "common/window_kinds.h"
#include "net/call_thread.h"
#include "net/http_request_flags.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"

namespace {
constexpr int kTitleBand = 42;
constexpr int kPhoneColumn = 1;
constexpr int kIndexColumn = 2;

bool StartsWithEither(const CString& text, const char* lower, const char* upper) {
  return text.startsWith(QLatin1String(lower)) || text.startsWith(QLatin1String(upper));
}

void DrawLeft(Gdiplus::Graphics* graphics, CUFont* font, const CString& text, const Gdiplus::RectF& box,
              Gdiplus::ARGB colour) {
  if (text.isEmpty() || font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
  graphics->DrawString(text, -1, font->GetGdiPlusFont(), box, &format, &brush);
}

bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }
}  // namespace

int FindPickupInsertIndex(const std::vector<std::pair<CString, CString>>& rows, const CString& name,
                          const CString& phone) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool phoneFirst = rows[i].second.isEmpty() && !phone.isEmpty();
    if (phoneFirst || QString::compare(name, rows[i].first, Qt::CaseSensitive) < 0) return static_cast<int>(i);
  }
  return static_cast<int>(rows.size());
}

PickupRequest MakePickupRequest(const CString& urlTemplate, const CString& phone, const CString& ownExtension,
                                const CString& callId) {
  CString url = urlTemplate;
  ReplacePlaceholder(url, "<DivertDevice>", phone);
  ReplacePlaceholder(url, "<RequestDevice>", ownExtension);
  ReplacePlaceholder(url, "<CALLID>", callId);
  PickupRequest request;
  const int question = url.indexOf(QLatin1Char('?'));
  CString address = question < 0 ? url : url.left(question);
  request.body = question < 0 ? CString() : url.mid(question + 1);
  if (StartsWithEither(address, "http://", "HTTP://")) {
    address = address.mid(7);
  } else if (StartsWithEither(address, "https://", "HTTPS://")) {
    address = address.mid(8);
    request.secure = true;
    request.port = 443;
  }
  const int slash = address.indexOf(QLatin1Char('/'));
  CString host = slash < 0 ? address : address.left(slash);
  request.path = slash < 0 ? CString("/") : address.mid(slash);
  if (const int colon = host.indexOf(QLatin1Char(':')); colon >= 0) {
    request.port = host.mid(colon + 1).toInt();
    host = host.left(colon);
  }
  request.host = host;
  return request;
}

// ---- the list ----

BEGIN_MESSAGE_MAP(CDivertCallList, CUListCtrl)
  ON_MESSAGE(UM_DIVERTCALL_PICKUP, &CDivertCallList::OnPickUp)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CDivertCallList::OnRowDoubleClick)
END_MESSAGE_MAP()

BOOL CDivertCallList::CreateList(const RECT& rect, CWnd* parent, UINT id) {
  rowFont_ = CGdiMgr::GetInstance().GetSizedFont(16, FALSE, TRUE, CString(), 1);
  return Create(QStringLiteral(u"사용자 목록"), rect, parent, id, RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"),
                TRUE, FALSE, FALSE, FALSE, 16);
}

void CDivertCallList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
}

void CDivertCallList::SetEntries(const CallPickupList& list) {
  list_ = list;
  std::vector<std::pair<CString, CString>> rows;
  for (size_t i = 0; i < list_.entries.size(); ++i) {
    const CallPickupEntry& entry = list_.entries[i];
    const int at = FindPickupInsertIndex(rows, entry.name, entry.phone);
    rows.insert(rows.begin() + at, {entry.name, entry.phone});
    AddRowCells(at, CStringArray{entry.name, entry.phone, QString::number(i)});
  }
  RequestRedraw(FALSE);
}

int CDivertCallList::DrawRow(Gdiplus::Graphics* graphics, CDC*, int row, int left, int top, int width, int bottom,
                             BOOL selected, BOOL, BOOL) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  Gdiplus::SolidBrush fill{Gdiplus::Color(selected ? 0xFFFFEFA5 : 0xFFFFFFFF)};
  graphics->FillRectangle(&fill, left, top, width, bottom - top);
  DrawLeft(graphics, rowFont_, GetItemText(row, 0),
           Gdiplus::RectF(static_cast<float>(left + 10), static_cast<float>(top + 5), static_cast<float>(w / 2 - 5), 20),
           0xFF333333);
  DrawLeft(graphics, rowFont_, GetItemText(row, kPhoneColumn),
           Gdiplus::RectF(static_cast<float>(left + w / 2 + 5), static_cast<float>(top + 5), 170, 20), 0xFF333333);
  return 30;
}

bool CDivertCallList::PickUpRow(int row) {
  if (row < 0 || row >= GetRowCount()) return false;
  const size_t index = GetItemText(row, kIndexColumn).toUInt();
  if (index >= list_.entries.size()) return false;
  const CString urlTemplate = ReadConfigTable("DIVERTCALL_URL");
  if (urlTemplate.isEmpty()) return false;
  const PickupRequest request = MakePickupRequest(urlTemplate, GetItemText(row, kPhoneColumn),
                                                  DetailField(GetMyNameRecord(), 3), list_.entries[index].callId);
  CCallThread call;
  call.host = request.host;
  call.port = request.port;
  call.path = request.path;
  call.body = request.body;
  call.requestFlags = request.secure ? kRequestFlagSecure : 0;
  call.Start();
  if (CWnd* frame = GetParent() != nullptr ? GetParent()->GetParent() : nullptr) frame->PostMessage(WM_CLOSE, 0, 0);
  return true;
}

LRESULT CDivertCallList::OnPickUp(WPARAM, LPARAM) {
  if (GetSelectedRows().empty()) {
    ShowAlertBox(QStringLiteral(u"사용자를 선택해주세요."), GetSafeHwnd());
    return 0;
  }
  PickUpRow(GetSelectedRows().front());
  return 0;
}

LRESULT CDivertCallList::OnRowDoubleClick(WPARAM wParam, LPARAM) {
  PickUpRow(static_cast<int>(wParam));
  return 0;
}

// ---- the view ----

BEGIN_MESSAGE_MAP(CDivertCallView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(1000, 1001, &CDivertCallView::OnCommandId)
END_MESSAGE_MAP()

int CDivertCallView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = CGdiMgr::GetInstance().GetSizedFont(16, FALSE, TRUE, CString(), 1);
  if (!list_.CreateList(CRect(0, 0, 0, 0), this, 1001)) return -1;
  const CString white = GetSkinImagePath("form_btn_white.png");
  closeButton_.Create(QStringLiteral(u"닫기"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  closeButton_.SetSkin(white, RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 16, TRUE);
  pickUpButton_.Create(QStringLiteral(u"당겨받기"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kPickUp);
  pickUpButton_.SetSkin(white, RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 16, TRUE);
  return 0;
}

void CDivertCallView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (closeButton_.GetSafeHwnd() == 0) return;
  list_.MoveWindow(0, 43, cx, std::max(cy - 93, 0));
  closeButton_.MoveWindow(cx - 70, cy - 40, 60, 30);
  pickUpButton_.MoveWindow(cx - 140, cy - 40, 60, 30);
}

void CDivertCallView::OnCommandId(UINT id) {
  if (id == kClose) GetParent()->PostMessage(WM_CLOSE, 0, 0);
  else if (id == kPickUp) list_.PostMessage(UM_DIVERTCALL_PICKUP, 0, 0);
}

void CDivertCallView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const COLORREF title = qv::SiteProfile().Get(&SiteProfileValues::mainColour);
  Gdiplus::SolidBrush band{Gdiplus::Color(GetRValue(title), GetGValue(title), GetBValue(title))};
  graphics->FillRectangle(&band, 0, 0, client.Width(), kTitleBand);
  DrawLeft(graphics, titleFont_, QStringLiteral(u"당겨받기 리스트"),
           Gdiplus::RectF(10, 0, static_cast<float>(client.Width() - 20), kTitleBand), 0xFFFFFFFF);
  Gdiplus::Pen line(Gdiplus::Color(0xFFDBDBDB), 1);
  graphics->DrawLine(&line, 0, kTitleBand, client.Width(), kTitleBand);
  graphics->DrawLine(&line, 0, client.Height() - 49, client.Width(), client.Height() - 49);
}

// ---- the frame ----

BEGIN_MESSAGE_MAP(CDivertCallWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CDivertCallWindow::Open(CWnd* reference, const CallPickupList& list) {
  list_ = list;
  CRect around(0, 0, 0, 0);
  if (reference != nullptr) reference->GetWindowRect(&around);
  const int height = PopupStyle() ? 234 : 300;
  const int left = around.left + (around.Width() - kWidth) / 2;
  const int top = around.top + (around.Height() - 234 - (PopupStyle() ? 0 : 66)) / 2;
  const CRect rect(left, top, left + kWidth, top + height);
  return CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr);
}

int CDivertCallWindow::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(WINDOW_KIND_DIVERT_CALL);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), 0, FALSE)) return -1;
  view_.List().SetEntries(list_);
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CDivertCallWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

void InstallDivertCallWindowCreator() {
  SetSecondaryWindowCreator(SecondaryWindow::DivertCall, [](const SecondaryWindowRequest& request) -> CWnd* {
    const auto* list = std::any_cast<CallPickupList>(&request.args);
    if (list == nullptr) return nullptr;
    auto* window = new CDivertCallWindow();
    if (!window->Open(request.owner, *list)) return nullptr;
    return window;
  });
}
