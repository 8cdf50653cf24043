#pragma once
// A derived list for the list tests: rows of a fixed height (or the height a row's
// first cell asks for), every DrawRow recorded, optional cell text drawing, inside a
// parent window that keeps what the list posts to it; the fixed-metrics font
// (em 16: Latin characters 8 pixels wide, lines 20 high) and a few emoticons of the
// test's own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <functional>
#include <mutex>
#include <vector>

#include "common/emoticon_table.h"
#include "support/fixed_font.h"
#include "support/program_folders.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skinned_test.h"
#include "support/kept_payloads.h"

namespace listtest {

inline CUFont* FixedFont() {
  return GETSINGLE(CGdiMgr).GetFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, qvtest::kFixedFace);
}

// Runs posted messages and timers until the condition holds or the time is up. The
// bound only ends a failing wait: a loaded machine can take seconds for a worker step.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

inline void PumpFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Emoticons "smile" and "wink" (square pictures) in the program folder's index.
inline void RegisterTestEmoticons(const QString& programDir) {
  const QString folder = programDir + "emoticon/";
  QDir().mkpath(folder);
  QFile::remove(folder + "emoticon.ini");  // a link into the build's own set: never write through it
  QImage picture(20, 20, QImage::Format_ARGB32);
  picture.fill(Qt::yellow);
  for (const char* name : {"smile", "wink"}) {
    QFile::remove(folder + name + QStringLiteral(".png"));
    picture.save(folder + name + QStringLiteral(".png"));
  }
  QFile ini(folder + "emoticon.ini");
  ini.open(QIODevice::WriteOnly);
  ini.write("[GROUP]\r\nLIST=basic\r\n[basic]\r\nLIST=smile/wink\r\n");
  ini.close();
  LoadEmoticonIndex();
}

struct Sent {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class RecordingParent : public CWnd {
 public:
  BOOL Make(int width, int height) {
    return CreateEx(0, QStringLiteral("QvListTestParent"), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, width, height), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) {
      std::lock_guard<std::mutex> hold(lock_);
      sent_.push_back({message, wParam, lParam});
      qvtest::KeepRecordedPayloads(wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<Sent> Of(UINT message) const {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<Sent> out;
    for (const Sent& s : sent_)
      if (s.message == message) out.push_back(s);
    return out;
  }
  void Forget() {
    std::lock_guard<std::mutex> hold(lock_);
    sent_.clear();
  }

 private:
  mutable std::mutex lock_;
  std::vector<Sent> sent_;
};

class TestList : public CUListCtrl {
 public:
  int rowHeight = 20;
  bool drawTexts = false;
  bool nestedRedraw = false;
  int nestedResult = -2;
  std::vector<int> drawn;        // rows drawn by the last pass
  std::vector<int> drawnTops;    // their tops in view pixels
  std::vector<int> selectedSeen; // rows drawn as selected
  std::vector<Sent> own;         // every WM_USER message the list received
  std::vector<CString> copiedTexts;
  std::vector<std::pair<int, int>> copiedRows;
  std::function<void()> duringDraw;  // runs inside every DrawRow

  // A row's height: its first cell's value1 when value2 is 1, else rowHeight.
  int GetRowHeight(CDC*, int row) override {
    ULRow* cells = GetRow(row);
    if (!cells->empty() && (*cells)[0]->value2 == 1) return (*cells)[0]->value1;
    return rowHeight;
  }
  void BeginRedraw() override {
    drawn.clear();
    drawnTops.clear();
    selectedSeen.clear();
  }
  int DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected, BOOL,
              BOOL) override {
    drawn.push_back(row);
    drawnTops.push_back(top);
    if (selected) selectedSeen.push_back(row);
    if (nestedRedraw) nestedResult = redraw();
    if (duringDraw) duringDraw();
    if (drawTexts && !GetRow(row)->empty()) {
      ULItem* cell = (*GetRow(row))[0];
      if (cell->displayText.isEmpty()) cell->displayText = cell->text;
      DrawItemText(dc, cell, CRect(left + 4, top, left + width - 4, bottom), FixedFont(), selected, RGB(0, 0, 0),
                   selected ? RGB(255, 239, 165) : RGB(255, 255, 255), 0, FALSE);
    }
    return bottom - top;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER && message < 0xC000) {
      own.push_back({message, wParam, lParam});
      qvtest::KeepRecordedPayloads(wParam, lParam);
    }
    return CUListCtrl::WindowProc(message, wParam, lParam);
  }
  void CopyText(const CString& text) override { copiedTexts.push_back(text); }
  void CopyRows(int first, int last) override { copiedRows.emplace_back(first, last); }
  int CountOwn(UINT message) const {
    int n = 0;
    for (const Sent& s : own) n += s.message == message ? 1 : 0;
    return n;
  }
};

// A list of the given size (the scroll bar takes 14 pixels of the width) in a parent.
class ListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    ASSERT_TRUE(parent_.Make(400, 400));
  }
  void MakeList(int width = 314, int height = 300, BOOL layoutFlag = FALSE) {
    ASSERT_TRUE(list_.Create("test list", CRect(0, 0, width, height), &parent_, 100, RGB(255, 255, 255),
                             "scrollbar_white.png", TRUE, FALSE, FALSE, layoutFlag, 16));
    list_.MoveWindow(0, 0, width, height);
  }
  // Rows of three cells ("row N", "", ""); a height of 0 or more is the row's own.
  void AddRows(int count, int height = -1) {
    for (int i = 0; i < count; ++i) {
      const QString text = QStringLiteral("row %1").arg(list_.GetRowCount());
      ULRow* row = list_.AddRow(-1, 3, text.utf16(), u"", u"");
      if (height >= 0) {
        (*row)[0]->value1 = height;
        (*row)[0]->value2 = 1;
      }
    }
  }
  CUListScrollViewItem& View() { return *list_.GetScrollView(); }
  CUListScrollBar& Bar() { return *list_.GetScrollBar(); }

  RecordingParent parent_;
  TestList list_;
};

}  // namespace listtest
