#pragma once
// One chat line on its way from the protocol handlers and the local store through
// the main window's queue to the chat, transcript and team views. Whoever receives
// the record owns it.
#include "platform/win_types.h"

struct TALK_RECORD {
  CString chatId;            // text 1
  CString talkerId;          // text 2
  CString talkerName;        // text 3
  CString talkerNickName;    // text 4
  CString unreadUsers;       // text 5: "[id]" per member who has not read the line
  CString text6;             //
  CString talkDate;          // text 7
  CString content;           // text 8
  CString roomId;            // text 9
  CString text10;            //
  int flag = 0;              // 1 stored on the caller's thread, 0 by the job thread; quiet flag of a received line
  CString originalFileName;  // text 11
  CString text12;
  CString text13;
};
