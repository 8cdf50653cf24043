// Pictures for the developer to look at: with QV_NOTE_SHOTS set to a folder, the
// whole notes box window (folders with counts, the received list, a note in the
// reading pane, the badge) and the folder settings pop-up are saved there as PNG
// files (run under Xvfb for the real platform's drawing). Without it the test is
// skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include "common/messenger_mgr.h"
#include "notes/box/message_box_window.h"
#include "notes/box/message_group_editor.h"
#include "notes/note_fixture.h"
#include "support/event_pump.h"

namespace {

class MessageBoxWindowShots : public notetest::NoteUiTest {};

void Save(CWnd* window, const QString& folder, const char* name) {
  qvtest::PumpFor(300);
  window->GetWidget()->grab().toImage().save(folder + "/" + name + ".png");
}

TEST_F(MessageBoxWindowShots, SavesTheWindowAndTheSettingsPopUpForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_NOTE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS names no folder";
  QDir().mkpath(folder);
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteFolderAutoSort = 1; });
  store_->InsertMessageBox("f1", QStringLiteral(u"거래처"), "ReceiveMessage", RGB(0xC0, 0x30, 0x30));
  store_->InsertMessageBox("f2", QStringLiteral(u"공지"), "ReceiveMessage", 0);
  store_->InsertMessageBox("f3", QStringLiteral(u"보고"), "SendMessage", 0);
  for (int i = 0; i < 8; ++i)
    StoreNote(QString("r%1").arg(i), false, QString("2026122709%1000001").arg(i, 2, 10, QLatin1Char('0')),
              "kim\\김철수", i % 3 == 0);
  store_->SetMessageGroup("r1", "f1");
  store_->SetMessageGroup("r2", "f1");
  auto* window = new CMessageBoxWindow();
  ASSERT_TRUE(window->CreateDefaultFrame(CRect(0, 0, 1300, 760)));
  window->ShowWindow(SW_SHOW);
  CMessageBoxView& view = window->View();
  qvtest::PumpFor(300);
  view.OpenNote("r7");
  Save(window, folder, "notes_box_window");
  view.Tree().OpenSettings(view.Tree().FindFolder("f1"));
  Save(view.Tree().Editor(), folder, "notes_box_folder_settings");
  window->DestroyWindow();
}

}  // namespace
