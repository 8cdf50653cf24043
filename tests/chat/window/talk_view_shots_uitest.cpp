// Pictures of a chat room for the developer to look at: with QV_CHAT_SHOTS set to a
// folder, a room holding a picture sent (its thumbnail) and one received (its
// preview), and the room printed to a PDF file, are saved there (run under Xvfb for
// the real platform's drawing). Without it the test is skipped.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_view_fixture.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "support/event_pump.h"
#include "ui/list/print_edit.h"

namespace talkviewtest {
namespace {

QString Picture(const QString& path, int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.setPen(Qt::white);
  painter.drawEllipse(QRect(width / 4, height / 4, width / 2, height / 2));
  painter.end();
  image.save(path);
  return path;
}

TEST_F(TalkViewTest, SavesARoomWithPicturesAndItsPrintForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_CHAT_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_CHAT_SHOTS names no folder";
  QDir().mkpath(folder);
  const CString sent = Picture(folder + "/[THUMBNAIL]kim_20261227100000000.png", 300, 200, QColor(0x3A, 0x76, 0xB3));
  // A received picture's preview is where its download puts it.
  QDir().mkpath(GetTalkTempFolder());
  const CString received = Picture(qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]lee_20261227100500000.png"), 240,
                                   160, QColor(0xC0, 0x60, 0x30));
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  struct Line {
    const char* chatId;
    const char* sender;
    const char16_t* name;
    CString content;
  } lines[] = {
      {"lee_20261227095900000", "lee", u"이서연", QStringLiteral(u"어제 찍은 사진 보내 주세요.")},
      {"kim_20261227100000000", "kim", u"김민수", "ATTACH://300:200/" + sent},
      {"lee_20261227100500000", "lee", u"이서연", "ATTACH://240:160/" + received},
      {"lee_20261227100600000", "lee", u"이서연", QStringLiteral(u"고맙습니다. 제 것도 보냅니다.")},
  };
  for (const Line& line : lines) {
    ASSERT_NE(store_->QueueInsertChat(line.chatId, "kim_lee", line.sender, QString::fromUtf16(line.name), CString(),
                                      CString(line.chatId).mid(4), line.content, true, true, true),
              0);
  }
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), 420, 720);
  view.Transcript()->redraw();
  qvtest::PumpFor(1000);
  view.GetWidget()->grab().toImage().save(folder + "/chat_room_pictures.png");
  ASSERT_TRUE(view.FillPrintBuffer(0, view.Transcript()->GetRowCount() - 1));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder + "/chat_room_print.pdf");
  ASSERT_TRUE(view.PrintBuffer()->PrintTo(printer));
}

}  // namespace
}  // namespace talkviewtest
