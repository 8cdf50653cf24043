/*
 * Builds a tab page from a constant table of entries, a scrolling list and a slogan banner.
 * CreatePage makes the page window first, then the list as its child, and fills the list last,
 * since each step needs the one before. The two small buttons on the blocked-users entry send
 * command ids, which OnButtonCommand turns into a call on the more-page services. OnSize leaves
 * the banner its reserved height at the bottom.
 */
#include "mainview/pop_menu_page.h"

#include <memory>

#include "common/site_values.h"
#include "common/user_folders.h"
#include "mainview/more_page_services.h"

namespace {

struct Entry {
  int id;
  const char16_t* text;
};
// In display order; there is no entry 1103.
const Entry kEntries[] = {{POPMENU_MAIN_WINDOW_600, u"Tribune"},
                          {POPMENU_MAIN_WINDOW_656, u"퇴직연금 Tribune"},
                          {POPMENU_OLD_NOTE_BOX, u"구쪽지함 조회"},
                          {POPMENU_BLOCKED_USERS, u"수신거부자 관리"},
                          {POPMENU_CALL_LOG, u"전화이력"},
                          {POPMENU_APPROVAL, u"회의실 예약"}};

// Both buttons name the same entryId, so they share one row; left and right give the horizontal
// place, as in 152 to 198 for a button 46 wide and 30 high.
std::unique_ptr<popMenuButton> BlockedUsersButton(UINT command, const char16_t* caption, int left, int right) {
  auto button = std::make_unique<popMenuButton>();
  button->entryId = POPMENU_BLOCKED_USERS;
  button->rect = RECT{left, 8, right, 38};
  button->caption = QString::fromUtf16(caption);
  button->fontFace = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  button->picturePath = GetSkinImagePath("pop_btn_gray2.png");
  button->command = static_cast<int>(command);
  return button;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSubPopMenu, CSubOtherInterface)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(2000, 2100, &CSubPopMenu::OnButtonCommand)
END_MESSAGE_MAP()

CSubPopMenu::CSubPopMenu() : slogan_(SLOGAN_TAB_POP_MENU) {}

// The window goes while list_ and slogan_ still exist, because OnDestroy uses both.
CSubPopMenu::~CSubPopMenu() { DestroyWindow(); }

BOOL CSubPopMenu::CreatePage(CWnd* parent) {
  if (!CreateTabPage(parent)) return FALSE;
  SetWindowText(QStringLiteral("더보기"));
  slogan_.RegisterSlogan(this);
  CRect client;
  GetClientRect(&client);
  if (!list_.Create(QStringLiteral(u"팝업 메뉴 목록"), CRect(0, kListTop, client.right, client.bottom), this, 1000,
                    RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, FALSE, 16))
    return FALSE;
  list_.OnInitialUpdate();
  AddEntries();
  return TRUE;
}

void CSubPopMenu::AddEntries() {
  for (const Entry& entry : kEntries) list_.AddEntry(-1, entry.id, QString::fromUtf16(entry.text));
  std::vector<std::unique_ptr<popMenuButton>> buttons;
  buttons.push_back(BlockedUsersButton(ID_POPMENU_BLOCKED_CHATS, u"대화", 152, 198));
  buttons.push_back(BlockedUsersButton(ID_POPMENU_BLOCKED_NOTES, u"쪽지", 207, 253));
  list_.AddButtons(std::move(buttons));
}

void CSubPopMenu::OnButtonCommand(UINT id) {
  // The message map lets through 2000 to 2100, but two ids have a meaning here.
  if (id != ID_POPMENU_BLOCKED_CHATS && id != ID_POPMENU_BLOCKED_NOTES) return;
  const MorePageServices s = GetMorePageServices();
  if (!s.showBlockedUsers) return;
  CWnd* parent = GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
  s.showBlockedUsers(id == ID_POPMENU_BLOCKED_CHATS ? QStringLiteral("T") : QStringLiteral("M"),
                     parent != nullptr ? parent->GetSafeHwnd() : 0);
}

void CSubPopMenu::OnSize(UINT type, int cx, int cy) {
  CSubOtherInterface::OnSize(type, cx, cy);
  // A size message can arrive before CreatePage has made the list, and a 0 by 0 size carries no
  // layout to apply.
  if ((cx == 0 && cy == 0) || list_.GetSafeHwnd() == 0) return;
  list_.MoveWindow(0, 7, cx, std::max(0, cy - slogan_.ReservedHeight() - 7), TRUE);
}

void CSubPopMenu::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  slogan_.DrawSlogan(dc, graphics, client);
}

void CSubPopMenu::OnDestroy() {
  list_.DestroyWindow();
  CSubOtherInterface::OnDestroy();
  slogan_.UnregisterSlogan();
}

// The page stays owned here until CreatePage succeeds, so a failure deletes it and gives nullptr.
// On success it is returned hidden, and ownership passes to the caller.
CSubPopMenu* CreatePopMenuPage(CWnd* parent) {
  auto page = std::make_unique<CSubPopMenu>();
  if (!page->CreatePage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
