/*
 * Runs one-line text commands against this process's chat windows and prints the answers on
 * standard output. RunPeerChatCommand takes the first word: OPEN, SHOT, ROWS and ROOMNAME are
 * answered there, while the words that act on a room go through RunOnRoom, which finds or opens
 * the room's window and drives its controls by messages and calls. Of those room words only
 * ACTIVATE prints on success; a failure of one prints the word and FAILED. Separately,
 * CTranscriptWatch::Report walks the open chat windows and passes on each transcript line that is
 * new or has changed since its last call.
 */
#include "app/peer_chat_commands.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_hit_areas.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/emoticon_window.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_messages.h"
#include "chat/window/talk_window_setting_view.h"
#include "chat/window/talk_window_setting_window.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/room_info.h"

namespace {

// Line breaks become a literal backslash and n, so one answer is one line for whoever reads the
// output.
void Answer(const QString& line) {
  QString text = line;
  text.replace("\n", "\\n");
  std::printf("%s\n", text.toUtf8().constData());
  // Output to a pipe is held in a buffer, so without the flush a reader waiting for the answer
  // could wait until more is printed.
  std::fflush(stdout);
}

// Runs the events until done, at most a few seconds.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  // The condition is tested before the deadline, so one that is already true succeeds at once, and
  // a change made by the last round of events still counts.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The room's open chat window, a conference room's included.
CTalkWindow* OpenWindowOf(const CString& roomId) {
  HWND window = FindTalkWindowHandle(roomId);
  if (window == 0) {
    IOpenFrame* conference = FindConferenceTalkWindow(roomId);
    window = conference != nullptr ? conference->GetFrameHwnd() : 0;
  }
  return dynamic_cast<CTalkWindow*>(CWnd::FromHandle(window));
}

// The room's chat window; a stored room without one is opened as the room list opens it.
CTalkWindow* WindowOf(const CString& roomId) {
  // An open window is used as it is; otherwise the request is filled from the stored room, and a
  // room that is not stored gives null.
  if (CTalkWindow* open = OpenWindowOf(roomId)) return open;
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr) return nullptr;
  TALK_WINDOW_REQUEST request;
  request.roomId = roomId;
  request.memberIds = room->GetUserIds();
  request.memberNames = room->GetUserNames();
  request.roomName = room->GetRoomName();
  OpenTalkWindow(request);
  CTalkWindow* window = nullptr;
  // The condition also assigns the window, so after a timeout the result is still null.
  PumpUntil([&] { return (window = OpenWindowOf(roomId)) != nullptr; });
  return window;
}

// Accepts null, so a failed window lookup can be passed straight in; the result is null too when
// the window has no view yet.
CTalkView* ViewOf(CTalkWindow* window) {
  return window != nullptr && window->View() != nullptr ? dynamic_cast<CTalkView*>(window->View()->Window())
                                                        : nullptr;
}

// The text typed into the room's input and the send command, as Enter does.
bool Say(CTalkView& view, const CString& text) {
  // Setting the text replaces whatever the input held. True means that the send command ran, not
  // that the line has reached the server.
  CTalkSendPanel* panel = view.Children().sendPanel.get();
  if (panel == nullptr) return false;
  panel->InputBox().SetWindowText(text);
  panel->RunSendCommand();
  return true;
}

// A double click on the emoticon's cell of the room's picker.
bool PickEmoticon(CTalkWindow& window, const CString& name) {
  window.OpenEmoticonPicker();
  CEmoticonWindow* picker = window.EmoticonWindow();
  if (picker == nullptr) return false;
  const int index = static_cast<int>(picker->Names().indexOf(name));
  if (index < 0) return false;
  const CPoint centre = picker->CellRect(index).CenterPoint();
  // Mouse messages carry the point with x in the low word and y in the high one: (40, 25) becomes
  // 0x00190028.
  const LPARAM at = MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y));
  // The messages keep the order of a real double click, where a full press and release comes
  // before the double-click message.
  picker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  picker->SendMessage(WM_LBUTTONUP, 0, at);
  picker->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  return true;
}

// The transcript's reply on the line's row, then the answer typed and sent.
bool Reply(CTalkView& view, const CString& chatId, const CString& text) {
  CUTalkView* transcript = view.Transcript();
  const int row = transcript != nullptr ? transcript->FindRowByChatId(chatId) : -1;
  if (row < 0 || view.Children().sendPanel == nullptr) return false;
  transcript->StartReply(row);
  // The answer is typed only once the panel reports reply mode; sent earlier, it could go out as
  // an ordinary line.
  if (!PumpUntil([&] { return view.Children().sendPanel->IsReplyMode() != FALSE; })) return false;
  return Say(view, text);
}

