// CSelectUserView: OK. The picks are checked against the request's rules in a fixed
// order (one proxy receiver, three users for a group room, the information barrier,
// blocked users); a refusal tells the user and leaves the picker as it was. Otherwise
// the opener gets the picks in the strip's order, by a message to the owner or, for
// another program's address-book request, as a record list by WM_COPYDATA, and the
// picker closes.
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_ids_and_names.h"
#include "platform/window/copy_data.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "users/pickers/user_picker_messages.h"
#include "users/pickers/user_picker_view.h"

// One "id:p1:p0:p5;" per cached user whose details hold at least six pieces.
CString CSelectUserView::RecordAnswerText(const CStringArray& ids) {
  CString text;
  for (const CString& id : ids) {
    const User* user = CDBEmulator::GetInstance().FindUser(id);
    if (user == nullptr) continue;
    const QStringList pieces = user->info.split(QLatin1Char('#'));
    if (pieces.size() < 6) continue;
    text += id + ":" + pieces[1] + ":" + pieces[0] + ":" + pieces[5] + ";";
  }
  return text;
}

void CSelectUserView::Confirm() {
  CStringArray ids, names;
  picked_->GetUserIdsAndNames(ids, names);
  if (request_.proxyReceiver != 0 && ids.size() > 1) {
    ShowAlertBox(QStringLiteral(u"대리 수신자는 한 명만 지정할 수 있습니다."), AlertOwner());
    return;
  }
  if (request_.groupRoomRule != 0 && ids.size() < 3) {
    ShowAlertBox(QStringLiteral(u"단체대화방에서는 3명이상의 유저를 선택해주세요."), AlertOwner());
    return;
  }
  if (request_.recordAnswer != 0) {
    const CString text = RecordAnswerText(ids);
    std::u16string wide = text.toStdU16String();
    COPYDATASTRUCT data;
    data.dwData = kRecordAnswerCode;
    data.cbData = static_cast<DWORD>((wide.size() + 1) * 2);
    data.lpData = wide.data();
    LRESULT result = 0;
    // A requester gone away fails the send; the picker closes all the same.
    qv::SendCopyData(request_.answerWindow, GetSafeHwnd(), &data, &result);
    PostCloseToFrame();
    return;
  }
  if (RefusedByBarrierOrBlock(ids)) return;
  AnswerOwner(ids, names);
  PostCloseToFrame();
}

// The own entry never refuses; users the cache does not know pass.
bool CSelectUserView::RefusedByBarrierOrBlock(const CStringArray& ids) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString me = GetMyUserId();
  const bool noteRule = request_.title.isEmpty();
  if (request_.barrierCheck != 0) {
    for (const CString& id : ids) {
      if (IsSameUserId(id, me) || store.FindUser(id) == nullptr) continue;
      const int available = noteRule ? store.GetUserMessageAvailability(id) : store.GetUserTalkAvailability(id);
      if (available != 0) continue;
      ShowAlertBox(noteRule ? Text("ST_CHINESS_WALL_CANNOT_MESSAGE_ADD_USER", u"해당 부서의 사용자를 추가할 수 없습니다.")
                            : Text("ST_CHINESS_WALL_CANNOT_TALK_ADD_USER", u"해당 부서의 사용자를 초대할 수 없습니다."),
                   AlertOwner());
      return true;
    }
  }
  for (const CString& id : ids) {
    if (IsSameUserId(id, me) || !store.IsBlockedUser("M", id)) continue;
    ShowAlertBox(QStringLiteral(u"차단된 사용자가 포함되어 있습니다."), AlertOwner());
    return true;
  }
  return false;
}

// The record is the owner's; when the owner is gone first the post frees it.
void CSelectUserView::AnswerOwner(const CStringArray& ids, const CStringArray& names) {
  if (request_.answerKey.isEmpty()) {
    qv::PostOwned(request_.owner, UM_USERS_PICKED,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids.join(","), names.join(",")}));
  } else {
    qv::PostOwned(request_.owner, UM_USERS_PICKED_KEYED,
                  std::make_unique<UserIdsForKey>(UserIdsForKey{ids.join(","), request_.answerKey}));
  }
}
