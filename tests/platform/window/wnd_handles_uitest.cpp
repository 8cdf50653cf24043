// A window is found from its own widget and from any widget inside it that stands for
// no window of its own, an attached widget leads to the window attached to it, and a
// widget its window let go of leads nowhere.
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/window/window_test_util.h"

using wndtest::RecordingWnd;

namespace {

// A window over a widget made elsewhere.
class AttachedWnd : public CWnd {
 public:
  BOOL Attach(QWidget* widget) { return AttachToWidget(widget, QStringLiteral("QvHandlesAttached"), nullptr, 0); }
};

}  // namespace

TEST(WindowHandles, WidgetsLeadToTheirWindowUntilTheWindowLetsGo) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreatePopup(QStringLiteral("QvHandlesTop")));
  RecordingWnd child;
  ASSERT_TRUE(child.Create(QStringLiteral("QvHandlesChild"), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20),
                           &top, 1));
  auto* inner = new QWidget(child.GetWidget());
  auto* innermost = new QWidget(inner);
  EXPECT_EQ(CWnd::FromWidget(top.GetWidget()), &top);
  EXPECT_EQ(CWnd::FromWidget(child.GetWidget()), &child);
  EXPECT_EQ(CWnd::FromWidget(innermost), &child);

  QWidget outside;
  AttachedWnd attached;
  ASSERT_TRUE(attached.Attach(&outside));
  EXPECT_EQ(CWnd::FromWidget(&outside), &attached);
  attached.DestroyWindow();  // the widget is not the window's: it stays, and leads nowhere
  EXPECT_EQ(CWnd::FromWidget(&outside), nullptr);

  child.DestroyWindow();
  EXPECT_EQ(CWnd::FromWidget(top.GetWidget()), &top);
}
