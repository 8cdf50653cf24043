#pragma once
// CMessageBoxView: what fills the notes box window ("쪽지관리함"). The folder tree on
// the left, one of six note lists in the middle (all notes and user folders,
// received, sent, old received, old sent, alarms; all in one rectangle, one shown at
// a time), the reading pane right of a draggable divider, and above them the header
// captions, the search box with search tabs or a search-type box and date range,
// the more menu and the unread badge with its unread-only filter.
//
// The files: message_box_view.cpp (creation, layout, drawing, the divider),
// message_box_folders.cpp (folder choice, search, search types, dates, more menu,
// sorting, delete-all, badge, opening a note), message_box_updates.cpp (what the
// store's change messages do to the lists) and message_box_row_menu.cpp (the row
// menu and its actions).
//
// The view never keeps a folder record the tree has deleted: the tree tells it the
// id first, and a view showing that folder or one under it goes back to
// "받은쪽지함". User-interface thread only.
#include <array>
#include <memory>
#include <vector>

#include "mainview/slogan_banner.h"
#include "notes/box/message_box_list.h"
#include "notes/box/message_box_tree.h"
#include "ui/skin/rclick_menu_build.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_view.h"
#include "ui/skin/splitter_bar.h"
#include "ui/skin/tab_strip.h"

class CMenu;
class CUFont;

class CMessageBoxView : public CUSkinView {
 public:
  // Control and command ids.
  static constexpr UINT kSearchBox = 1001;
  static constexpr UINT kEscapeClose = 1004;
  static constexpr UINT kListTab = 1005;
  static constexpr UINT kSecondTab = 1006;
  static constexpr UINT kWriteButton = 1007;
  static constexpr UINT kMoreButton = 1009;
  static constexpr UINT kBadgeCommand = 1010;
  static constexpr UINT kStartDateButton = 1011;
  static constexpr UINT kEndDateButton = 1012;
  static constexpr UINT kCancelSearch = 1014;
  static constexpr UINT kSearchTypeBox = 1015;
  static constexpr int kDividerMinimum = 678;
  static constexpr int kDividerRightMargin = 513;

  enum ListSlot { kAllNotes = 0, kReceived, kSent, kOldReceived, kOldSent, kAlarms, kListCount };

  CMessageBoxView();
  ~CMessageBoxView() override;

  virtual BOOL CreateViewWindow(const RECT& rect, CWnd* parent, COLORREF backColour);
  // Before creation: the folder the opener asked for (non-empty opens "구 쪽지").
  void SetStartFolderKey(const CString& key) { startKey_ = key; }

  // ---- what the view shows ----
  CMessageBoxTree& Tree() { return tree_; }
  CMessageBoxList& List(ListSlot slot) { return *lists_[slot]; }
  CMessageBoxList* CurrentList() const { return current_; }
  ListSlot CurrentSlot() const;
  int FolderKind() const { return kind_; }
  const MSGBOXTREEITEM* CurrentFolder() const { return folder_; }
  const MSGBOXTREEITEM* CurrentParent() const { return parentFolder_; }
  int DividerPosition() const { return divider_; }
  CString BadgeText() const { return badgeText_; }
  bool UnreadOnly() const { return unreadOnly_; }
  bool ResultMode() const { return resultMode_; }
  CString Keyword() const { return keyword_; }
  CString Caption() const { return caption_; }
  CString SubCaption() const { return subCaption_; }
  CString StartDate() const { return startDate_; }
  CString EndDate() const { return endDate_; }
  CRect BadgeRect() const { return badgeRect_; }
  CUSearchTextInput2& SearchBox() { return searchBox_; }
  CUSkinComboBox* SearchTypeBox() { return searchTypeBox_.GetSafeHwnd() != 0 ? &searchTypeBox_ : nullptr; }
  CUTab* SearchTabs() { return searchTabs_.GetSafeHwnd() != 0 ? &searchTabs_ : nullptr; }
  CUSkinButton& CancelSearchButton() { return cancelButton_; }
  CUSplitter& Splitter() { return splitter_; }
  CWnd* ReadingPane() const { return pane_.get(); }
  CString PaneNoteKey() const { return paneKey_; }
  const CStringArray& SearchTypeItems() const { return searchTypeItems_; }

