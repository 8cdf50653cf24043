#pragma once
// The conference command parser: every received word that begins "CFRC" comes here on
// the receive thread. Room rows and room events go to the registered conference tab
// as owned records (common/conference_messages.h); join and leave notices and chat
// lines go to the room's open chat window; rooms and lines are stored. The parser
// touches windows only through their handles.
//
// The member map (room id -> member ids of the rooms opened here) is guarded by a
// lock: the main window frees it at exit while the receive thread may still run.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/win_types.h"

struct TALK_RECORD;

void ProcessCfrcCommand(const CString& word, const CStringArray& fields);

// The member ids kept for a room (empty when it has no entry), and whether it has one.
CStringArray ConferenceMembersOf(const CString& roomId, bool* hasEntry = nullptr);
void FreeConferenceMemberMap();

// A number as the server's fields give it: leading digits after blanks and a sign,
// 0 when there are none.
int ConferenceNumber(const CString& text);
// A name as notices show it: in the SITE11 edition cut before a "#" that is not its
// first character.
CString ConferenceNoticeName(const CString& name);
// The toast text of a line: "사진" for a picture link, the file name of another link,
// else the content.
CString ConferenceToastText(const CString& content);
// Whether a line needs its preview fetched before it is shown and stored.
bool NeedsConferencePreview(const CString& chatId, const CString& content);
// The preview's local file name: "[THUMBNAIL]<id>.<ext>" or "[RTF]<id>.png".
CString ConferencePreviewFileName(const CString& chatId, const CString& content);

// Where the parser's preview downloads and toasts go; start-up leaves the real ones
// (the file-server download owned by the chat window, the main window's toast).
struct CfrcParserOutlets {
  std::function<void(const CString& chatId, HWND window, const CString& localName, std::unique_ptr<TALK_RECORD>)>
      startPreviewDownload;
  std::function<void(const CString& text, const CString& roomId, const CString& talkerId, const CString& talkerName)>
      raiseToast;
};
void SetCfrcParserOutlets(CfrcParserOutlets outlets);
CfrcParserOutlets DefaultCfrcParserOutlets();
