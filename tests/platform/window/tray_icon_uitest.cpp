// The tray icon keeps its state without a system tray and reports clicks to its
// owner window as the callback message.
#include <QPixmap>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include "platform/window/tray_icon.h"
#include "platform/window/window_test_util.h"

namespace {
// Two tests take notification icons through add, version, modify and delete with Shell_NotifyIcon
// and read the kept state back with qv::TrayIconState. Clicks are made by emitting the signals of
// the QSystemTrayIcon behind the icon, and the owner, a RecordingWnd, shows which messages came
// out. The steps build on each other: the owner handle and the id name the icon in later calls, so
// both must stay unchanged in the one NOTIFYICONDATA that is reused.
constexpr UINT UM_TRAY_NOTIFY = WM_USER + 151;
constexpr UINT kIconId = 128;

// A new QPixmap holds undefined pixels, so it is filled before it becomes an icon.
QIcon SolidIcon(Qt::GlobalColor color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  return QIcon(pixmap);
}
}  // namespace

TEST(TrayIcon, KeepsIconTipAndBalloonAndSendsClicksToItsOwner) {
  wndtest::RecordingWnd owner;
  ASSERT_TRUE(owner.CreatePopup());
  NOTIFYICONDATA data;
  data.hWnd = owner.GetSafeHwnd();
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data.uCallbackMessage = UM_TRAY_NOTIFY;
  data.hIcon = SolidIcon(Qt::gray);
  // 8 + 200 = 208 characters, with the recognisable part in front so the checks can tell that the
  // end is what was cut.
  data.szTip = QStringLiteral("Quorvex7") + QString(200, QLatin1Char('x'));
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data));  // one icon per owner and id
  // Version 4 fixes how the callback's lParam is packed: the event in the low word, the icon id in
  // the high word. The click checks below unpack it that way.
  data.uVersion = NOTIFYICON_VERSION_4;
  ASSERT_TRUE(Shell_NotifyIcon(NIM_SETVERSION, &data));

  auto state = qv::TrayIconState(owner.GetSafeHwnd(), kIconId);
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->tip.size(), kTrayTipChars - 1);  // cut to the tip field
  EXPECT_TRUE(state->tip.startsWith(QStringLiteral("Quorvex7")));
  EXPECT_FALSE(state->icon.isNull());

  // The flags are replaced, not added to. NIF_MESSAGE is absent too, yet the clicks below must
  // still arrive as UM_TRAY_NOTIFY.
  data.uFlags = NIF_TIP | NIF_INFO;
  data.szTip = QStringLiteral("Quorvex7 - 온라인");
  data.szInfoTitle = QStringLiteral("새 쪽지");
  data.szInfo = QStringLiteral("홍길동: 안녕하세요");
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &data));
  state = qv::TrayIconState(owner.GetSafeHwnd(), kIconId);
  EXPECT_EQ(state->tip, QStringLiteral("Quorvex7 - 온라인"));
  EXPECT_EQ(state->lastBalloonTitle, QStringLiteral("새 쪽지"));
  EXPECT_EQ(state->lastBalloonText, QStringLiteral("홍길동: 안녕하세요"));
  EXPECT_EQ(state->balloons, 1);
  EXPECT_FALSE(state->icon.isNull());  // NIF_ICON absent: the icon stays

  QSystemTrayIcon* icon = qv::TrayIconObject(owner.GetSafeHwnd(), kIconId);
  ASSERT_NE(icon, nullptr);
  // The records are read without running the event loop, so each signal must have reached the
  // owner by the time its emit returns.
  emit icon->activated(QSystemTrayIcon::DoubleClick);
  emit icon->activated(QSystemTrayIcon::Context);
  emit icon->messageClicked();
  const auto calls = owner.Of(UM_TRAY_NOTIFY);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(LOWORD(static_cast<WPARAM>(calls[0].lParam)), WM_LBUTTONDBLCLK);
  EXPECT_EQ(HIWORD(static_cast<WPARAM>(calls[0].lParam)), kIconId);
  EXPECT_EQ(LOWORD(static_cast<WPARAM>(calls[1].lParam)), WM_RBUTTONUP);
  EXPECT_EQ(LOWORD(static_cast<WPARAM>(calls[2].lParam)), NIN_BALLOONUSERCLICK);

  ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
  EXPECT_FALSE(qv::TrayIconState(owner.GetSafeHwnd(), kIconId).has_value());
  EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &data));
}

TEST(TrayIcon, GoesWithItsOwnerAndRefusesADeadOwner) {
  auto owner = std::make_unique<wndtest::RecordingWnd>();
  ASSERT_TRUE(owner->CreatePopup());
  NOTIFYICONDATA data;
  data.hWnd = owner->GetSafeHwnd();
  data.uID = 1;
  data.uFlags = NIF_TIP;
  data.szTip = QStringLiteral("tip");
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
  owner->DestroyWindow();
  // data.hWnd still holds the handle value copied while the window lived, so the lookup and the
  // second add both name a destroyed owner.
  EXPECT_FALSE(qv::TrayIconState(data.hWnd, 1).has_value());
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data));
}
