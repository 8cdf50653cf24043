// The stand-in for the video-conference program. It keeps each argument it was given
// as a line of meetcast.log beside itself, shows the room of an mcu:// argument and
// asks the client to invite users when its "초대" button is pressed. With
// MEETCAST_INVITE="id/name,id/name" set, it asks at once with those users after the
// room's four fields, as the real program does for users chosen inside it. With
// MEETCAST_EXIT=1 it ends right after its log line (tests that check only the start).
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdlib>

#include "platform/window/window_api.h"
#include "tools/meetcast/meetcast_window.h"

namespace {

void LogArguments(const QStringList& arguments) {
  QFile log(QCoreApplication::applicationDirPath() + "/meetcast.log");
  if (!log.open(QIODevice::Append | QIODevice::WriteOnly)) return;
  for (const QString& argument : arguments) log.write(argument.toUtf8() + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Meetcast");
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  LogArguments(arguments);
  if (qEnvironmentVariable("MEETCAST_EXIT") == QLatin1String("1")) return 0;
  meetcast::RoomArgument room;
  if (arguments.isEmpty() || !meetcast::ParseRoomArgument(arguments.front(), room)) return 2;
  CMeetcastWindow window(room);
  if (!window.Open()) return 1;
  const QString preset = qEnvironmentVariable("MEETCAST_INVITE");
  if (!preset.isEmpty()) window.AskClientToInvite(preset.split(QLatin1Char(','), Qt::SkipEmptyParts));
  // The program ends with its window, however it was closed. It holds nothing to
  // save, so it leaves at once rather than take its window classes apart.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&window] {
    if (!::IsWindow(window.GetSafeHwnd())) std::_Exit(0);
  });
  watch.start(200);
  return QApplication::exec();
}
