/*
 * Builds the first create-conference dialog and the frame handling that the later generations
 * share. A request reaches the creator installed in the window factory, which opens an edit dialog
 * when it carries a room id and otherwise a new frame of the requested variant. The frame's
 * WM_CREATE builds the view, whose controls have no size until Layout places them. Messages from
 * the radios and boxes update the view, and the confirm button ends in OnOK, which reads the
 * controls, sends one create command and closes the frame.
 */
#include "conference/rooms/create_conference_window.h"

#include <memory>

#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/site_values.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/session_state.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_kinds.h"
#include "conference/rooms/cfrc_parser.h"
#include "conference/rooms/create_conference_window3.h"
#include "net/processor.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(0xDB, 0xDB, 0xDB);
constexpr COLORREF kLabel = RGB(0x99, 0x99, 0x99);
constexpr COLORREF kBoxText = RGB(0x33, 0x33, 0x33);
constexpr int kCaption = 34;

// The view keeps the returned pointers for painting and never deletes them.
CUFont* Font(int height) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// A one-line box centres its line; the multi-line one fills its box from the top, or
// it would be one line's band across the middle that a click above or below misses.
void MakeBox(CUSkinEdit& box, CWnd* parent, UINT id, const CString& hint, bool multiLine) {
  box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  box.CreateEdit(CString(), CString(), CString(), kWhite, kBoxText, 15, 0, FALSE, hint, kBoxText, 255,
                 multiLine ? 0 : 1, multiLine ? TRUE : FALSE, kWhite, FALSE);
}

// Draws the border as four one-pixel fills inside r, since right and bottom are exclusive: for
// (45, 290, 95, 318) the right edge is at x = 94 and the bottom one at y = 317.
void FrameRect(CDC* dc, const CRect& r) {
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, kLine);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, kLine);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), kLine);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), kLine);
}

}  // namespace

CString NewConferenceRoomId() { return GetMyUserId() + QLatin1Char('_') + MakeTimeKey(18); }

CRect CentredOnOwner(const CRect& owner, int width, int height) {
  // The shift rounds down for negative differences too: an owner 800 wide gives (800 - 321) >> 1 =
  // 239, and one 200 wide gives -121 >> 1 = -61, where a division by 2 would give -60.
  const int left = owner.left + ((owner.Width() - width) >> 1);
  const int top = owner.top + ((owner.Height() - height) >> 1);
  return CRect(left, top, left + width, top + height);
}

// ---- the view ----

BOOL CCreateConferenceView::Create(const RECT& rect, CWnd* parent, COLORREF backColour) {
  return CUSkinView::CreateView(rect, parent, backColour, 0, TRUE);
}

int CCreateConferenceView::CreateControls() {
  stripFont_ = Font(18);
  labelFont_ = Font(16);
  smallFont_ = Font(15);
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  close_.SetSkin(GetSkinImagePath("chat_btn_close.png"), kWhite, RGB(0, 0, 0), 16, TRUE);
  MakeBox(title_, this, 1001, QStringLiteral(u"제목을 입력해 주세요"), false);
  MakeBox(description_, this, 1002, QStringLiteral(u"내용을 입력해 주세요"), true);
  // The counter under the box shows the same limit as literal text, in its initial value and in
  // WindowProc, so all three must change together.
  description_.SetLimitText(kDescriptionLimit);
  MakeBox(limit_, this, 1009, CString(), false);
  // Limits typing to digits; OnOK turns the text into a number through ConferenceNumber.
  limit_.AddStyle(ES_NUMBER);
  SetImeNativeMode(this);
  ok_.Create(Text("ST_OK", u"확인"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kOk);
  ok_.SetSkin(GetSkinImagePath("form_btn_blue.png"), kWhite, style.buttonTextColour, 16, TRUE);
  cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCancel);
  cancel_.SetSkin(GetSkinImagePath("form_btn_white.png"), kWhite, kBoxText, 16, TRUE);
  const struct {
    CUSkinCheckBox& box;
    UINT id;
    const char16_t* caption;
  } radios[] = {{limited_, kLimited, u""}, {unlimited_, kUnlimited, u"무제한"}, {public_, kPublic, u"공개"},
                {private_, kPrivate, u"비공개"}};
  for (const auto& radio : radios) {
    // BS_CHECKBOX, unlike the auto styles, leaves the check state to the parent, so a click
    // changes nothing until WindowProc passes its id to Choose.
    radio.box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), this, radio.id);
    radio.box.SetSkin(GetSkinImagePath("form_radiobtn.png"), QString::fromUtf16(radio.caption),
                      static_cast<int>(radio.id), kWhite, 16, kBoxText);
  }
  // The starting state, set once the radios exist: no member limit, and public.
  Choose(kUnlimited);
  Choose(kPublic);
  return 0;
}

