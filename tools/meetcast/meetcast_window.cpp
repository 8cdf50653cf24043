#include "tools/meetcast/meetcast_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/video_room_name.h"
#include "platform/profile_file.h"
#include "platform/window/window_api.h"

CString ClientWindowClass() {
  const QString ini = QDir(QCoreApplication::applicationDirPath() + "/..").absoluteFilePath("Client.ini");
  CString className;
  GetPrivateProfileString("SETTING", "CLASS_MAIN_WND", "Quorvex7_MainWnd", className, 256, ini);
  return className;
}

CMeetcastWindow::CMeetcastWindow(const meetcast::RoomArgument& room) : room_(room) {}

CString MeetcastTitle(const meetcast::RoomArgument& room) {
  return QStringLiteral(u"Meetcast – %1").arg(SplitVideoRoomName(room.roomName).name);
}

bool CMeetcastWindow::Open() {
  if (!CreateEx(0, QString::fromLatin1(kMeetcastWindowClass), MeetcastTitle(room_), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                CRect(100, 100, 460, 300), nullptr, 0))
    return false;
  QWidget* widget = GetWidget();
  auto* layout = new QVBoxLayout(widget);
  const CString shownName = SplitVideoRoomName(room_.roomName).name;
  layout->addWidget(new QLabel(QStringLiteral(u"%1\n%2 (%3)").arg(shownName, room_.userName, room_.userId), widget));
  auto* invite = new QPushButton(QStringLiteral(u"초대"), widget);
  invite->setObjectName("invite");
  QObject::connect(invite, &QPushButton::clicked, widget, [this] { AskClientToInvite({}); });
  layout->addWidget(invite);
  AcceptRemoteMessages({WM_CLOSE});
  return true;
}

bool CMeetcastWindow::AskClientToInvite(const CStringArray& invitees) {
  const HWND client = ::FindWindow(ClientWindowClass());
  if (client == 0) return false;
  const CString text = meetcast::InvitationPayload(room_, invitees);
  std::u16string chars(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
  COPYDATASTRUCT data;
  data.dwData = meetcast::kInviteCopyDataCode;
  data.cbData = static_cast<DWORD>((chars.size() + 1) * 2);
  data.lpData = chars.data();
  ::SendMessage(client, WM_COPYDATA, GetSafeHwnd(), reinterpret_cast<LPARAM>(&data));
  return true;
}

LRESULT CMeetcastWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) AcceptRemoteMessages({});
  return CWnd::WindowProc(message, wParam, lParam);
}
