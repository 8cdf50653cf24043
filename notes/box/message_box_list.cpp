#include "notes/box/message_box_list.h"

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "notes/box/note_markup.h"
#include "storage/db_emulator.h"
#include "ui/skin/tab_strip.h"

BEGIN_MESSAGE_MAP(CMessageBoxList, CUMessageList2)
  ON_MESSAGE(UM_MSGBOX_LOAD, &CMessageBoxList::OnLoad)
END_MESSAGE_MAP()

namespace {

// Cells of SelectBoxMessages.
enum BoxCell : int {
  kId = 0, kSenderId, kSenderName, kDate, kIsSend, kRead, kContent, kAttach, kReceivers, kReceiverNames, kGroup,
  kGroupName, kBookmark, kUrlInclude, kReadComplete, kDeleted, kSubject, kImage, kReservedDate,
};

struct BoxQuery {
  const char* box;
  int category;
  const char* queried;  // the store's box name; null for the alarms
  bool sentMask;
  bool excludeProducts;
};
const BoxQuery kBoxes[] = {
    {"ReceiveMessage", 1, "ReceiveMessage", false, true}, {"SendMessage", 2, "SendMessage", true, false},
    {"Notify", 4, nullptr, false, false},                 {"ProductInfo", 1, "ProductInfo", false, false},
    {"ReceiveOldMessage", 1, "ReceiveOldMessage", false, false}, {"SendOldMessage", 2, "SendOldMessage", true, false},
    {"OldMessage", 1, "OldMsg", false, false}};

SiteProfileValues Profile() { return qv::SiteProfile().Get(); }

CString BeforeRtf(const CString& text) {
  const qsizetype rtf = text.indexOf(QLatin1String("{RTF}"));
  return rtf >= 0 ? text.left(rtf) : text;
}

}  // namespace

CMessageBoxList::CMessageBoxList() = default;
CMessageBoxList::~CMessageBoxList() = default;

CString CMessageBoxList::SenderNameOf(const CString& id) const {
  const auto found = senderNames_.find(id);
  return found != senderNames_.end() ? found->second : CString();
}

void CMessageBoxList::ResetPaging() {
  pageOffset_ = 0;
  ResetList();
}

void CMessageBoxList::Reload() {
  ResetPaging();
  OnLoad(reinterpret_cast<WPARAM>(box_), reinterpret_cast<LPARAM>(parentBox_));
}

void CMessageBoxList::SetSearchText(const CString& words, bool reload) {
  searchWords_ = words;
  SetHighlightKeyword(words, kMsg2ColTitle);
  if (!reload) return;
  ResetPaging();
  OnLoad(reinterpret_cast<WPARAM>(box_), reinterpret_cast<LPARAM>(parentBox_));
}

void CMessageBoxList::ReloadAsync() {
  ResetPaging();
  PostMessage(UM_MSGBOX_LOAD, reinterpret_cast<WPARAM>(box_), reinterpret_cast<LPARAM>(parentBox_));
}

void CMessageBoxList::ToggleUnreadOnlyAndReload() {
  unreadOnly = unreadOnly != 0 ? 0 : 1;
  ReloadAsync();
}

LRESULT CMessageBoxList::OnLoad(WPARAM wParam, LPARAM lParam) {
  const auto* box = reinterpret_cast<const CString*>(wParam);
  if (box == nullptr) return 0;
  // The host's strings are compared as references: the same text of another entry is another box.
  if (box != box_) ResetPaging();
  box_ = box;
  parentBox_ = reinterpret_cast<const CString*>(lParam);
  if (pageOffset_ == -1) return 0;
  if (!searchWords_.isEmpty()) LoadSearchPage();
  else LoadBoxPage();
  return 0;
}

void CMessageBoxList::LoadBoxPage() {
  const SiteProfileValues profile = Profile();
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable rows;
  for (const BoxQuery& entry : kBoxes) {
    const CString name = QLatin1String(entry.box);
    if (*box_ != name && (parentBox_ == nullptr || *parentBox_ != name)) continue;
    const CString folder = *box_ != name ? *box_ : CString();
    SetListKind(entry.category);
    if (entry.queried == nullptr) {
      store.SelectAlarms(rows, pageOffset_, kPageSize, QStringLiteral("sContent"), CString(), sortColumn, sortAscending,
                         folder, unreadOnly, profile.noteBoxAlarmMask, dateFrom, dateTo);
      FinishPage(AddAlarmRows(rows));
      return;
    }
    store.SelectBoxMessages(rows, kPageSize, QLatin1String(entry.queried), folder, CString(),
                            entry.sentMask ? profile.noteBoxSentMask : profile.noteBoxReceivedMask, pageOffset_,
                            sortColumn, sortAscending, unreadOnly, entry.excludeProducts ? 1 : 0, dateFrom, dateTo);
    FinishPage(AddNoteRows(rows, folder));
    return;
  }
  // An unknown key lists every note but product information and keeps the category.
  store.SelectBoxMessages(rows, kPageSize, CString(), CString(), CString(), profile.noteBoxReceivedMask, pageOffset_,
                          sortColumn, sortAscending, unreadOnly, 1, dateFrom, dateTo);
  FinishPage(AddNoteRows(rows, CString()));
}

