#include "net/command_text.h"

CString TabsToBlanksNoFormFeeds(const CString& text) {
  CString out = text;
  out.replace(QChar('\t'), QChar(' '));
  out.remove(QChar('\f'));
  return out;
}

CString WithoutTabsAndFormFeeds(const CString& text) {
  CString out = text;
  out.remove(QChar('\t'));
  out.remove(QChar('\f'));
  return out;
}

CString CutAtDeviceMarker(const CString& id) {
  const qsizetype marker = id.indexOf("@^^@");
  return marker >= 1 ? id.left(marker) : id;
}
