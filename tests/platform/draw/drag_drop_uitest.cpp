/*
 * Drives Qt drag events into a window's widget and checks what reaches the Win32 side. SendDrop
 * sends an enter event and, if that is accepted, a drop event. With DragAcceptFiles on, the drop
 * comes out as WM_DROPFILES, which DropWindow reads through its HDROP. With a registered
 * COleDropTarget, the same events turn into calls on the target, which RecordingTarget writes down
 * in order. The fixture gives each test its own popup window, so accept flags and recorded files
 * do not carry over.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/clipboard.h"
#include "platform/drag_drop.h"
#include "platform/window/wnd.h"

namespace {

// Records WM_DROPFILES as the handlers of the client read it.
class DropWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DROPFILES) {
      auto drop = reinterpret_cast<HDROP>(wParam);
      // The index 0xFFFFFFFF asks for the number of files instead of a name.
      const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr);
      for (UINT i = 0; i < count; ++i) files << DragQueryFile(drop, i);
      DragQueryPoint(drop, &point);
      // Kept past the message so that a test can query the handle once it should be dead.
      handle = drop;
      if (finish) DragFinish(drop);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  QStringList files;
  POINT point;
  HDROP handle = nullptr;
  bool finish = true;
};

QMimeData* FilesMime(const QStringList& paths) {
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  // One URL that is not a local file goes into every list; the tests leave it out of the files
  // they expect.
  urls << QUrl("https://example.invalid/not-a-file");
  mime->setUrls(urls);
  return mime;
}

// Returns whether the drop was taken. A refused enter ends it early, because Qt does not deliver a
// drop to a widget that refused the drag. No move event is sent, so the "over" a target records
// arises from handling these two events. The caller keeps ownership of the mime data, which must
// outlive the call.
bool SendDrop(QWidget* widget, QMimeData* mime, QPoint at) {
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}

class DropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.CreateEx(0, "QvDropTest", "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  }
  void TearDown() override { window_.DestroyWindow(); }
  DropWindow window_;
};

TEST_F(DropTest, DroppedFilesArriveAsWmDropFiles) {
  DragAcceptFiles(&window_, TRUE);
  std::unique_ptr<QMimeData> mime(FilesMime({"/tmp/a.txt", QString::fromUtf8("/tmp/보고서 1.doc")}));
  ASSERT_TRUE(SendDrop(window_.GetWidget(), mime.get(), QPoint(12, 34)));
  EXPECT_EQ(window_.files, (QStringList{"/tmp/a.txt", QString::fromUtf8("/tmp/보고서 1.doc")})) << "only local files";
  EXPECT_EQ(window_.point.x, 12);
  EXPECT_EQ(window_.point.y, 34);
  EXPECT_EQ(DragQueryFile(window_.handle, 0xFFFFFFFFu, nullptr), 0u) << "finished handles are dead";
}

TEST_F(DropTest, HandleIsReleasedEvenWithoutDragFinish) {
  DragAcceptFiles(&window_, TRUE);
  // The handler now returns without DragFinish, so only the sending side can end the handle's
  // life.
  window_.finish = false;
  std::unique_ptr<QMimeData> mime(FilesMime({"/tmp/a.txt"}));
  ASSERT_TRUE(SendDrop(window_.GetWidget(), mime.get(), QPoint(1, 1)));
  EXPECT_EQ(window_.files.size(), 1);
  EXPECT_EQ(DragQueryFile(window_.handle, 0, nullptr), 0u);
  DragFinish(window_.handle);  // a late DragFinish is harmless
}

TEST_F(DropTest, TextOrRefusedDropsSendNothing) {
  DragAcceptFiles(&window_, TRUE);
  auto text = std::make_unique<QMimeData>();
  text->setText("just text");
  EXPECT_FALSE(SendDrop(window_.GetWidget(), text.get(), QPoint(1, 1)));
  DragAcceptFiles(&window_, FALSE);
  std::unique_ptr<QMimeData> mime(FilesMime({"/tmp/a.txt"}));
  // The result is left unchecked; what counts is that no file list reached the window.
  SendDrop(window_.GetWidget(), mime.get(), QPoint(1, 1));
  EXPECT_TRUE(window_.files.isEmpty());
}

// Logs the order of the calls and what each was given. The data is read already at enter, and
// OnDragOver returns the settable answer, through which a test accepts or refuses the drag.
class RecordingTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd* w, COleDataObject* data, DWORD keys, CPoint p) override {
    calls << "enter";
    files = data->GetFileNames();
    text = data->GetText();
    return COleDropTarget::OnDragEnter(w, data, keys, p);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint p) override {
    calls << "over";
    lastKeys = keys;
    lastPoint = p;
    return answer;
  }
  void OnDragLeave(CWnd*) override { calls << "leave"; }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override {
    calls << "drop";
    dropEffect = effect;
    return data->IsDataAvailable(CF_HDROP) || data->IsDataAvailable(CF_UNICODETEXT);
  }
  QStringList calls, files;
  CString text;
  DWORD lastKeys = 0;
  CPoint lastPoint;
  DROPEFFECT answer = DROPEFFECT_COPY;
  DROPEFFECT dropEffect = DROPEFFECT_NONE;
};

TEST_F(DropTest, OleTargetSeesEnterOverDropWithData) {
  RecordingTarget target;
  ASSERT_TRUE(target.Register(&window_));
  std::unique_ptr<QMimeData> mime(FilesMime({"/tmp/x.png"}));
  mime->setText("caption");
  ASSERT_TRUE(SendDrop(window_.GetWidget(), mime.get(), QPoint(5, 6)));
  EXPECT_EQ(target.calls, (QStringList{"enter", "over", "drop"}));
  EXPECT_EQ(target.files, QStringList{"/tmp/x.png"});
  EXPECT_EQ(target.text, "caption");
  EXPECT_EQ(target.lastKeys, MK_LBUTTON);
  EXPECT_EQ(target.lastPoint, CPoint(5, 6));
  // Copy and move were both offered; the target's answer, copy, is the effect that arrives at the
  // drop.
  EXPECT_EQ(target.dropEffect, DROPEFFECT_COPY);

  // Cleared so that the second drag is compared on its own.
  target.calls.clear();
  target.answer = DROPEFFECT_NONE;
  EXPECT_FALSE(SendDrop(window_.GetWidget(), mime.get(), QPoint(5, 6))) << "the target refused";
  EXPECT_EQ(target.calls, (QStringList{"enter", "over"}));
  // The target is a local of the test while the window belongs to the fixture, so it is
  // unregistered before it goes out of scope.
  target.Revoke();
}

}  // namespace