void CMessageBoxList::LoadSearchPage() {
  const SiteProfileValues profile = Profile();
  const bool ownFields = (profile.noteBoxDisplayFlags & 2) != 0;
  const int noteMask = ownFields ? searchFields : profile.noteBoxReceivedMask;
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable rows;
  const int firstOffset = pageOffset_;
  int added = 0;
  if (listKind == u'M' || listKind == u'O') {
    store.SelectBoxMessages(rows, kPageSize, listKind == u'M' ? CString() : QStringLiteral("OldMsg"), CString(),
                            searchWords_, noteMask, pageOffset_, sortColumn, sortAscending, unreadOnly,
                            listKind == u'M' ? 1 : 0, dateFrom, dateTo);
    added = AddNoteRows(rows, CString());
  } else if (listKind == u'N') {
    if (ownFields)
      store.SelectAlarms(rows, pageOffset_, kPageSize, CString(), searchWords_, sortColumn, sortAscending, CString(),
                         unreadOnly, searchFields, dateFrom, dateTo);
    else
      store.SelectAlarms(rows, pageOffset_, kPageSize, QStringLiteral("%ALLITEM%"), searchWords_, sortColumn,
                         sortAscending, CString(), unreadOnly, profile.noteBoxAlarmMask, CString(), CString());
    added = AddAlarmRows(rows);
  }
  FinishPage(added);
  if (added == 0) {
    if (firstOffset == 0) ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), GetSafeHwnd());
    return;
  }
  const CString tab = QString(QChar(listKind)) + QLatin1Char('$') + searchWords_;
  if (searchTabs_ != nullptr && searchTabs_->HasTab(tab) == 0) {
    searchTabs_->AddTab(tab);
    searchTabs_->SetSelected(static_cast<int>(searchTabs_->Titles().size()) - 1);
  }
}

void CMessageBoxList::FinishPage(int added) {
  pageOffset_ += added;
  if (added < kPageSize) pageOffset_ = -1;
  RequestRedraw(FALSE);
}

int CMessageBoxList::AddNoteRows(const CStringTable& rows, const CString& folderFilter) {
  const SiteProfileValues profile = Profile();
  const bool keepWhole = (profile.noteBoxNameFlags & 1) != 0;
  for (int r = 0; r < rows.GetSize(); ++r) {
    auto cell = [&rows, r](int column) { return rows.GetCell(r, column); };
    const bool sent = cell(kIsSend) == QLatin1String("Y");
    const CString shown = sent ? ShortenNameList(cell(kReceivers), QLatin1Char('/'), QLatin1Char('\\'), keepWhole)
                               : cell(kSenderName);
    const bool attached = !cell(kAttach).isEmpty() || cell(kContent).contains(QLatin1String("/FILE:"));
    CString folders = cell(kGroupName);
    if (IsSite11Edition())
      folders = folderFilter.isEmpty() ? FolderIdsToNames(cell(kGroup), GetFolderNameLimit())
                                       : FolderIdsToNames(folderFilter, 1);
    senderNames_[cell(kId)] = cell(kSenderName);
    AddMessageRow(shown, ExtractCoEditFileLinks(BeforeRtf(cell(kContent))),
                  attached ? QStringLiteral("Y") : QStringLiteral("N"), cell(kUrlInclude), cell(kBookmark),
                  cell(kReadComplete), folders, cell(kDate), cell(kRead), cell(kDeleted), cell(kId), cell(kSenderId),
                  cell(kSenderName), cell(kReceivers), cell(kIsSend), cell(kImage), cell(kReservedDate), -1);
  }
  return rows.GetSize();
}

int CMessageBoxList::AddAlarmRows(const CStringTable& rows) {
  for (int r = 0; r < rows.GetSize(); ++r) {
    auto cell = [&rows, r](int column) { return rows.GetCell(r, column); };
    senderNames_[cell(0)] = cell(2);
    AddMessageRow(cell(2), ExtractCoEditFileLinks(cell(4)), QStringLiteral("N"),
                  cell(6).isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"), cell(9), QStringLiteral("N"),
                  cell(10), cell(3), cell(7), QStringLiteral("N"), cell(0), CString(), cell(2), cell(1),
                  QStringLiteral("N"), CString(), CString(), -1);
  }
  return rows.GetSize();
}
