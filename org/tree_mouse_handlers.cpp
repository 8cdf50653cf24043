// CUTreeView: what the list canvas reports of the mouse. A click is offered to the
// small icons the painter recorded (header buttons, home links, phone marks, the
// profile mark), then selects, ticks a check box, calls a mobile line or opens and
// closes a group; a double click opens a user, a room or (where the site allows) a
// group; moving shows the tooltips (a cut text whole in the tree's own window) and the
// hand cursor over what a click acts on.
#include <algorithm>
#include <QUrl>

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/call_reservations.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "net/extension_numbers.h"
#include "net/file_downloader.h"
#include "net/server_database_commands.h"
#include "net/user_phone_calls.h"
#include "org/call_question_texts.h"
#include "org/tree_view.h"
#include "platform/file_dialogs.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/user_absence_text.h"

namespace {

// Tested as a bit, so a callOptions of 33 has it (33 & 32 = 32) and one of 31 has not. Here it
// decides the hand cursor alone; OfferCallBooking tests the same bit before it asks.
constexpr int kCallBookingOption = 32;
// Pixels the editor's rectangle lies left of the main window's: a left edge at 1000 becomes 660,
// with the size unchanged.
constexpr int kProfileEditorOffset = 340;

// An unknown user and a user without a status both give an empty text, which equals none of "1",
// "2" and "3", so neither counts as callable or busy.
CString PhoneStatusOf(const CString& userId) {
  CDBEmulator& store = ServerDatabaseStore();
  const User* user = store.FindUser(userId);
  if (user == nullptr) return CString();
  // The returned copy is built before `read` leaves scope, so the field is read while the
  // directory is locked.
  auto read = store.Directory().ReadLock();
  return user->phoneStatus;
}

// Gives the user's whole "#"-separated directory text; OfferCallBooking splits it for its
// question, and an unknown user's empty text makes it ask nothing.
CString DirectoryTextOf(const CString& userId) {
  CDBEmulator& store = ServerDatabaseStore();
  const User* user = store.FindUser(userId);
  if (user == nullptr) return CString();
  auto read = store.Directory().ReadLock();
  return user->info;
}

// Both values lead to the booking offer when the called side has them. On the own side a click
// treats "3" differently: that state alone can hand the call on.
bool IsPhoneBusy(const CString& status) { return status == QLatin1String("2") || status == QLatin1String("3"); }

// The file name the phone book link names ("fileName=" up to the next "&").
CString LinkFileExtension(const CString& url) {
  // "get?fileName=list.xls&x=1" is cut to "list.xls" and gives "xls". The search is
  // case-sensitive, and 9 is the length of "fileName=".
  const int start = url.indexOf(QStringLiteral("fileName="));
  if (start < 0) return CString();
  CString name = url.mid(start + 9);
  const int end = name.indexOf(QLatin1Char('&'));
  if (end >= 0) name = name.left(end);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // A name without a dot, or ending in one, gives an empty text, and the caller then proposes a
  // file name without an extension.
  return dot < 0 ? CString() : name.mid(dot + 1);
}

bool IsWebLink(const CString& url) {
  // An address written without a scheme has an empty one here and is refused like any other
  // scheme.
  const QString scheme = QUrl(url).scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

// ---- the click chain ----

LRESULT TreeMouseClicks::OnClickPoint(WPARAM wParam, LPARAM lParam) {
  // The message carries x in wParam and y in lParam, in the coordinates the recorded areas use.
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  if (tree_.CallSteps().HandleOwnStatusClick(point)) return 0;
  // The order matters: the first handler that returns true ends the click, so the row under a mark
  // is neither focused nor announced. True means "taken", even where the handler then did nothing;
  // false lets the click go on.
  if (ClickOnHeaderButton(point) || ClickOnHomeLink(point) || ClickOnPhoneMark(point) ||
      ClickOnProfileMark(point)) {
    return 0;
  }
  // Runs before the check boxes and mobile lines, so using one of them also moves the focus to its
  // row.
  ClickOnRow(point);
  if (ClickOnCheckBox(point) || ClickOnMobileLine(point)) return 0;
  // Comes last because opening or closing a group changes the rows, and the steps before it work
  // with the row positions as painted.
  ClickOnGroupMark(point);
  return 0;
}

bool TreeMouseClicks::ClickOnHeaderButton(CPoint point) {
  for (size_t i = 0; i < hits_.headerButtons.size(); ++i) {
    if (!hits_.headerButtons[i].PtInRect(point)) continue;
    // The position in the list is the button's meaning: 0 switches the tree, 1 toggles the side
    // panel. The request is posted, so the parent acts after this click has been handled.
    if (tree_.GetParent() != nullptr && i < 2) {
      tree_.GetParent()->PostMessage(i == 0 ? UM_SWITCH_USER_TREE : UM_TOGGLE_USER_SIDE_PANEL, 0, 0);
    }
    // The button takes the click even when there is no parent to tell, so the click never reaches
    // what lies beneath.
    return true;
  }
  return false;
}

// Only web addresses open: a link of the directory data must not start a program or
// open a file of this computer.
bool TreeMouseClicks::ClickOnHomeLink(CPoint point) {
  for (const TreeHitAreas::HomeLink& link : hits_.homeLinks) {
    if (!link.rect.PtInRect(point)) continue;
    if (!IsWebLink(link.url)) {
      ShowAlertBox(QStringLiteral(u"열 수 없는 주소입니다."), tree_.GetSafeHwnd());
      return true;
    }
    // Just the exact value "FILE" downloads; any other value, or none, opens the address.
    if (ReadIniCached("TREE", "HOME_LINK_TYPE", "Client.ini", "RunURL") == QLatin1String("FILE")) {
      DownloadHomeLinkFile(link.url, link.rowName);
    } else {
      OpenUrlAsync(link.url);
    }
    return true;
  }
  return false;
}

// With the row name "Sales" and a link naming "list.xls" the proposal is the fixed prefix, then
// "Sales.xls": the link gives the extension, never the name.
void TreeMouseClicks::DownloadHomeLinkFile(const CString& url, const CString& rowName) {
  const CString extension = LinkFileExtension(url);
  CString proposed = QStringLiteral(u"전화번호부-") + rowName;
  if (!extension.isEmpty()) proposed += QLatin1Char('.') + extension;
  const CString filter = QStringLiteral(u"모든 파일(*.*)|*.*||");
  // A chooser set on the tree takes the place of the platform's dialog. The two want the filter in
  // different forms, hence the two texts.
  const CString path = tree_.chooseSavePath ? tree_.chooseSavePath(proposed, filter)
                                            : qv::GetSaveFileName(tree_.GetWidget(), QString(), proposed,
                                                                  QStringLiteral(u"모든 파일 (*)"));
  // An empty path means the user cancelled, and nothing is downloaded.
  if (path.isEmpty()) return;
  CFileDownloader downloader(&tree_, url, path);
  // The downloader lives on the stack, so it has to run modally: it must not outlast this method.
  downloader.DoModal();
}

// SITE11's marks stand for one line each: both sides' states are those of that line and
// the call goes to the mark's number.
bool TreeMouseClicks::ClickOnPhoneMark(CPoint point) {
  // With the phone features off the marks are dead and the click falls through to the row.
  if (Switches().useUc.load() == 0) return false;
  const CString own = GetMyUserId();
  for (const TreeUserArea& area : tree_.HitAreas().PhoneHits()) {
    if (!area.rect.PtInRect(point)) continue;
    if (area.id == own) return false;  // the own phone is no call: the click goes on
    CString targetExtension, ownExtension;
    ResolveExtensionNumbers(tree_.GetSafeHwnd(), area.id, targetExtension, ownExtension);
    // Without an own extension no call can be made; the click still ends here instead of selecting
    // the row.
    if (ownExtension.isEmpty()) return true;
    const bool mayTransfer = ReadSetting("CLIENT", "USE_TRANSFER", "Client.ini", "Y") == QLatin1String("Y");
    const bool site11 = IsSite11Edition();
    const int line = site11 ? area.line : 0;
    // From here `s` is the own side's state and `t` the other side's.
    const CString s = LineStatusOf(own, line);
    const CString t = LineStatusOf(area.id, line);
    const CString directoryText = DirectoryTextOf(area.id);
    // On SITE11 a configured CALLED_MESSAGE replaces the built-in question and gets the mark's own
    // number. Elsewhere CallQuestion words it, as a forwarding question when the own state is "3".
    const CString question =
        site11
            ? FillCallNumbers(ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", Site11CallQuestion(directoryText)),
                              ownExtension, area.number)
            : tree_.CallSteps().CallQuestion(area.id, s == QLatin1String("3"), ownExtension, targetExtension);
    const CString caption = GetApplicationName();
    // Own "1" with target "1" calls; a target of "2" or "3" offers a booking whatever the own
    // state; own "3" with target "1" transfers if allowed. Any other pair, such as own "2" with
    // target "1", does nothing but still takes the click.
    if (s == QLatin1String("1") && t == QLatin1String("1")) {
      if (CallQuestionOff()) {
        site11 ? PlaceConfirmedCall(area.id, area.number) : tree_.CallUser(area.id);
      } else if (site11) {
        // The answer comes back to the tree, which places the call (the "Call" request).
        ShowConfirmBox(question, tree_.GetSafeHwnd(), {QStringLiteral("Call"), area.id, area.number},
                       tree_.GetSafeHwnd(), QStringLiteral(u"확인"), QStringLiteral(u"취소"),
                       QStringLiteral(u"전화걸기"));
      } else if (MessageBox(tree_.GetSafeHwnd(), question, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        tree_.CallUser(area.id);
      }
    } else if (IsPhoneBusy(t)) {
      // No question is asked before this: OfferCallBooking asks its own and returns quietly when
      // the site has no booking.
      tree_.CallSteps().OfferCallBooking(area.id, directoryText);
    } else if (s == QLatin1String("3") && t == QLatin1String("1") && mayTransfer) {
      if (CallQuestionOff() ||
          MessageBox(tree_.GetSafeHwnd(), question, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        tree_.CallSteps().TransferToUser(area.id);
      }
    }
    return true;
  }
  return false;
}

bool TreeMouseClicks::ClickOnProfileMark(CPoint point) {
  for (const TreeMarkArea& area : tree_.HitAreas().EditMarkHits()) {
    if (!area.rect.PtInRect(point)) continue;
    CRect main;
    if (CWnd* mainWindow = CWnd::FromHandle(GETSINGLE(CMessengerMgr).GetMainWnd())) mainWindow->GetWindowRect(&main);
    // Moves the rectangle without resizing it, so the editor is handed the main window's size as
    // well as its place.
    main.OffsetRect(-kProfileEditorOffset, 0);
    ShowProfileEditWindow(main);
    return true;
  }
  return false;
}

void TreeMouseClicks::ClickOnRow(CPoint point) {
  const int row = tree_.HitTestRow(point.x, point.y);
  // No row was hit. SITE11 drops the selection on a click into empty space; the other sites keep
  // it.
  if (row < 0) {
    if (!IsSite11Edition()) return;
    tree_.ClearSelection();
    tree_.RequestRedraw(FALSE);
    return;
  }
  // The focus moves before the modifier keys are looked at, so a Ctrl or Shift click moves it too.
  selection_.focusRow = row;
  tree_.AnnounceRow(row);
  // GetKeyState is negative while a key is held. Clicks that build a selection send no "clicked"
  // notice; the right Ctrl key is not tested and counts as a plain click.
  if (GetKeyState(VK_LCONTROL) < 0 || GetKeyState(VK_SHIFT) < 0) return;
  // A row of the selection: the focus moves there and the selection stays whole.
  if (!tree_.IsItemSelected(row, CString())) return;
  PostGroupNotice(UM_TREE_GROUP_CLICKED, row);
  if (tree_.GetParent() != nullptr) {
    tree_.GetParent()->PostMessage(UM_TREE_ROW_CLICKED, static_cast<WPARAM>(row),
                                   static_cast<LPARAM>(tree_.GetSafeHwnd()));
  }
  tree_.RequestRedraw(FALSE);
}

bool TreeMouseClicks::ClickOnMobileLine(CPoint point) {
  if (Switches().useUc.load() == 0) return false;
  for (const TreeUserArea& area : tree_.HitAreas().MobileLineHits()) {
    if (!area.rect.PtInRect(point)) continue;
    CString targetExtension, ownExtension;
    ResolveExtensionNumbers(tree_.GetSafeHwnd(), area.id, targetExtension, ownExtension);
    CString question = GETSINGLE(CResourceMgr).GetString(
        "ST_MAKE_CELL_CALL_MESSAGE", QStringLiteral(u"[USERNAME]님의 휴대전화로 전화를 거시겠습니까?"));
    question.replace(QStringLiteral("[USERNAME]"), ServerDatabaseStore().GetUserNamePart(area.id));
    // The finished question serves as the default of CELL_CALLED_MESSAGE, so it is shown when
    // nothing is configured. The numbers are filled in last and so reach either text.
    question = FillCallNumbers(ReadSetting("CLIENT", "CELL_CALLED_MESSAGE", "Client.ini", question), ownExtension,
                               targetExtension);
    const CString caption = GETSINGLE(CResourceMgr).GetString("ST_APPLICATION_NAME", GetApplicationName());
    if (CallQuestionOff() ||
        MessageBox(tree_.GetSafeHwnd(), question, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
      ClickToCallUser(area.id);
    }
    return true;
  }
  return false;
}

bool TreeMouseClicks::ClickOnGroupMark(CPoint point) {
  if (!qv::SiteValues().Get(&SiteEditionValues::treeGroupMultiSelect)) return false;
  const int row = tree_.HitTestRow(point.x, point.y);
  if (!tree_.IsGroupRow(row)) return false;
  // The group areas carry no row. The row comes from the hit test, and the areas just tell whether
  // the point lies on a mark or elsewhere in the group's row.
  for (const CRect& area : hits_.groupAreas) {
    if (!area.PtInRect(point)) continue;
    ToggleGroupRow(row);
    return true;
  }
  return false;
}

// ---- the double click ----

LRESULT TreeMouseClicks::OnRowDoubleClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  // The index arrives in a message, so it is checked against the present row count before any cell
  // is read.
  if (row < 0 || row >= tree_.GetRowCount()) return 0;
  selection_.focusRow = row;
  // A double click on a box belongs to the ticking and must not open the user as well; the focus
  // has moved by then.
  if (look_.checkBoxesOn && TreeHitAreas::CursorIn(tree_.GetScrollView(), hits_.checkBoxAreas)) return 0;
  CWnd* parent = tree_.GetParent();
  if (tree_.IsRoomRow(row)) {
    // A room opens right here and needs no parent. Its row reuses the user cells: the member ids
    // lie in kCellMobile and the member names in kCellExtra.
    TALK_WINDOW_REQUEST request;
    request.roomId = tree_.GetItemText(row, kCellId);
    request.memberIds = tree_.GetItemText(row, kCellMobile);
    request.memberNames = tree_.GetItemText(row, kCellExtra);
    OpenTalkWindow(request);
    return 0;
  }
  if (parent == nullptr) return 0;
  CString first, second;
  if (!tree_.IsGroupRow(row)) {
    first = tree_.GetItemText(row, kCellId);
    second = tree_.GetItemText(row, kCellName);
  } else if (tree_.Lookups().IsTreeKind(qv::SiteProfile().Get(&SiteProfileValues::groupDoubleClickKinds))) {
    // A group travels as "id`name" with the tree kind as second text: id "10" and name "Sales"
    // give "10`Sales". A user travels as plain id and name.
    first = tree_.GetItemText(row, kCellId) + QLatin1Char('`') + tree_.GetItemText(row, kCellName);
    second = tree_.GetTreeKind();
  } else {
    return 0;
  }
  // The record is handed over with the message, so nothing here may use it after the post.
  qv::PostOwned(parent->GetSafeHwnd(), UM_TREE_ROW_OPEN, std::make_unique<OpenedRow>(OpenedRow{first, second}));
  return 0;
}

// ---- hovering ----

LRESULT TreeMouseClicks::OnMouseHover(WPARAM wParam, LPARAM lParam) {
  // Cleared first, since the tests below can just switch it on; HoverOnPhoneMark may already do
  // so, which is why the reset stands before that call.
  hits_.handCursor = false;
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  const bool onPhone = HoverOnPhoneMark(point);
  const auto inAreas = [&point](const std::vector<CRect>& areas) {
    return std::any_of(areas.begin(), areas.end(), [&point](const CRect& r) { return r.PtInRect(point); });
  };
  const auto inMarks = [&point](const auto& hits) {
    return std::any_of(hits.begin(), hits.end(), [&point](const auto& hit) { return hit.rect.PtInRect(point); });
  };
  if ((selection_.groupMultiSelect && inAreas(hits_.groupAreas)) || inMarks(hits_.EditMarkHits()) || inAreas(hits_.homeLinkAreas)) {
    hits_.handCursor = true;
  }
  // Skipped after a phone tooltip, because ShowRowTooltip either shows its own text or hides the
  // tooltip and would undo it.
  if (!onPhone) ShowRowTooltip(tree_.HitTestRow(point.x, point.y), point);
  if ((look_.checkBoxesOn && inAreas(hits_.checkBoxAreas)) || inMarks(hits_.MobileLineHits())) hits_.handCursor = true;
  // Uses another tooltip window than the row text, so it runs in every case and can show beside
  // it.
  ShowCutTextTooltip(point);
  return 0;
}

// True when a SITE11 phone tooltip was shown.
bool TreeMouseClicks::HoverOnPhoneMark(CPoint point) {
  if (Switches().useUc.load() == 0) return false;
  for (const TreeUserArea& area : tree_.HitAreas().PhoneHits()) {
    if (!area.rect.PtInRect(point)) continue;
    if (IsSite11Edition()) {
      const CString t = LineStatusOf(area.id, area.line);
      // An empty state counts like "0", not connected; "1" can be called, and everything else
      // reads as talking.
      const CString state = t.isEmpty() || t == QLatin1String("0") ? QStringLiteral(u"전화연결 안됨")
                            : t == QLatin1String("1")              ? QStringLiteral(u"전화걸기")
                                                                   : QStringLiteral(u"통화 중");
      tree_.ShowTooltip(QStringLiteral(u"번 호: ") + area.number + QStringLiteral(u"\n상 태: ") + state, 0, 6, 15);
      if (t == QLatin1String("1")) hits_.handCursor = true;
      return true;
    }
    // Outside SITE11 a phone mark has no tooltip of its own. It may set the hand, and the method
    // returns false so that the row's tooltip still shows.
    const CString t = PhoneStatusOf(area.id);
    const CString s = PhoneStatusOf(GetMyUserId());
    const bool mayTransfer = ReadSetting("CLIENT", "USE_TRANSFER", "Client.ini", "Y") == QLatin1String("Y");
    // With own "3" and target "1" the hand depends on USE_TRANSFER; with own "2" and target "1"
    // there is none.
    const bool callable = t == QLatin1String("1") && (s == QLatin1String("1") || (s == QLatin1String("3") && mayTransfer));
    const bool bookable =
        IsPhoneBusy(t) && (qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kCallBookingOption) != 0;
    if (callable || bookable) hits_.handCursor = true;
    return false;
  }
  return false;
}

// Joins up to three parts: the stored tooltip, the nickname and the presence name. The site
// profile switches the last two on.
CString TreeMouseClicks::UserRowTooltip(int row) const {
  CString text = tree_.GetItemText(row, kCellTooltip);
  const CString nickname = tree_.GetItemText(row, kCellText);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (profile.tooltipNickname != 0 && !nickname.isEmpty()) {
    // With the label the nickname takes the next line; without it an empty line sets it apart.
    text += (profile.tooltipNicknameLabel != 0 ? QStringLiteral(u"\r\n대화명: ") : QStringLiteral("\r\n\r\n")) + nickname;
  }
  const int code = tree_.GetItemText(row, kCellKind).toInt();
  // toInt gives 0 for an empty cell, so emptiness is tested by itself or such a row would show the
  // first presence name. The range test guards the list: with 5 names, codes 0 to 4 add a line and
  // 5 adds none.
  if (profile.tooltipStatusText != 0 && !tree_.GetItemText(row, kCellKind).isEmpty() && code >= 0 &&
      code < look_.presenceNames.size()) {
    text += QStringLiteral("\r\n") + look_.presenceNames[code];
  }
  return text;
}

// With SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE a user's tooltip waits for the pointer on the
// photo; there SITE11 adds the away or busy text the user left, in its own colour.
CString TreeMouseClicks::PhotoTooltip(int row, CPoint point) const {
  const std::vector<TreeHitArea> photos = tree_.HitAreas().PhotoHits();
  const bool onPhoto = std::any_of(photos.begin(), photos.end(), [&](const TreeHitArea& photo) {
    // The row must match as well as the rectangle, so a photo of another row never brings up this
    // row's text.
    return photo.row == row && photo.rect.PtInRect(point);
  });
  // The empty text makes ShowRowTooltip hide what was showing.
  if (!onPhoto) return CString();
  CString text = UserRowTooltip(row);
  if (IsSite11Edition()) {
    const CString away =
        AbsenceTextOf(ServerDatabaseStore(), tree_.GetItemText(row, kCellId), tree_.GetItemText(row, kCellKind));
    if (!away.isEmpty()) text += QStringLiteral("\r\n!COLOR:96,133,160!") + away;
  }
  return text;
}

// The spaced look: its lines keep their "!COLOR:" tags.
void TreeMouseClicks::ShowRowTooltip(int row, CPoint point) {
  // The hit test gives a negative row over empty space, and leaving the rows must take the old
  // tooltip away.
  if (row < 0 || row >= tree_.GetRowCount()) {
    tree_.HideTooltip();
    return;
  }
  CString text;
  if (tree_.IsGroupRow(row)) {
    // Groups show their stored text whatever SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE says; the setting
    // concerns user rows.
    text = tree_.GetItemText(row, kCellTooltip);
  } else if (ReadIniCached("TREE", "SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE", "Client.ini", "N") != QLatin1String("Y")) {
    text = UserRowTooltip(row);
  } else {
    text = PhotoTooltip(row, point);
  }
  if (text.isEmpty()) {
    tree_.HideTooltip();
  } else {
    tree_.ShowTooltip(text, 0, 6, 15);
  }
}

// A user row's cut text shows whole in the tree's own tooltip window, 5 pixels right
// of and 8 below its anchor (or the pointer).
void TreeMouseClicks::ShowCutTextTooltip(CPoint point) {
  // Until the tooltip window exists there is nothing to show or hide.
  if (tree_.GetTreeTooltip().GetSafeHwnd() == 0) return;
  for (const TreeTooltipArea& area : tree_.HitAreas().TooltipHits()) {
    // Areas are recorded at painting and the rows may have changed since, so the row is checked
    // before use. A skipped area does not end the search.
    if (!area.rect.PtInRect(point) || area.row < 0 || area.row >= tree_.GetRowCount() || tree_.IsGroupRow(area.row))
      continue;
    POINT at = area.hasAnchor ? POINT(area.anchor) : POINT(point);
    // Areas and pointer are in the list canvas's client coordinates while the tip wants screen
    // ones. `at` is a copy, so the recorded anchor stays as it was.
    tree_.GetScrollView()->ClientToScreen(&at);
    tree_.GetTreeTooltip().ShowTip(area.text, at.x + 5, at.y + 8, 0, 0, FALSE, -1, -1);
    return;
  }
  // Reached when no area matched, so the tip goes as soon as the pointer leaves the cut text.
  tree_.GetTreeTooltip().HideTip();
}

void TreeMouseClicks::ToggleGroupRow(int row) {
  const CString id = tree_.GetItemText(row, kCellId);
  // The open state is kept by group id while the rows are changed by position, so both must belong
  // to the same row.
  if (tree_.IsGroupExpanded(id)) {
    tree_.RemoveGroupRows(row, id, 1);
  } else {
    tree_.ExpandGroup(row, id);
  }
  tree_.RequestRedraw(FALSE);
}

void TreeMouseClicks::PostGroupNotice(UINT message, int row) const {
  // Callers may pass any row on any site: the notice goes out just for SITE04, with a parent, and
  // when the row's id is that of a group.
  if (GetSiteCode() != QLatin1String("SITE04") || tree_.GetParent() == nullptr) return;
  const CString id = tree_.GetItemText(row, kCellId);
  const Part* group = tree_.FindGroup(id);
  if (group == nullptr) return;
  // Id "12" with order "3" is sent as "12", a tab and "3"; an unpicked group is sent as its id
  // alone.
  const CString text = message == UM_TREE_GROUP_UNPICKED ? id : id + QLatin1Char('\t') + group->order;
  qv::PostOwned(tree_.GetParent()->GetSafeHwnd(), message, std::make_unique<CString>(text),
                static_cast<LPARAM>(tree_.GetSafeHwnd()));
}

void TreeMouseClicks::ApplyClickSelection(int row) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool leftCtrl = GetKeyState(VK_LCONTROL) < 0;
  // Shift wins over Ctrl. When the anchor is unset or past the last row, the click is handled as a
  // Ctrl or plain click instead.
  if (shift && selection_.clickAnchor >= 0 && selection_.clickAnchor < tree_.GetRowCount()) {
    tree_.ClearSelection();
    // Runs upwards or downwards alike: anchor 7 and a click on 3 take rows 3 to 7. The anchor
    // stays, so the next Shift click spans from the same row.
    for (int r = std::min(selection_.clickAnchor, row); r <= std::max(selection_.clickAnchor, row); ++r) {
      if (!selection_.Admits(tree_.IsGroupRow(r), tree_.IsRoomRow(r))) continue;
      tree_.AddToSelection(r);
      PostGroupNotice(UM_TREE_GROUP_PICKED, r);
    }
    // If no row of the span is admitted, the anchor row is selected so that the cleared selection
    // does not stay empty.
    if (selection_.records().empty()) tree_.SelectRow(selection_.clickAnchor);
    return;
  }
  if (leftCtrl) {
    // A row the selection does not admit changes nothing, not even the anchor.
    if (!selection_.Admits(tree_.IsGroupRow(row), tree_.IsRoomRow(row))) return;
    if (tree_.IsRowSelected(row)) {
      tree_.RemoveFromSelection(row);
      PostGroupNotice(UM_TREE_GROUP_UNPICKED, row);
    } else {
      tree_.AddToSelection(row);
      PostGroupNotice(UM_TREE_GROUP_PICKED, row);
    }
    // The anchor follows a Ctrl click also when that click took the row out.
    selection_.clickAnchor = row;
    return;
  }
  // A plain click inside the selection keeps all of it and leaves the anchor; ClickOnRow sends the
  // notices for a row already selected.
  if (tree_.IsRowSelected(row)) return;
  tree_.SelectRow(row);
  selection_.clickAnchor = row;
  if (tree_.GetParent() != nullptr) {
    tree_.GetParent()->PostMessage(UM_TREE_ROW_CLICKED, static_cast<WPARAM>(row), static_cast<LPARAM>(tree_.GetSafeHwnd()));
  }
  PostGroupNotice(UM_TREE_GROUP_CLICKED, row);
}

bool TreeMouseClicks::ClickOnCheckBox(CPoint point) {
  if (!look_.checkBoxesOn) return false;
  for (const TreeHitArea& area : hits_.CheckBoxHits()) {
    // The areas date from the last painting, so one whose row no longer exists is passed over.
    if (!area.rect.PtInRect(point) || area.row < 0 || area.row >= tree_.GetRowCount()) continue;
    hits_.handCursor = true;
    // The new state is the opposite of what the tree holds now, not of what was painted.
    tree_.SetRowChecked(area.row, tree_.Lookups().IsRowChecked(area.row) ? 0 : 1);
    return true;
  }
  return false;
}
