// Pictures of the first-generation note window for the developer to look at: with
// QV_NOTE_SHOTS set to a folder, the writing window with receivers, attachments and
// a picture, and the reader of a received note with its validity text, are saved
// there as PNG files (run under Xvfb for the real platform's drawing). Without it the
// test is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include "common/messenger_mgr.h"
#include "common/window_factory.h"
#include "notes/note_fixture.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace {

class NoteWindow1Shots : public notetest::NoteUiTest {};

void Save(CWnd* window, const QString& folder, const char* name) {
  qvtest::PumpFor(300);
  window->GetWidget()->grab().toImage().save(folder + "/" + name + ".png");
}

TEST_F(NoteWindow1Shots, SavesTheWindowsForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_NOTE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS names no folder";
  QDir().mkpath(folder);
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
  CUWindowFactory::GetInstance().SetNoteGeneration(1);
  InstallNoteWindowCreator();
  store_->SetConfigValue("FILE_KEEPING_DAY", "7");
  const QString picture = folder + "/picture_source.png";
  QImage image(200, 300, QImage::Format_RGB32);
  image.fill(QColor(0x3A, 0x76, 0xB3));
  image.save(picture);
  QFile attached(folder + "/report.txt");
  attached.open(QIODevice::WriteOnly);
  attached.write("report");
  attached.close();
  OPEN_MESSAGE_PARAM writing = OPEN_MESSAGE_PARAM::Write();
  writing.recipientIds = {"lee", "{GROUP}D200"};
  writing.recipientNames = {QStringLiteral(u"이서연"), QStringLiteral(u"개발팀")};
  writing.attachPaths = {folder + "/report.txt"};
  writing.picturePath = picture;
  writing.body = QStringLiteral(u"회의 자료 보내드립니다.");
  const HWND writer = OpenNoteWindowChecked(writing);
  ASSERT_NE(writer, HWND(0));
  CWnd::FromHandle(writer)->MoveWindow(20, 20, 502, 642);
  Save(CWnd::FromHandle(writer), folder, "note1_writing");
  ::DestroyWindow(writer);
  const CString today = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
  ASSERT_TRUE(store_->InsertMessage("R1", "lee", QStringLiteral(u"이서연"), QStringLiteral(u"개발팀"), today, 0,
                                    QStringLiteral(u"주간 보고"), "", QStringLiteral(u"이번 주 보고입니다."),
                                    "report.txt\\6", QStringLiteral(u"kim\\김철수/{GROUP}D200\\개발팀"), "", "", 0, 0, 0,
                                    1, 0));
  OPEN_MESSAGE_PARAM reading = OPEN_MESSAGE_PARAM::ReadReceived(CString());
  reading.key = "R1";
  const HWND reader = OpenNoteWindowChecked(reading);
  ASSERT_NE(reader, HWND(0));
  CWnd::FromHandle(reader)->MoveWindow(20, 20, 502, 642);
  Save(CWnd::FromHandle(reader), folder, "note1_received");
  ::DestroyWindow(reader);
}

}  // namespace
