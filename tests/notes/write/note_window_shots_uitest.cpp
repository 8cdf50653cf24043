// Pictures of the note windows for the developer to look at: with QV_NOTE_SHOTS (or
// QV_SCREENSHOT_DIR) set to a folder, the writing window, both readers, the note-kind
// pop-up, the reserved-send picker and the upload pop-up are saved there as PNG files
// (run under Xvfb for the real platform's drawing). Without it the test is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <tuple>
#include <QImage>
#include <QWidget>

#include "common/messenger_mgr.h"
#include "common/tab_menu_records.h"
#include "common/window_factory.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/note_fixture.h"
#include "notes/write/message_time_selector.h"
#include "notes/write/message_type_select.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_messages.h"
#include "notes/write/note_window_services.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace {

// The pictures are for people: a real Korean face where one is installed, in place
// of the fixed-metrics test font.
class NoteWindowShots : public notetest::NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    if (QFontDatabase::families().contains("NanumGothic"))
      qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = "NanumGothic"; });
  }
};

// QV_NOTE_SHOTS, or the folder the other picture tests use.
QString ShotFolder() {
  const QString notes = qEnvironmentVariable("QV_NOTE_SHOTS");
  return notes.isEmpty() ? qEnvironmentVariable("QV_SCREENSHOT_DIR") : notes;
}

void Save(CWnd* window, const QString& folder, const char* name) {
  qvtest::PumpFor(200);
  window->GetWidget()->grab().toImage().save(folder + "/" + name + ".png");
}

TEST_F(NoteWindowShots, SavesTheWindowsForTheDeveloper) {
  const QString folder = ShotFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS names no folder";
  QDir().mkpath(folder);
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
  CUWindowFactory::GetInstance().SetNoteGeneration(2);
  InstallNoteWindowCreator();
  StoreNote("R", false, "20261227100000");
  StoreNote("S", true, "20261227100000", "lee\\이서연");
  const struct {
    int mode;
    const char* key;
    const char* name;
  } windows[] = {{2, "", "note_writing"}, {5, "R", "note_received"}, {3, "S", "note_sent"}};
  for (const auto& w : windows) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(w.mode);
    request.key = w.key;
    request.recipientIds = {"lee"};
    request.recipientNames = {QStringLiteral(u"이서연#대리")};
    const HWND window = OpenNoteWindowChecked(request);
    ASSERT_NE(window, HWND(0));
    Save(CWnd::FromHandle(window), folder, w.name);
    ::DestroyWindow(window);
  }
  auto* kind = new CMessageTypeSelectWindow();
  ASSERT_TRUE(kind->OpenPopup(CRect(50, 50, 350, 220), nullptr, &parent_));
  kind->ShowWindow(SW_SHOW);
  Save(kind, folder, "note_kind");
  kind->DestroyWindow();
  auto* picker = new CMessageTimeSelector("20261227140700", 1);
  ASSERT_TRUE(picker->CreatePicker(nullptr, CPoint(40, 40), &parent_, "20261227140700"));
  picker->ShowWindow(SW_SHOW);
  Save(picker, folder, "note_reserved_picker");
  picker->DestroyWindow();
  for (UINT message : {UM_RESERVED_TIME, UM_NOTE_RESERVE_HINT})
    for (const auto& sent : parent_.Of(message)) qv::TakePosted<CString>(sent.wParam);
}

// A note being written with a file object, an unread
// note opened without activation, and a sent note whose receiver has not read it.
TEST_F(NoteWindowShots, SavesTheNoteStatesForTheDeveloper) {
  const QString folder = ShotFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS names no folder";
  QDir().mkpath(folder);
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
  CUWindowFactory::GetInstance().SetNoteGeneration(2);
  InstallNoteWindowCreator();
  StoreNote("U", false, "20261227100000");
  StoreNote("S", true, "20261227100000", "lee\\이서연", true);
  auto open = [](int mode, const char* key, int show) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    request.showCommand = show;
    request.recipientIds = {"lee"};
    request.recipientNames = {QStringLiteral(u"이서연#대리")};
    return OpenNoteWindowChecked(request);
  };
  const HWND writing = open(2, "", SW_SHOW);
  ASSERT_NE(writing, HWND(0));
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(writing));
  const QString file = folder + "/attached.txt";
  QFile attached(file);
  ASSERT_TRUE(attached.open(QIODevice::WriteOnly));
  attached.write("attached file");
  attached.close();
  frame->View().Body().ReplaceSel(QStringLiteral(u"첨부 파일을 보냅니다."));
  ASSERT_TRUE(frame->View().AttachFile(file));
  QImage photo(900, 500, QImage::Format_RGB32);
  photo.fill(QColor(70, 130, 180));
  const QString picture = folder + "/photo.png";
  ASSERT_TRUE(photo.save(picture, "PNG"));
  ASSERT_TRUE(frame->View().AttachFile(picture));
  Save(frame, folder, "note_writing_file");
  // The upload pop-up over the view, created without starting its transfer.
  auto* upload = new CMessageUpDownProgress2();
  upload->SetColours(RGB(255, 255, 255), RGB(0xDA, 0xDA, 0xDA));
  ASSERT_TRUE(upload->CreateWithKey(&frame->View(), {file, picture}, "U1", TRUE, FALSE, FALSE, FALSE, FALSE));
  upload->ShowWindow(SW_SHOW);
  Save(upload, folder, "note_upload");
  upload->DestroyWindow();
  ::DestroyWindow(writing);
  for (const auto& [mode, key, name, show] :
       {std::tuple{5, "U", "note_unread", SW_SHOWNOACTIVATE}, std::tuple{3, "S", "note_sent_recall", SW_SHOW}}) {
    const HWND window = open(mode, key, show);
    ASSERT_NE(window, HWND(0));
    Save(CWnd::FromHandle(window), folder, name);
    ::DestroyWindow(window);
  }
}

}  // namespace
