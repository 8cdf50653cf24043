// The pickers' search checks and requests.
#include "users/pickers/picker_search.h"

#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/processor.h"
#include "users/pickers/search_keyword_rules.h"
#include "users/pickers/search_type_rules.h"

namespace {

bool MultiFieldSearch() { return Switches().multiSearch.load() != 0; }

}  // namespace

CString PickerNoWordsRefusal(const CString& word, const CString& department) {
  // With the multi-field search one filled box is enough; without it a filled department box does
  // not count.
  const bool empty = MultiFieldSearch() ? word.isEmpty() && department.isEmpty() : word.isEmpty();
  return empty ? QStringLiteral(u"검색어를 입력하세요") : CString();
}

CString PickerKeywordRefusal(const CString& word, const CString& typeName, bool digitRule) {
  if (digitRule && IsPhoneSearchType(typeName) && !IsDigitsOrDash(word)) return PhoneKeywordNotice(typeName);
  // The phone check comes first, so a single digit typed for a phone type passes it and is refused
  // here for its length.
  if (!TotalOrMultiSearch() && word.size() < 2) return QStringLiteral(u"검색어를 두 자 이상 입력하세요");
  return CString();
}

void SendPickerSearch(const PICKER_SEARCH& search, HWND window) {
  if (!MultiFieldSearch()) {
    CProcessor::GetInstance().RequestSearch(search.simpleField, search.word, window);
    return;
  }
  CStringArray conditions;
  // An empty box adds no condition, as "partnameall=" with nothing after it would still be sent as
  // one.
  if (!search.department.isEmpty()) conditions << QStringLiteral("partnameall=%1").arg(search.department);
  if (!search.word.isEmpty()) conditions << search.complexField + "=" + search.word;
  if (!conditions.isEmpty()) CProcessor::GetInstance().RequestComplexSearch(conditions, window);
}

int DefaultSearchTypePosition(int count) {
  bool number = false;
  const int position = ReadSetting("CLIENT", "DEFAULT_SEARCH_TYPE", "Client.ini", "0").toInt(&number);
  // With three types "2" gives 2, while "3", "-1" and "abc" give 0; an empty list gives 0 too.
  return number && position >= 0 && position < count ? position : 0;
}
