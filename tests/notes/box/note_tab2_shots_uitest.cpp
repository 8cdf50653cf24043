// Pictures for the developer to look at: with QV_NOTE_SHOTS set to a folder, the
// second-generation note tab over a few notes and the read-receipt list in both its
// layouts are saved there as PNG files (run under Xvfb for the real platform's
// drawing). Without it the test is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "common/time_key.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view2.h"
#include "notes/note_fixture.h"
#include "notes/write/read_receipt_openers.h"
#include "storage/note_messages.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace {

class NoteTab2Shots : public notetest::NoteUiTest {};

void Save(CWnd* window, const QString& folder, const char* name) {
  qvtest::PumpFor(200);
  window->GetWidget()->grab().toImage().save(folder + "/" + name + ".png");
}

TEST_F(NoteTab2Shots, SavesTheTabAndTheReceiptListsForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_NOTE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS names no folder";
  QDir().mkpath(folder);
  SetSignedInFlag(true);
  for (int i = 0; i < 6; ++i)
    StoreNote(QString("r%1").arg(i), false, QString("2026122709%1000001").arg(i, 2, 10, QLatin1Char('0')),
              "kim\\김철수", i % 2 == 0, i == 1 ? "plan.txt\\12" : "");
  CSubMessageView2* tab = CreateNotePage2(&parent_);
  ASSERT_NE(tab, nullptr);
  tab->MoveWindow(0, 0, 480, 720);
  tab->ShowWindow(SW_SHOW);
  tab->RefreshCurrentList();
  ASSERT_TRUE(qvtest::PumpUntil([tab] { return tab->LoadedRows(CSubMessageView2::kReceived) == 6; }, 8000));
  tab->SendMessage(UM_NOTE_UNREAD_COUNTS, 3, 0);
  Save(tab, folder, "note_tab2");
  tab->DestroyWindow();
  delete tab;
  SetSignedInFlag(false);
  const CStringArray names{"박지훈", "김철수#개발팀", "이서연"};
  const CStringArray times{"", MakeTimeKey(14), "20261201093000"};
  const CStringArray ids{"park", "kim", "lee"};
  const HWND standard = ShowMessageResultDialogFull(0, "shot1", names, times, ids, true);
  ASSERT_NE(standard, HWND(0));
  Save(CWnd::FromHandle(standard), folder, "read_receipts");
  ::DestroyWindow(standard);
  qv::SiteProfile().With([](SiteProfileValues& v) { v.compactReadReceipts = 1; });
  const HWND compact = ShowMessageResultDialogFull(0, "shot2", names, times, ids, false);
  ASSERT_NE(compact, HWND(0));
  Save(CWnd::FromHandle(compact), folder, "read_receipts_compact");
  ::DestroyWindow(compact);
}

}  // namespace
