// The favourites editor on a real window: its list of the file's entries, the
// deletion of every selected row after the question, and the edges that resize it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "mainview/favorite_agent.h"
#include "mainview/favorite_editor_dialog.h"
#include "ui/skinned_test.h"

namespace {

class FavoriteEditorTest : public qvtest::SkinnedUiTest {
 protected:
  // Answers the next message box with the button, keeping its text.
  void AnswerMessageBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(10, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        AnswerMessageBox(button);
        return;
      }
      boxText_ = box->text();
      box->button(button)->click();
    });
  }
  QString Path() const { return folders_.Path("favorite.txt"); }
  QString boxText_;
};

TEST_F(FavoriteEditorTest, TheSelectedRowsAreDeletedAfterTheQuestionAndTheFileFollows) {
  {
    CFavoriteAgent agent(Path());
    ASSERT_TRUE(agent.Add("one", "http://1"));
    ASSERT_TRUE(agent.Add("two", "http://2"));
    ASSERT_TRUE(agent.Add("three", "http://3"));
    ASSERT_TRUE(agent.Save());
  }
  CFavoriteEditorDlg editor(nullptr, Path());
  ASSERT_TRUE(editor.Create(IDD_FAVORITE_EDITOR, nullptr));
  CListCtrl& list = editor.List();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 0), "two");
  EXPECT_EQ(list.GetItemText(1, 1), "http://2");
  EXPECT_EQ(list.GetColumnWidth(0), 150);
  EXPECT_EQ(list.GetColumnWidth(1), 200);
  CRect window;
  editor.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(kFavoriteEditorMinWidth, kFavoriteEditorMinHeight));

  // Nothing selected: the user is asked to choose, nothing changes.
  AnswerMessageBox(QMessageBox::Ok);
  editor.DeleteSelected();
  EXPECT_EQ(boxText_, QStringLiteral(u"삭제하려는 즐겨찾기 항목을 선택하여 주세요."));
  EXPECT_EQ(list.GetItemCount(), 3);
  // "No" keeps them; "yes" removes all three rows and entries.
  editor.SelectAllRows();
  AnswerMessageBox(QMessageBox::No);
  editor.DeleteSelected();
  EXPECT_EQ(list.GetItemCount(), 3);
  AnswerMessageBox(QMessageBox::Yes);
  editor.DeleteSelected();
  EXPECT_EQ(boxText_, QStringLiteral(u"선택된 즐겨찾기를 삭제하시겠습니까?"));
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_TRUE(ReadFavoriteFile(Path()).empty());
  editor.DestroyWindow();
}

TEST(FavoriteEditorHitTest, EdgesAndCornersResizeAndTheTitleBandMoves) {
  const CSize client(400, 300);
  struct Case {
    CPoint point;
    bool maximised;
    int hit;
  };
  for (const Case& c : {Case{{2, 2}, false, HTTOPLEFT},        Case{{397, 2}, false, HTTOPRIGHT},
                        Case{{2, 297}, false, HTBOTTOMLEFT},   Case{{397, 297}, false, HTBOTTOMRIGHT},
                        Case{{7, 150}, false, HTLEFT},         Case{{8, 150}, false, HTCLIENT},
                        Case{{392, 150}, false, HTRIGHT},      Case{{200, 295}, false, HTBOTTOM},
                        Case{{200, 3}, false, HTTOP},          Case{{200, 20}, false, HTCAPTION},
                        Case{{200, 3}, true, HTCAPTION},       Case{{2, 150}, true, HTCLIENT}}) {
    EXPECT_EQ(FavoriteEditorHitTest(client, c.point, c.maximised), c.hit) << c.point.x << "," << c.point.y;
  }
}

}  // namespace
