#pragma once
// What a user does with a note in a signed-in client, shared by this process's tests
// and the peer client program: recalling a sent note the way each generation offers
// it, and saving a read note's attachments into a folder through the folder picker.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "notes/box/sub_message_view.h"
#include "notes/write/message_window2.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "support/event_pump.h"

namespace qvtest {

// The stored note's reading window as a row of the note tab opens it (mode 3 for a
// sent note, 5 for a received one); 0 without such a note.
inline HWND OpenStoredNoteWindow(const CString& id) {
  CStringTable rows;
  DatabaseInterface::GetInstance().QueryBound("SELECT cIsSend FROM tblMessage WHERE sMsgId=?", {id}, rows);
  if (rows.GetSize() == 0) return 0;
  return OpenNoteWindow(OPEN_MESSAGE_PARAM::Read(id, rows.GetCell(0, 0) == QLatin1String("Y")));
}

// A press and a release on the sent reader's "발신취소", once a paint has placed it.
inline bool PressRecallLink(CMessageView2& view) {
  view.Invalidate();
  PumpUntil([&view] { return view.RecallRect().Width() > 1; }, 5000);
  if (view.RecallRect().Width() <= 1) return false;
  const CPoint centre = view.RecallRect().CenterPoint();
  const LPARAM at = MAKELPARAM(centre.x, centre.y);
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  view.SendMessage(WM_LBUTTONUP, 0, at);
  return view.IsRecalled();
}

// The first-generation tab's sent list: the note's row selected and its menu's "회수".
inline bool RecallFromSentList1(const CString& id) {
  auto* tab = dynamic_cast<CSubMessageView*>(CWnd::FromHandle(GetNoteTabWindow()));
  if (tab == nullptr) return false;
  tab->ShowSentList();
  CUMessageList& sent = tab->List(CSubMessageView::kSent);
  if (!PumpUntil([&] { return sent.FindRowByKey(id) >= 0 && tab->IsWorkerIdle(); }, 10000)) return false;
  const int row = sent.FindRowByKey(id);
  sent.SelectSingleRow(row);
  CMenu menu;
  menu.CreatePopupMenu();
  tab->BuildRowMenu(menu);
  if (menu.GetMenuState(ID_NOTE_RECALL, MF_BYCOMMAND) == static_cast<UINT>(-1)) return false;
  tab->RunRowCommand(ID_NOTE_RECALL, row);
  return true;
}

// Recalls the user's sent note as that note generation offers it.
inline bool RecallSentNote(const CString& id, int generation) {
  if (generation != 2) return RecallFromSentList1(id);
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenStoredNoteWindow(id)));
  return frame != nullptr && PressRecallLink(frame->View());
}

// The folder picker, once it is up, is given `folder` and accepted.
inline void ChooseFolderInNextPicker(const QString& folder) {
  auto* poll = new QTimer();
  QObject::connect(poll, &QTimer::timeout, [poll, folder] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll->stop();
    poll->deleteLater();
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(folder);
    static_cast<QDialog*>(dialog)->accept();
  });
  poll->start(20);
}

// "모두 저장" on the received note's reader into the folder; false without a reader.
inline bool SaveAllAttachmentsOf(const CString& id, const QString& folder) {
  HWND window = FindNoteWindowHandle(id);
  if (window == 0) window = OpenStoredNoteWindow(id);
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window));
  if (frame == nullptr) return false;
  ChooseFolderInNextPicker(folder);
  frame->View().SendMessage(WM_COMMAND, CMessageView2::kSaveAll, 0);
  return true;
}

}  // namespace qvtest
