/*
 * Collects desktop links of the chosen schemes in a list for as long as the object lives.
 */
#include "support/link_catcher.h"

#include <QDesktopServices>

CLinkCatcher::CLinkCatcher(QStringList schemes, QUrl::FormattingOptions format)
    : schemes_(std::move(schemes)), format_(format) {
  // The handler is found by name at run time, so Open must stay a slot.
  for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

CLinkCatcher::~CLinkCatcher() {
  for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
}

void CLinkCatcher::Open(const QUrl& url) { opened << url.toString(format_); }
