#pragma once
// Takes the addresses the client hands to the desktop (QDesktopServices::openUrl) for
// the schemes it was made with, so a test sees each link instead of a browser starting.
#include <QObject>
#include <QStringList>
#include <QUrl>

class CLinkCatcher : public QObject {
  Q_OBJECT
 public:
  explicit CLinkCatcher(QStringList schemes = {"http", "https"},
                        QUrl::FormattingOptions format = QUrl::FullyEncoded);
  ~CLinkCatcher() override;

  QStringList opened;

 public slots:
  void Open(const QUrl& url);

 private:
  QStringList schemes_;
  QUrl::FormattingOptions format_;
};
