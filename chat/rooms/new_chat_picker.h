#pragma once
// The user picker a new chat or a room's invitation opens: the signed-in user preset
// (fixed) as the first pick, named "name#position" in the SITE11 edition.
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/window_openers.h"

inline SELECT_USER_REQUEST NewChatPickerRequest(HWND centreOn, HWND owner) {
  const CString name = IsSite11Edition() ? GetMyName() + "#" + GetMyPosition() : GetMyName();
  return SELECT_USER_REQUEST::WithPresets(QStringLiteral(u"대화 사용자 초대"), GetMyUserId(), name, centreOn, owner);
}
