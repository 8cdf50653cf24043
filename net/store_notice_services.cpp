/*
 * Fills a struct of callbacks and hands it to the local store. The lambdas capture nothing and
 * fetch the processor or the flag only when called, so installing them reads no session state and
 * later changes are seen.
 */
#include "net/store_notice_services.h"

#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "storage/store_server_notices.h"

void InstallStoreNoticeServices() {
  StoreServerNotices notices;
  notices.roomClose = [](const RoomNotice& n) {
    CProcessor::GetInstance().SendRoomClose(n.noticeId, n.roomId, n.memberIds, n.memberNames, n.timeKey);
  };
  notices.roomOut = [](const RoomNotice& n) {
    CProcessor::GetInstance().SendRoomOut(n.noticeId, n.roomId, n.memberIds, n.memberNames, n.timeKey);
  };
  notices.badgeCount = [](const CString& count) { CProcessor::GetInstance().RequestBadgeCount(count); };
  notices.badgeOn = [] { return IsMobilePushCountOn(); };
  notices.signedIn = [] { return IsSignedInFlag(); };
  SetStoreServerNotices(std::move(notices));
}
