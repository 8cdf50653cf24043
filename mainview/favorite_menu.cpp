#include "mainview/favorite_menu.h"

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "platform/menu.h"

std::vector<FavoriteEntry> ParseServerFavorites(const CString& value) {
  std::vector<FavoriteEntry> links;
  if (value.isEmpty()) return links;
  for (const CString& entry : value.split(QLatin1Char('#'))) {
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0) links.push_back({CString(), entry});
    else links.push_back({entry.left(bar), entry.mid(bar + 1)});
  }
  return links;
}

void BuildFavoriteMenu(CMenu& popup, const std::vector<FavoriteEntry>& serverLinks,
                       const std::vector<FavoriteEntry>& ownLinks, CStringArray& addresses) {
  addresses.clear();
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, ID_FAVORITE_ADD, QStringLiteral(u"즐겨찾기 추가"));
  popup.AppendMenu(MF_STRING, ID_FAVORITE_EDIT, QStringLiteral(u"즐겨찾기 구성"));
  popup.AppendMenu(MF_SEPARATOR);
  for (const std::vector<FavoriteEntry>* links : {&serverLinks, &ownLinks}) {
    for (const FavoriteEntry& link : *links) {
      addresses.append(link.address);
      popup.AppendMenu(MF_STRING, static_cast<UINT_PTR>(addresses.size()), link.title);
    }
  }
}

// The address goes to the desktop's handler only as a web address: a "file:" or
// program link from a hand-edited file or the server must not start anything.
bool OpenFavoriteLink(const CString& address, HWND owner) {
  if (OpenInDefaultBrowser(address)) return true;
  ShowAlertBox(QStringLiteral(u"웹 주소(http, https)만 열 수 있습니다.\r\n") + address, owner);
  return false;
}