// "저장" on the line's file.
bool Save(CTalkView& view, const CString& chatId) {
  CUTalkView* transcript = view.Transcript();
  if (transcript == nullptr || transcript->FindRowByChatId(chatId) < 0) return false;
  // The action is posted with its own copy of the chat id, so this returns before the save has
  // run; true says only that the row exists and the request was queued.
  qv::PostOwned(transcript->GetSafeHwnd(), UM_LINE_ACTION, std::make_unique<CString>(chatId), kClickSave);
  return true;
}

// The settings window of the room, the name typed and OK pressed.
bool Rename(CTalkWindow& window, const CString& name) {
  // SendMessage returns after the window has handled the message, so the settings window can be
  // looked up on the next line.
  window.SendMessage(UM_OPEN_ROOM_SETTINGS);
  auto* settings = dynamic_cast<CTalkWindowSettingWindowInterface*>(window.SettingsWindow());
  if (settings == nullptr) return false;
  settings->View().NameEdit().SetText(name);
  settings->View().OnOK();
  return true;
}

// Takes exactly two numbers, x and y, and keeps the size: "MOVE r1 10 20" arrives here as "10" and
// "20".
bool Move(CTalkWindow& window, const QStringList& place) {
  if (place.size() != 2) return false;
  CRect rect;
  window.GetWindowRect(&rect);
  window.MoveWindow(place[0].toInt(), place[1].toInt(), rect.Width(), rect.Height(), TRUE);
  return true;
}

// The item of the room menu the view's menu button opens, chosen as the user would;
// false when the menu has no such item.
bool ChooseRoomMenuItem(CTalkView& view, UINT commandId) {
  bool found = false;
  // The hook must be set before the command that opens the menu, and it refers to a local
  // variable, so it is removed before returning.
  qv::SetPopupMenuHook([commandId, &found](QMenu* menu) {
    if (QAction* item = qv::FindMenuAction(menu, commandId)) {
      found = true;
      item->trigger();
    } else {
      menu->close();
    }
  });
  view.SendMessage(WM_COMMAND, ID_TALKVIEW_TOP_MENU, 0);
  qv::SetPopupMenuHook(nullptr);
  return found;
}

// Reads the name from the database, not from the window; empty when the room has no row.
CString StoredRoomName(const CString& roomId) {
  CStringTable rows;
  DatabaseInterface::GetInstance().QueryBound("SELECT sRoomName FROM tblChatRoomInfo WHERE sRoomId=?", {roomId}, rows);
  return rows.GetSize() > 0 ? rows.GetCell(0, 0) : CString();
}

// The command on an existing room's window.
bool RunOnRoom(const QString& word, const QString& roomId, const QString& rest) {
  CTalkWindow* window = WindowOf(roomId);
  CTalkView* view = ViewOf(window);
  if (view == nullptr) return false;
  if (word == "SAY") return Say(*view, rest);
  if (word == "EMOTICON") return PickEmoticon(*window, rest);
  // The first word is the chat id and the rest is the answer, spaces included: "c7 see you" gives
  // "c7" and "see you".
  if (word == "REPLY") return Reply(*view, rest.section(' ', 0, 0), rest.section(' ', 1));
  if (word == "FILE") {
    if (view->Children().sendPanel == nullptr) return false;
    view->Children().sendPanel->SendFileToRoom(rest);
    return true;
  }
  if (word == "SAVE") return Save(*view, rest);
  if (word == "ACTIVATE") {
    window->ShowWindow(SW_SHOW);
    // The window system tells of the activation later, and a toast that opens meanwhile
    // may take it: the click is repeated until the window is the active one.
    bool active = false;
    if (!PumpUntil([&] {
          // The call fills in the active flag, so it has to stand left of the test that reads it.
          if (FindTalkWindowState(roomId, active) != 0 && active) return true;
          window->SetForegroundWindow();
          return false;
        }))
      return false;
    Answer("ACTIVATED " + roomId);
    return true;
  }
  if (word == "RENAME") return Rename(*window, rest);
  if (word == "MOVE") return Move(*window, rest.split(' ', Qt::SkipEmptyParts));
  if (word == "MENU") return ChooseRoomMenuItem(*view, rest.toUInt());
  return false;
}

