// Pictures for the developer to look at: with QV_NOTE_SHOTS set to a folder, the
// notes box's list beside its reading pane, showing a received note (mode 5), a
// sent one (mode 3) and a notification, is saved there as PNG files (run under Xvfb
// for the real platform's drawing). Without it the test is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "notes/box/message_box_list.h"
#include "notes/box/message_box_message_view.h"
#include "notes/note_fixture.h"
#include "support/event_pump.h"

namespace {

class MessageBoxShots : public notetest::NoteUiTest {};

void Save(CWnd* window, const QString& folder, const char* name) {
  qvtest::PumpFor(300);
  window->GetWidget()->grab().toImage().save(folder + "/" + name + ".png");
}

TEST_F(MessageBoxShots, SavesTheListBesideThePaneForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_NOTE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS names no folder";
  QDir().mkpath(folder);
  SetMyPosition("과장");
  for (int i = 0; i < 6; ++i)
    StoreNote(QString("r%1").arg(i), false, QString("2026122709%1000001").arg(i, 2, 10, QLatin1Char('0')),
              "kim\\김철수/park\\박지훈", i != 0);
  StoreNote("s1", true, "20261227111500", "lee\\이서연/park\\박지훈", true);
  ASSERT_TRUE(store_->InsertAlarm("a1", "kim", QStringLiteral(u"전자결재"), "20261227083000",
                                  QStringLiteral(u"결재 요청"), QStringLiteral(u"휴가 신청서 결재를 요청합니다."),
                                  "https://example.test/approve", "", ""));
  parent_.MoveWindow(0, 0, 1000, 640);
  CMessageBoxList list;
  list.Create("쪽지 목록", CRect(0, 0, 400, 640), &parent_, 3000, RGB(255, 255, 255),
              QStringLiteral("scrollbar_white.png"), FALSE, FALSE, FALSE, TRUE, 16);
  list.OnInitialUpdate();
  const CString box = "ReceiveMessage";
  list.SendMessage(UM_MSGBOX_LOAD, reinterpret_cast<WPARAM>(&box), 0);
  list.ShowWindow(SW_SHOW);
  list.RequestRedraw(FALSE);
  CMessageBoxMessageView pane;
  ASSERT_TRUE(pane.CreatePane(CRect(400, 0, 1000, 640), &parent_));
  pane.ShowNote("r0", CMessageBoxMessageView::kReceived);
  Save(&parent_, folder, "message_box_received");
  pane.ShowNote("s1", CMessageBoxMessageView::kSent);
  Save(&parent_, folder, "message_box_sent");
  pane.ShowNote("a1", CMessageBoxMessageView::kNotifications);
  Save(&parent_, folder, "message_box_notification");
  pane.DestroyWindow();
  list.DestroyWindow();
}

}  // namespace
