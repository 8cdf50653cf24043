#include "users/pickers/search_keyword_rules.h"

bool IsPhoneSearchType(const CString& typeName) {
  return typeName == QStringLiteral(u"전화번호") || typeName == QStringLiteral(u"내선번호") ||
         typeName == QStringLiteral(u"휴대전화");
}

bool IsDigitsOrDash(const CString& text) {
  for (const QChar c : text)
    if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('-')) return false;
  return true;
}

CString PhoneKeywordNotice(const CString& typeName) {
  CString notice = QStringLiteral(u"[SEARCH_TYPE] 검색시에는 숫자만 입력 가능합니다. \n\r다시 입력해 주세요.");
  notice.replace(QStringLiteral("[SEARCH_TYPE]"), typeName);
  return notice;
}
