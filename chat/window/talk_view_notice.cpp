// The room's notice in the chat view: the server's notice answers fill the banner
// (a stored notice keeps its banner state), the user's own registration is announced
// to the members once its system line is queued, a deletion is asked of the server and
// carried out on its answer, and the fold button opens the banner again.
#include <json/json.h>

#include "chat/extras/chat_notice_preview.h"
#include "chat/window/talk_view.h"
#include "common/json_helpers.h"
#include "common/open_window_list.h"
#include "common/user_folders.h"
#include "common/session_state.h"
#include "common/string_table.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

struct NoticeFields {
  CString noticeId, roomId, content, registrantId, registrantName;
  CString Date() const { return noticeId.mid(noticeId.lastIndexOf(QLatin1Char('_')) + 1); }
};

// The members at the top of the answer, or in its "notice" object.
CString Member(const CString& json, const CString& nested, const char* key) {
  const CString top = GetJsonString(json, QString::fromLatin1(key));
  return !top.isEmpty() || nested.isEmpty() ? top : GetJsonString(nested, QString::fromLatin1(key));
}

NoticeFields ReadNotice(const CString& text) {
  const CString json = text.trimmed();
  const CString nested = GetJsonMemberText(json, QStringLiteral("notice"));
  return {Member(json, nested, "noticeId"), Member(json, nested, "roomId"), Member(json, nested, "notice_content"),
          Member(json, nested, "notice_register_Id"), Member(json, nested, "notice_register_Name")};
}

void CloseNoticeList(const CString& roomId) {
  if (IOpenFrame* list = FindChatNoticeWindow(roomId)) ::PostMessage(list->GetFrameHwnd(), WM_CLOSE, 0, 0);
}

}  // namespace

TalkNoticeBanner::TalkNoticeBanner(CTalkView& view, const TalkRoomIdentity& room, const TalkViewLooks& looks)
    : view_(view), room_(room), looks_(looks) {}

TalkNoticeBanner::~TalkNoticeBanner() = default;

void TalkNoticeBanner::Ensure() {
  if (banner) return;
  auto made = std::make_unique<CChatNoticePreView>();
  if (!made->CreateBanner(&view_, ID_TALKVIEW_NOTICE_BANNER)) return;
  banner = std::move(made);
  const COLORREF titleColour = looks_.colours.title;
  if (foldButton.m_hWnd == 0 &&
      foldButton.Create(CString(), WS_CHILD, CRect(0, 0, 0, 0), &view_, ID_TALKVIEW_NOTICE_FOLD)) {
    foldButton.SetSkin(GetSkinImagePath(QStringLiteral("chat_btn_notice.png")), titleColour, titleColour, 12, TRUE);
  }
}

// wParam: the JSON; lParam 0 the user's own registration succeeded, 1 the room's notice.
LRESULT TalkNoticeBanner::OnNoticeRegistered(WPARAM wParam, LPARAM lParam) {
  const NoticeFields notice = ReadNotice(qv::TakePostedValue<CString>(wParam));
  if (lParam != 0 && lParam != 1) return 0;
  Ensure();
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (lParam == 1) {
    CStringTable rows;
    const bool stored = store.GetChatNotice(rows, notice.roomId, notice.noticeId) && rows.GetSize() > 0;
    if (!stored)
      store.InsertChatNotice(notice.noticeId, notice.roomId, notice.registrantId, notice.registrantName, notice.Date(),
                             notice.content);
    if (banner) {
      banner->SetNotice(notice.noticeId, notice.roomId, notice.content, notice.registrantId,
                               notice.registrantName);
      banner->SetState(stored ? rows.GetCell(0, 6).toInt() : CChatNoticePreView::kOpen);
    }
    view_.RelayoutOverlays();
    return 0;
  }
  if (banner) {
    banner->SetNotice(notice.noticeId, notice.roomId, notice.content, GetMyUserId(), GetMyName());
    banner->SetState(CChatNoticePreView::kOpen);
  }
  view_.RelayoutOverlays();
  CloseNoticeList(room_.id);
  const CString timeKey = MakeTimeKey(18);
  const CString chatId = QString::asprintf("%s_%s", qPrintable(GetMyUserId()), qPrintable(timeKey));
  const CString text = GetMyName() + CResourceMgr::GetInstance().GetString(
                                         QStringLiteral("ST_TALK_NOTICE_REGIST_MESSAGE"),
                                         QStringLiteral(u"님의 공지가 등록되었습니다. 대화창을 다시 열어주세요."));
  // The members hear of it only once the line is on its way into the store.
  if (store.QueueInsertChat(chatId, room_.id, QStringLiteral("%system%"), CString(), CString(), timeKey, text, true,
                            true, false) == 0)
    return 0;
  store.InsertChatNotice(notice.noticeId, notice.roomId, GetMyUserId(), GetMyName(), notice.Date(), notice.content);
  CProcessor::GetInstance().SendRoomNoticeRegist(chatId, room_.id, room_.memberIds, room_.memberNames, timeKey);
  return 0;
}

// wParam: the JSON with "noticeId" and "roomId"; the server's answer finishes it.
LRESULT TalkNoticeBanner::OnDeleteNotice(WPARAM wParam, LPARAM) {
  const NoticeFields notice = ReadNotice(qv::TakePostedValue<CString>(wParam));
  Json::Value request(Json::objectValue);
  SetJsonString(request, QStringLiteral("roomId"), notice.roomId, true);
  SetJsonString(request, QStringLiteral("noticeId"), notice.noticeId, true);
  CProcessor::GetInstance().Send("RoomNotiDel\t%s", WriteJsonCompact(request));
  return 0;
}

LRESULT TalkNoticeBanner::OnNoticeDeleted(WPARAM wParam, LPARAM) {
  const NoticeFields notice = ReadNotice(qv::TakePostedValue<CString>(wParam));
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable rows;
  // Only a stored notice goes (a deletion reported twice leaves the banner alone).
  if (!store.GetChatNotice(rows, notice.roomId, notice.noticeId) || rows.GetSize() == 0) return 0;
  if (!store.DeleteChatNotice(notice.roomId, notice.noticeId)) return 0;
  if (banner) banner->SetMode(CChatNoticePreView::kModeHide);
  CloseNoticeList(notice.roomId);
  return 0;
}

LRESULT TalkNoticeBanner::OnNoticeFoldButton(WPARAM wParam, LPARAM) {
  if (foldButton.m_hWnd != 0) foldButton.ShowWindow(static_cast<int>(wParam));
  return 0;
}

void TalkNoticeBanner::OnNoticeFold() {
  if (banner) banner->SetMode(CChatNoticePreView::kModeOpenAgain);
}