  static CString BadgeTextFor(int count);
  // Six months before the day, as "%04d%02d%02d", with the day cut to the month.
  static CString SixMonthsBefore(int year, int month, int day);

  // ---- folders, search and updates (message_box_folders.cpp) ----
  void ChooseFolder(MSGBOXTREEITEM* folder, MSGBOXTREEITEM* parent);
  void Search(const CString& text);
  void SelectSearchTab(const CString& title);
  // From the search-type box; false for an index outside its items.
  bool ChooseSearchType(int index);
  void RestoreSearchType();
  // target 1 the start date, 2 the end date; a start after the end swaps them.
  void SetDate(int target, const CString& date);
  void SetSearchResultMode(bool on);
  void BuildMoreMenu(CMenu& menu) const;
  void RunMoreCommand(UINT id);
  void SortBy(const CString& key);
  void ToggleUnreadOnly();
  void OpenNote(const CString& key);
  void DeleteAllConfirmed(bool alarms);

  // ---- the row menu (message_box_row_menu.cpp) ----
  // The menu for the current list's selection: the rules of the box when the text
  // module has some, else the built-in one.
  void BuildRowMenu(CMenu& menu, RClickSubMenus& subMenus);
  void RunRowCommand(UINT id);
  // The row menu's commands on the selected keys (never empty); the folder and group
  // ranges have their own lists.
  using RowCommand = void (CMessageBoxView::*)(const CStringArray& keys);
  struct RowCommandEntry {
    UINT id;
    RowCommand run;
  };
  static const std::vector<RowCommandEntry>& RowCommandTable();
  int GetRClickMenuContext() override;
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;
  void BuildRClickMenu(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus, BOOL allowed,
                       int context, RClickCommandData* commandData, CString* title) override;
  const CStringArray& MenuFolders() const { return menuFolders_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  LRESULT OnDividerMoved(WPARAM wParam, LPARAM);
  LRESULT OnFolderSelectedMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnFolderDeleted(WPARAM wParam, LPARAM);
  LRESULT OnListReloadRequest(WPARAM wParam, LPARAM);
  LRESULT OnSearchRequest(WPARAM, LPARAM);
  LRESULT OnSearchTabSelected(WPARAM wParam, LPARAM);
  LRESULT OnSearchTypeSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnDatePicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnClearSearchRequest(WPARAM, LPARAM);
  LRESULT OnNoteRowSelected(WPARAM wParam, LPARAM);
  LRESULT OnUnreadCounts(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowReadFlag(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowFlag(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotesMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotesChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnTreeRefresh(WPARAM wParam, LPARAM lParam);
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteSelectedRequest(WPARAM, LPARAM);
  LRESULT OnDropDownloadedPath(WPARAM, LPARAM lParam);
  LRESULT OnPaneMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSloganChanged(WPARAM, LPARAM);
  void OnEscapeClose();
  void OnListTab();
  void OnSecondTab();
  void OnWriteButton();
  void OnMoreButton();
  void OnBadgeCommand() { ToggleUnreadOnly(); }
  void OnStartDateButton() { OpenDatePicker(1); }
  void OnEndDateButton() { OpenDatePicker(2); }
  void OnCancelSearch();

 private:
  void CreateButtons();
  void CreateLists();
  void CreateSearchControls();
  void LayOutLists(int cx, int cy);
  void PlaceSearchBox(int cx);
  void DrawHeader(CDC& dc);
  void DrawBadge(CDC& dc, Gdiplus::Graphics& graphics);
  void DrawDates(CDC& dc);
  void DrawResultBar(CDC& dc);
  void DrawSloganBand(CDC& dc, Gdiplus::Graphics& graphics);
  int SloganHeight() const { return slogan_.ReservedHeight(); }
  int TreeWidth() const;
  int HeaderShift() const;
  bool InDividerStrip(CPoint point) const;
  void ShowList(ListSlot slot);
  void LoadFolderInto(CMessageBoxList& list);
  void StartSearchIn(CMessageBoxList& list, char16_t letter);
  void RebuildSearchTypeItems();
  void ApplySearchType(int index);
  void OpenDatePicker(int target);
  void HidePane();
  void ShowPane();
  CString HighlightKeyword();
  void ApplyRecord(CMessageBoxList& list, ListSlot slot, int flags, const std::array<CString, 16>& fields,
                   bool moved);
  void AddRecordRow(CMessageBoxList& list, ListSlot slot, const std::array<CString, 16>& fields);
  bool FolderStillStored(const MSGBOXTREEITEM* folder) const;
  // The row menu's helpers.
  CStringArray SelectedKeys() const;
  bool AnySelectedDeleted(const CStringArray& keys) const;
  void BuildDefaultRowMenu(CMenu& menu, const CStringArray& keys);
  void AskDeleteSelected();
  void DeleteSelectedConfirmed(bool alarms, const CStringArray& keys);
  bool RowPartner(const CString& key, CString& id, CString& name) const;
  void WriteTo(const CString& key);
  void RowMenuDelete(const CStringArray& keys);
  void RowMenuWrite(const CStringArray& keys);
  void RowMenuReply(const CStringArray& keys);
  void RowMenuReplyAll(const CStringArray& keys);
  void RowMenuForward(const CStringArray& keys);
  void RowMenuRecall(const CStringArray& keys);
  void RowMenuChat(const CStringArray& keys);
  void RowMenuDetails(const CStringArray& keys);
  void RowMenuBlock(const CStringArray& keys);
  void RowMenuCall(const CStringArray& keys);
  void RowMenuOutOfFolders(const CStringArray& keys);
  void ReplyTo(const CString& key, UINT command);
  void ForwardNote(const CString& key);
  void RecallNotes(const CStringArray& keys);
  void ChatWith(const CString& key);
  void ShowPersonalInfo(const CString& key);
  void BlockSenders(const CStringArray& keys);
  void CallPartner();
  void FileInto(const CStringArray& keys, const CString& folder);
  void AddSendersToGroup(const CStringArray& keys, const CString& group);

  CString startKey_;
  CUSplitter splitter_;
  std::unique_ptr<Gdiplus::Image> dividerBack_;
  std::unique_ptr<Gdiplus::Image> dividerGrip_;
  int dividerBar_ = -1;
  int divider_ = -1;
  CMessageBoxTree tree_;
  std::array<std::unique_ptr<CMessageBoxList>, kListCount> lists_;
  CMessageBoxList* current_ = nullptr;
  CUSkinButton tabButtons_[2];
  CUSkinButton writeButton_;
  CString caption_ = QStringLiteral(u"쪽지관리함");
  CString subCaption_;
  CUFont* captionFont_ = nullptr;
  CUFont* subCaptionFont_ = nullptr;
  CUFont* badgeFont_ = nullptr;
  CUFont* dateFont_ = nullptr;
  MSGBOXTREEITEM* folder_ = nullptr;
  MSGBOXTREEITEM* parentFolder_ = nullptr;
  CUSearchTextInput2 searchBox_;
  CUSkinButton moreButton_;
  CUSkinButton startDateButton_;
  CUSkinButton endDateButton_;
  int dateTarget_ = 0;
  CString startDate_;
  CString endDate_;
  CString badgeText_;
  bool unreadOnly_ = false;
  CRect badgeRect_;
  std::array<std::unique_ptr<Gdiplus::Image>, 6> badgeImages_;
  int kind_ = 4;
  CUSkinButton cancelButton_;
  CUSkinComboBox searchTypeBox_;
  CStringArray searchTypeItems_;
  CString keyword_;
  bool resultMode_ = false;
  std::unique_ptr<CWnd> pane_;
  CString paneKey_;
  CUTab searchTabs_;
  CSloganBanner slogan_{SLOGAN_TAB_MESSAGE_BOX};
  CString ruleMenuName_;
  CStringArray menuFolders_;
  RClickCommandData menuData_;
  CString callPartnerId_, callPartnerName_;
  RClickMenuBuild rowRuleBuild_;
};