// The rows' content without the leading font tag.
CString ShownText(CString text) {
  // Only one leading tag is cut: "<FONT x>hi" has its bracket at 7 and leaves "hi". Without a
  // closing bracket the text stays whole.
  if (text.startsWith(QLatin1String("<FONT"))) {
    const qsizetype close = text.indexOf(QLatin1Char('>'));
    if (close > 0) text = text.mid(close + 1);
  }
  return text;
}

// The chat ids of the room's transcript rows in their order (no date rows).
CStringArray TranscriptChatIds(const CString& roomId) {
  // Looks only at windows already open, so asking for rows never opens a room; without a window
  // the list is empty.
  CTalkView* view = ViewOf(OpenWindowOf(roomId));
  CUTalkView* transcript = view != nullptr ? view->Transcript() : nullptr;
  CStringArray ids;
  for (int row = 0; transcript != nullptr && row < transcript->GetRowCount(); ++row) {
    const CString chatId = transcript->GetCellTextOrEmpty(row, kTalkChatId);
    if (!chatId.isEmpty() && transcript->GetCellTextOrEmpty(row, kTalkSenderId) != kDateSender) ids << chatId;
  }
  return ids;
}

}  // namespace

// True means the word belongs here, even if the command failed; false, with nothing printed,
// leaves the word to the caller.
bool RunPeerChatCommand(const QString& command) {
  const QString word = command.section(' ', 0, 0);
  static const QStringList kRoomWords = {"SAY",      "EMOTICON", "REPLY", "FILE", "SAVE",
                                         "ACTIVATE", "RENAME",   "MOVE",  "MENU"};
  if (word == "OPEN") {
    const HWND opened = OpenTalkWithUsers(command.section(' ', 1, 1), command.section(' ', 2));
    auto* window = dynamic_cast<CTalkWindow*>(CWnd::FromHandle(opened));
    Answer(window != nullptr ? "OPENED " + window->RoomId() : QStringLiteral("OPEN FAILED"));
    return true;
  }
  if (word == "SHOT") {
    // The windows paint their last changes first.
    QDeadlineTimer settle(500);
    while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Everything after the first space is the path, so it may contain spaces.
    const bool saved = screen != nullptr && screen->grabWindow(0).save(command.section(' ', 1));
    Answer(saved ? QStringLiteral("SHOT DONE") : QStringLiteral("SHOT FAILED"));
    return true;
  }
  if (word == "ROWS") {
    const CString roomId = command.section(' ', 1, 1);
    Answer("ROWS " + roomId + " " + TranscriptChatIds(roomId).join(','));
    return true;
  }
  if (word == "ROOMNAME") {
    const CString roomId = command.section(' ', 1, 1);
    Answer("ROOMNAME " + roomId + " " + StoredRoomName(roomId));
    return true;
  }
  if (!kRoomWords.contains(word)) return false;
  if (!RunOnRoom(word, command.section(' ', 1, 1), command.section(' ', 2))) Answer(word + " FAILED");
  return true;
}

// The first call reports all rows of the open chat windows, later calls only differences. A row
// that disappears is not reported, and its entry stays, so a reopened room does not repeat
// unchanged lines.
void CTranscriptWatch::Report(const std::function<void(const CString&)>& report) {
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() != WINDOW_KIND_TALK && frame->GetWindowKind() != WINDOW_KIND_CONFERENCE_TALK) continue;
    CTalkView* view = ViewOf(dynamic_cast<CTalkWindow*>(CWnd::FromHandle(frame->GetFrameHwnd())));
    CUTalkView* transcript = view != nullptr ? view->Transcript() : nullptr;
    if (transcript == nullptr || transcript->GetSafeHwnd() == 0) continue;
    for (int row = 0; row < transcript->GetRowCount(); ++row) {
      const CString chatId = transcript->GetCellTextOrEmpty(row, kTalkChatId);
      const CString sender = transcript->GetCellTextOrEmpty(row, kTalkSenderId);
      if (chatId.isEmpty() || sender == kDateSender) continue;
      // The content comes last because it may contain spaces. Since the read count is part of the
      // line, a count going from 1 to 0 makes the row differ and be reported again.
      const CString line = view->Room().id + " " + chatId + " " + sender + " " +
                           transcript->GetCellTextOrEmpty(row, kTalkLineKind) + " " +
                           transcript->GetCellTextOrEmpty(row, kTalkReadCount) + " " +
                           ShownText(transcript->GetCellTextOrEmpty(row, kTalkContent));
      // A key seen for the first time gets an empty string, which never equals a line, so new rows
      // need no case of their own.
      CString& shown = shown_[{view->Room().id, chatId}];
      if (shown == line) continue;
      shown = line;
      report(line);
    }
  }
}
