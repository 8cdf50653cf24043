#include "common/invite_barrier_notice.h"

#include "common/alert_box.h"
#include "common/text_resources.h"

CString InviteBarrierNoticeText() {
  return CResourceMgr::GetInstance().GetString(QStringLiteral("ST_CHINESS_WALL_CANNOT_TALK_ADD_USER"),
                                               QStringLiteral(u"해당 부서의 사용자를 초대할 수 없습니다."));
}

void ShowInviteBarrierNotice(HWND owner) { ShowAlertBox(InviteBarrierNoticeText(), owner); }
