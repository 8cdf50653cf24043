// The chat view's buttons, its title bar's among them, show their tips when the
// pointer rests on them and keep them while it rests. The pointer moves as the platform
// moves it (the offscreen screen's cursor sends the window system its moves), so each
// move goes the whole way a user's does: Qt's delivery to the widget under the pointer,
// the window layer's messages, the views' PreTranslateMessage and their tooltip controls.
#include <QCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <functional>

#include "chat/window/talk_input_messages.h"
#include "talk_view_fixture.h"

namespace {

using talkviewtest::TalkViewTest;

// The text the desktop's tip shows (it holds the text as markup).
QString ShownTip() {
  if (!QToolTip::isVisible()) return QString();
  QTextDocument document;
  document.setHtml(QToolTip::text());
  return document.toPlainText();
}

CWnd* ViewChild(CTalkView& view, UINT id) { return view.GetDlgItem(id); }
CWnd* PanelChild(CTalkView& view, UINT id) {
  CWnd* panel = view.GetDlgItem(ID_TALKVIEW_INPUT_PANEL);
  return panel != nullptr ? panel->GetDlgItem(id) : nullptr;
}

// Qt hides its tip 300 ms after it is asked to, and the tip still shows until then. A
// timer started after the moves and longer than that times out after any hide they
// asked for, whatever the load: Qt runs due timers in the order they fall due.
void LetAnAskedHideHappen() {
  QTimer passed;
  passed.setSingleShot(true);
  passed.setTimerType(Qt::PreciseTimer);
  bool done = false;
  QObject::connect(&passed, &QTimer::timeout, [&] { done = true; });
  passed.start(400);
  qvtest::PumpUntil([&] { return done; });
}

struct TipCase {
  const char* button;
  std::function<CWnd*(CTalkView&)> find;
  const char16_t* tip;
};

TEST_F(TalkViewTest, EachButtonShowsItsTipWhenThePointerRestsOnIt) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  // In this order each move also leaves a tip another control showed: the input panel
  // has its own tooltip control inside the view's, and the view sees the panel's moves.
  const TipCase cases[] = {
      {"add member", [](CTalkView& v) { return ViewChild(v, ID_TALKVIEW_ADD_MEMBER); }, u"사용자 추가"},
      {"emoticon", [](CTalkView& v) { return PanelChild(v, ID_TALK_EMOTICON); }, u"이모티콘 전송"},
      {"maximise (title bar)", [](CTalkView& v) -> CWnd* { return &v.MaximizeButton(); }, u"최대화"},
      {"file", [](CTalkView& v) { return PanelChild(v, ID_TALK_FILE); }, u"파일 전송"},
      {"close (title bar)", [](CTalkView& v) -> CWnd* { return &v.CloseButton(); }, u"닫기"},
  };
  for (const TipCase& c : cases) {
    CWnd* button = c.find(view);
    ASSERT_TRUE(button != nullptr && button->GetWidget() != nullptr) << c.button;
    QWidget* widget = button->GetWidget();
    ASSERT_TRUE(widget->isVisible()) << c.button;
    // Two moves inside the button, as a hand coming to rest makes.
    QCursor::setPos(widget->mapToGlobal(widget->rect().center() - QPoint(2, 2)));
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    const QString expected = QString::fromUtf16(c.tip);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return ShownTip() == expected; }, 5000))
        << c.button << ": the tip shows \"" << ShownTip().toStdString() << "\"";
    LetAnAskedHideHappen();
    EXPECT_EQ(ShownTip(), expected) << c.button << ": the tip went again";
  }
  QToolTip::hideText();
}

}  // namespace
