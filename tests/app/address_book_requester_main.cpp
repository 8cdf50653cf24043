// Another program asking the client for its address book: it opens a window that
// listens under the class name given second, sends the main window (found by the
// class name given first) the address-book request naming that class, and reports on
// stdout "ASKED <reply>" and then "GOT <code> <bytes> <text>" for the answer, after
// which it ends. With "--leave" it ends right after asking, so that the answer finds
// nobody listening.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "platform/window/window_api.h"

namespace {

constexpr UINT_PTR kAddressBookRequest = 1684;
constexpr UINT_PTR kAddressBookAnswer = 1743;

void Report(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

class AskerWnd : public CWnd {
 protected:
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) {
    const auto* chars = static_cast<const char16_t*>(data->lpData);
    const qsizetype count = chars != nullptr ? static_cast<qsizetype>(data->cbData / 2) : 0;
    const QString text = QString::fromUtf16(chars, count).section(QChar(0), 0, 0);
    Report(QStringLiteral("GOT %1 %2 %3").arg(data->dwData).arg(data->cbData).arg(text));
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AskerWnd, CWnd)
  ON_WM_COPYDATA()
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  const bool leave = argc > 3 && std::strcmp(argv[3], "--leave") == 0;
  const QString ownClass = QString::fromUtf8(argv[2]);
  AskerWnd wnd;
  if (!wnd.CreateEx(0, ownClass, QStringLiteral("asker"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) ||
      !wnd.AcceptCopyDataCodes({kAddressBookAnswer})) {
    Report("FAILED");
    return 4;
  }
  const HWND client = ::FindWindow(QString::fromUtf8(argv[1]));
  if (client == 0) {
    Report("NO CLIENT");
    return 3;
  }
  std::u16string text = ownClass.toStdU16String();
  text.push_back(u'\0');
  COPYDATASTRUCT request{kAddressBookRequest, static_cast<DWORD>(text.size() * 2), text.data()};
  const LRESULT reply = ::SendMessage(client, WM_COPYDATA, static_cast<WPARAM>(wnd.GetSafeHwnd()),
                                      reinterpret_cast<LPARAM>(&request));
  Report(QStringLiteral("ASKED %1").arg(reply));
  if (leave) return 0;
  QTimer::singleShot(60000, [] { QCoreApplication::quit(); });  // never outlives a broken test
  return app.exec();
}