// Makes each pair behave as a radio group by setting both members from the one command; the other
// pair keeps its state, and any other id changes nothing.
void CCreateConferenceView::Choose(UINT command) {
  if (command == kLimited || command == kUnlimited) {
    limited_.SetCheck(command == kLimited ? BST_CHECKED : BST_UNCHECKED);
    unlimited_.SetCheck(command == kUnlimited ? BST_CHECKED : BST_UNCHECKED);
  } else if (command == kPublic || command == kPrivate) {
    public_.SetCheck(command == kPublic ? BST_CHECKED : BST_UNCHECKED);
    private_.SetCheck(command == kPrivate ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CCreateConferenceView::Layout(int cx, int cy) {
  // A size can arrive before the controls are created, when there is nothing to move yet.
  if (ok_.GetSafeHwnd() == 0) return;
  const int half = cx >> 1;
  close_.MoveWindow(cx - 27, 7, 20, 20);
  title_.MoveWindow(20, 77, cx - 40, 26);
  description_.MoveWindow(20, 120, cx - 40, 100);
  limited_.MoveWindow(20, 295, 25, 25);
  limit_.MoveWindow(50, 293, 40, 23);
  unlimited_.MoveWindow(150, 295, 100, 25);
  public_.MoveWindow(20, 350, 100, 25);
  private_.MoveWindow(150, 350, 100, 25);
  // The two buttons sit 5 pixels either side of the middle: in a view 319 wide, half is 159, so
  // confirm spans 94 to 154 and cancel 164 to 224.
  ok_.MoveWindow(half - 65, cy - 40, 60, 30);
  cancel_.MoveWindow(half + 5, cy - 40, 60, 30);
}

void CCreateConferenceView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  dc->FillSolidRect(&client, kWhite);
  dc->SetBkMode(TRANSPARENT);
  // The device context's own font is kept and selected back at the end, so it is not left holding
  // one of the view's fonts.
  CFont* previous = dc->SelectObject(stripFont_);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect strip(0, 0, width, kCaption);
  dc->DrawText(Text("ST_CREATE_CONFERENCE_TITLE", u"회의실 개설"), &strip,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc->FillSolidRect(0, kCaption, width, 1, kLine);
  dc->SelectObject(labelFont_);
  dc->SetTextColor(kLabel);
  const struct {
    int y;
    CString text;
  } labels[] = {{40, Text("ST_CONFERENCE_ROOM_TITLE", u"회의실 제목")},
                {255, QStringLiteral(u"참여자 수")},
                {310, Text("ST_CONFERENCE_ROOM_SELECT_PUBLIC", u"공개 여부")}};
  for (const auto& label : labels) {
    CRect box(15, label.y, 15 + width - 30, label.y + 40);
    dc->DrawText(label.text, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // These borders surround the title, description and limit boxes at the positions Layout gives
  // them, so the two must move together. The description's border runs to 245 although its box
  // ends at 220, which leaves room for the counter.
  FrameRect(dc, CRect(15, 75, 15 + width - 30, 105));
  FrameRect(dc, CRect(15, 115, 15 + width - 30, 245));
  FrameRect(dc, CRect(45, 290, 95, 318));
  dc->SetTextColor(RGB(0, 0, 0));
  CRect unit(100, 295, 120, 315);
  dc->DrawText(QStringLiteral(u"명"), &unit, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(smallFont_);
  dc->SetTextColor(kLabel);
  CRect counter(125, 220, 125 + width - 150, 240);
  // The text set in WindowProc ends in a line break, which trimmed() removes before this
  // single-line draw.
  dc->DrawText(counter_.trimmed(), &counter, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
  dc->FillSolidRect(0, client.Height() - 50, width, 1, kLine);
}

// The first failing check ends it with its notice; the dialog keeps what was typed.
void CCreateConferenceView::OnOK() {
  const HWND frame = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : 0;
  const CString title = title_.GetText();
  if (title.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"회의실 제목을 입력하세요"), frame);
    title_.SetFocus();
    return;
  }
  const bool unlimited = unlimited_.GetCheck() == BST_CHECKED;
  // The limit is required only while the unlimited radio is unchecked; otherwise whatever the box
  // holds is ignored.
  if (!unlimited && limit_.GetText().isEmpty()) {
    ShowAlertBox(QStringLiteral(u"최대 사용자 수를 입력하세요"), frame);
    limit_.SetFocus();
    return;
  }
  const CString roomId = NewConferenceRoomId();
  // Unlimited is sent as an ordinary member count, 1000, not as a separate flag.
  const int members = unlimited ? kUnlimitedMembers : ConferenceNumber(limit_.GetText());
  CProcessor::GetInstance().SendCfrcCreate(roomId, title, description_.GetText(), members,
                                           public_.GetCheck() != BST_CHECKED);
  CloseFrame();
}

LRESULT CCreateConferenceView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kClose:
        case kCancel:
          CloseFrame();
          return 0;
        case kLimited:
        case kUnlimited:
        case kPublic:
        case kPrivate:
          Choose(LOWORD(wParam));
          return 0;
        case kOk:
          OnOK();
          return 0;
        default:
          break;
      }
      break;
    case UM_EDIT_CHANGED:
      // The message carries the address of the box that changed. Only the description has a
      // counter to repaint, but the message ends here for the other boxes as well.
      if (reinterpret_cast<CUSkinEdit*>(wParam) == &description_) {
        counter_ = QStringLiteral("%1/200\n").arg(description_.GetText().size());
        Invalidate();
      }
      return 0;
    default:
      break;
  }
  return CRoomFormView::WindowProc(message, wParam, lParam);
}

// ---- the frame ----

BOOL CCreateConferenceWindowInterface::OpenCentred(CWnd* owner, int width, int height) {
  CRect ownerRect;
  if (owner != nullptr) owner->GetWindowRect(&ownerRect);
  const CRect rect = CentredOnOwner(ownerRect, width, height);
  return CreateFrame(&rect, FALSE, TRUE, 0, nullptr);
}

BOOL CCreateConferenceWindow::Open(CWnd* owner) { return OpenCentred(owner, kWidth, kHeight); }

// Takes the view's creation as a callback because the generations pass different arguments to it;
// the third adds a room id.
LRESULT CCreateConferenceWindowInterface::ViewFrameProc(CUSkinView& view, UINT message, WPARAM wParam,
                                                        LPARAM lParam, const std::function<void()>& createView) {
  switch (message) {
    case WM_CREATE: {
      // The base must handle the message first, and its -1 is passed on so that the window's
      // creation fails before any view is built.
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(WINDOW_KIND_CREATE_CONFERENCE);
      UpdateFrameKeys(this);  // the base registered the frame before it had its kind
      SetCaptionHeight(kCaption);
      createView();
      view.ShowWindow(SW_SHOW);
      view.SetDragHeight(kCaption);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // A size of 0 by 0, as on minimizing, leaves the view as it was. Otherwise a one-pixel rim
      // stays free on each side: 321 by 440 gives the view 319 by 438.
      if ((cx != 0 || cy != 0) && view.GetSafeHwnd() != 0) view.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    case WM_SETFOCUS:
      if (view.GetSafeHwnd() != 0) view.SetFocus();
      return 0;
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

namespace {

// A create dialog of the generation: 2 the second, 3 the third, else the first.
CWnd* OpenCreateConferenceWindow(int variant, CWnd* owner) {
  // The pointer owns the frame until Open succeeds, so a failed open deletes it; after release()
  // nothing here does.
  std::unique_ptr<CCreateConferenceWindowInterface> frame;
  switch (variant) {
    case 2: frame = std::make_unique<CCreateConferenceWindow2>(); break;
    case 3: frame = std::make_unique<CCreateConferenceWindow3>(); break;
    default: frame = std::make_unique<CCreateConferenceWindow>(); break;
  }
  if (!frame->Open(owner)) return nullptr;
  return frame.release();
}

}  // namespace

void InstallCreateConferenceWindowCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::CreateConference, [](const WindowRequest& request) -> CWnd* {
    // The pointer form of any_cast gives null for arguments of another type instead of throwing,
    // and the request then yields no window.
    const auto* args = std::any_cast<CONFERENCE_WINDOW_OPEN>(&request.args);
    if (args == nullptr) return nullptr;
    // A room id takes precedence over the variant: editing uses the third generation's dialog
    // whichever variant was requested.
    if (!args->roomId.isEmpty()) return OpenConferenceEditWindow(args->owner, args->roomId);
    return OpenCreateConferenceWindow(request.variant, args->owner);
  });
}
