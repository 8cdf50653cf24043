#pragma once
// CURoundIconList: the owner-drawn list of rounded capsules that flow from left to
// right in 34-pixel lines: note recipients (users with their photo, departments and
// groups) and note attachments (files and cloud items with their size, download
// progress and a round download or delete button). Every entry is one row of the
// base list; its kind is cell 0:
//   "USER"  1 id, 2 label (encoded, position-formatted), 3 "", 4 removable, 5 highlighted
//   "GROUP" 1 id ("dept|code" for a department by position), 2 label, 3 "", 4, 5 as above
//   "FILE"  1 path (or "[CLOUD...]" reference), 2 display name, 3 size in bytes,
//           4 file key, 5 transfer shown, 6 and 7 the caller's data
// Cell 0's two integers hold the entry's left edge in its line (0 starts a line) and
// its painted height, written by the painter (round_icon_list_drawing.cpp).
//
// The list downloads its FILE entries from the file server into the note download
// folder or a folder the user chose (round_icon_list_downloads.cpp) and answers the
// user's attachment actions and the transfer jobs' messages
// (round_icon_list_actions.cpp). Everything runs on the window's thread.
#include <QBrush>
#include <QHash>
#include <QImage>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "common/window_factory.h"
#include "platform/drag_drop.h"
#include "net/file_transfer_messages.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/lists/round_icon_entry_pictures.h"
#include "ui/list/list_ctrl.h"

// ---- what the list tells its parent (counts: wParam an owned decimal text, or 0) ----
inline constexpr UINT UM_ROUND_USER_COUNT = WM_USER + 531;
inline constexpr UINT UM_ROUND_GROUP_COUNT = WM_USER + 532;
inline constexpr UINT UM_ROUND_FILE_COUNT = WM_USER + 1030;
// Posted: wParam the row, lParam the list's window: a FILE entry became the only selection.
inline constexpr UINT UM_ROUND_FILE_CLICKED = WM_USER + 3;
// UM_DOWNLOADS_COMPLETE (WM_USER+344, posted): wParam the owned folder (CString) or 0: a run ended.
// Sent: wParam a CStringArray* the parent fills with the note's attachments / its
// recipients' user ids; lParam 0.
inline constexpr UINT UM_NOTE_COLLECT_FILES = WM_USER + 904;
inline constexpr UINT UM_NOTE_GET_RECIPIENT_IDS = WM_USER + 328;
// Sent: dropped users for the parent to add: wParam heap ids joined by ",", lParam heap
// names joined by ","; the parent frees both.
inline constexpr UINT UM_ROUND_ADD_USERS = WM_USER + 66;
// Posted: a right click no menu of the list took: wParam the list (CWnd*), lParam the point.
inline constexpr UINT UM_ROUND_RIGHT_CLICK = WM_USER + 54;
// To the list, posted by the main window: wParam 1, lParam the path, an owned CString.
inline constexpr UINT UM_ROUND_ADD_FILE = WM_USER + 912;
// To the list, sent by the photo queue: wParam the user id, lParam the photo path
// (both the sender's, freed after the call).
inline constexpr UINT UM_ROUND_PHOTO_READY = WM_USER + 36;

class CURoundIconList : public CUListCtrl {
 public:
  static constexpr int kLineHeight = 34;
  static constexpr UINT_PTR kPhotoTimer = 2001;
  static constexpr UINT kPhotoDelayMs = 1000;
  // Posted by the end of a paint whose flow moved the content height.
  static const UINT kSettleFlowMessage;
  // Download types.
  static constexpr int kDownloadOnly = 0;
  static constexpr int kDownloadChain = 1;
  static constexpr int kDownloadOpen = 2;

  struct ButtonArea {
    int kind = 0;  // 1 download, 2 delete
    CRect rect;
    CString key;
    int row = -1;
    CString itemKind;
  };
  struct PhotoArea {
    CString userId;
    CRect rect;
  };
  struct TooltipArea {
    CRect rect;
    CString text;  // the user id, or the row for a file
    int kind = 0;  // 1 user, 0 file
  };
  // One running download of an entry. The job carries the record's id as its user
  // data, so a job that ends after the list forgot the record (or after the list is
  // gone) finds nothing to touch.
  struct Transfer {
    std::uintptr_t id = 0;
    CString key;         // "<file key>_<row>"
    CString serverName;  // cell 2
    int type = 0;
    int percent = 0;
    int row = -1;
    CString replaceTarget;  // the file the finished copy replaces; "" for none
  };

  CURoundIconList();
  ~CURoundIconList() override;

  void SetAcceptedDrops(BOOL users, BOOL departments, BOOL files);
  void OnInitialUpdate() override;

  // ---- entries ----
  void AddEntry(const CString& id, const CString& label, BOOL removable, BOOL highlighted, int index, BOOL notify);
  void AddGroupEntry(const CString& id, const CString& name, BOOL removable, BOOL highlighted);
  void AddPositionGroupEntries(const CString& departmentId, const CString& departmentName, BOOL removable,
                               BOOL highlighted);
  void AddFileEntry(const CString& path, const CString& name, const CString& sizeText, const CString& fileKey,
                    BOOL transferShown, const CString& displayName, const CString& data6, const CString& data7);
  void ReplaceUserEntry(const CString& id, const CString& label);
  int GetUserIds(CStringArray& out) const;
  int GetGroupIds(CStringArray& out) const;
  CString GetGroupName(const CString& id) const;
  BOOL ContainsId(const CString& id) const;
  virtual std::uint64_t GetTotalFileSize() const;
  virtual BOOL IsItemPressed() const { return pressed_; }
  int GetFilePaths(CStringArray& out) const;
  // Every file below the folder (links to folders are not followed).
  static void CollectFolderFiles(const CString& folder, CStringArray& paths, CStringArray& names,
                                 CStringArray& sizes);
  // The file name after the last "/" and then the last "\" found past the first character.
  static CString CutDisplayName(const CString& name);
  int ClearAllItems(BOOL redrawNow) override;

  // ---- selection and keys ----
  void SelectAll() override;
  BOOL OnSelecting(int row, LPARAM second) override;
  // The click rule for the entry under the pointer (-1: none).
  void ClickEntry(int row);
  BOOL OnListKeyDown(UINT key) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void SpeakItemLabel(int row);
  int GetCursorRow() const { return cursorRow_; }
  BOOL HasSingleSelection() const { return GetSelectedRows().size() == 1 ? TRUE : FALSE; }

  // ---- layout and drawing ----
  int GetRowHeight(CDC* dc, int row) override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override;
  // The base paint, then the rubber band's frame and the entries it touches.
  int redraw() override;
  // The rubber band in content coordinates, set by the pointer handling.
  void SetRubberBand(BOOL active, CPoint start, CPoint current);
  BOOL RubberBandChangedSelection() const { return rubberChanged_; }
  void EndRedraw() override;
  // The follow-up of a paint whose content height moved: the scroll range is brought
  // to the flow, and the picture painted again only where the walk could not place
  // the entries (the base's fixed-top layout).
  LRESULT OnSettleFlow(WPARAM, LPARAM);
  BOOL HasTooltip() override { return TRUE; }
  BOOL WantsButtonDown() override { return TRUE; }
  void DrawFileItem(CDC* dc, int row, const CRect& rect, int progress);
  static CString FormatFileSize(const CString& bytes);
  const std::vector<CRect>& ViewRects() const { return viewRects_; }
  const std::vector<CRect>& ContentRects() const { return contentRects_; }
  const std::vector<ButtonArea>& ButtonAreas() const { return buttons_; }
  std::vector<PhotoArea> PhotoAreas() const;
  const std::vector<TooltipArea>& TooltipAreas() const { return tooltips_; }
  BOOL PhotosHidden() const { return photosHidden_; }
  // The entry's width in this list's font (the painter's rule).
  int EntryWidth(CDC* dc, int row, int clientWidth);
  // The painted label of a USER entry (masked for a user who is not public).
  CString UserLabel(int row) const;
  // The painted label of any entry: a user's as above, else cell 2 as shown.
  CString PaintedLabel(int row, const CString& kind) const;
  void SetUserPhoto(const CString& userId, const QImage& photo);
  // A repaint copies the finished picture of every entry whose look and
  // surroundings have not changed (the default); off, every entry is drawn anew.
  // The pixels are the same either way.
  void SetEntryPicturesKept(BOOL kept);
  const RoundIconEntryPictures& EntryPictures() const { return pictures_; }

  // ---- downloads ----
  void DownloadItems(const CString& fileKey, int row, int type, const CString& folder, const CString& localName);
  int RemoveTransfer(const CString& transferKey);
  const Transfer* FindTransfer(const CString& transferKey) const;
  int TransferCount() const { return static_cast<int>(transfers_.size()); }
  static CString TransferKeyOf(const CString& fileKey, int row);
  // The folder an entry's download goes to by the rule (never created here).
  CString RuleFolderOf(int row, bool noSubFolderVariant) const;

  // ---- attachment actions ----
  void OpenAttachment(int row);
  void SaveSelected();
  void SaveSelectedAs();
  void SaveSelectedToFolder();
  void SaveAttachments();
  void DownloadAllAttachments(const CString& folder);
  const CString& ContinuationFolder() const { return continuation_; }
  // A name chosen in the save dialog keeps the attachment's extension (dot included):
  // another extension is replaced by it, a missing one appended.
  static CString KeepAttachmentExtension(const CString& chosen, const CString& extension);

  // ---- pointer input (round_icon_list_input.cpp) ----
  LRESULT OnButtonDown(WPARAM x, LPARAM y);
  LRESULT OnButtonUp(WPARAM x, LPARAM y);
  LRESULT OnRowDoubleClicked(WPARAM, LPARAM);
  LRESULT OnPointerMove(WPARAM x, LPARAM y);
  LRESULT OnMouseMoveNotify(WPARAM x, LPARAM y);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  LRESULT OnBeginDrag(WPARAM row, LPARAM pressPoint);
  LRESULT OnPhotoReady(WPARAM userId, LPARAM path);
  LRESULT OnAddFileRequest(WPARAM wParam, LPARAM path);
  // The files a drag from the entry under the press point hands over; false (after
  // the missing-file alert where one is missing) when nothing is to be dragged.
  bool BuildDragData(CPoint pressPoint, COleDataSource& data);
  // The tooltip text of a FILE entry.
  CString FileTooltipText(int row) const;
  // The filled document-viewer address of an entry whose cell 6 is JSON; "" for none.
  CString ViewerAddressOf(int row) const;
  int PressedIndex() const { return pressedIndex_; }
  const ButtonArea* HoveredButton() const { return hoveredButton_ >= 0 && hoveredButton_ < static_cast<int>(buttons_.size()) ? &buttons_[static_cast<size_t>(hoveredButton_)] : nullptr; }
  BOOL TooltipShown() const { return tooltipShown_; }
  BOOL RubberBandActive() const { return rubberActive_; }

  // ---- drops (round_icon_list_drops.cpp) ----
  void OnDropFiles(CStringArray* paths) override;

  // ---- right-click menus (round_icon_list_menus.cpp) ----
  static constexpr UINT kCallOffice = 32906;
  static constexpr UINT kCallMobile = 32907;
  static constexpr UINT kTransferOffice = 32908;
  static constexpr UINT kTransferMobile = 32909;
  static constexpr UINT kOpenFile = 1000;
  static constexpr UINT kSaveFileAs = 1001;
  static constexpr UINT kSelectAllFiles = 1002;
  static constexpr UINT kSaveFile = 1003;
  LRESULT OnContextMenu(WPARAM, LPARAM point);
  // The telephony menu of the USER entry at the row (items, labels and grey states).
  void BuildUserMenu(CMenu* menu, int row);
  void BuildFileMenu(CMenu* menu);
  void RunUserCommand(UINT command, const CString& userId);
  void RunFileCommand(UINT command);
  int GetRClickMenuContext() override { return HasSingleSelection(); }

 protected:
  // What the pointer handlers hand on; a test host records them instead.
  virtual void StartViewerRequest(const CString& address);
  virtual DROPEFFECT RunDrag(COleDataSource& data);
  virtual int AskBox(const CString& text, const CString& title, UINT flags);
  virtual UINT TrackMenu(CMenu* menu, const CString& title);
  // The call or transfer of a telephony command, once the user agreed.
  virtual void PlaceCall(UINT command, const CString& userId);
  // The share of the entry's running download its capsule shows (0 without one).
  virtual int ShownPercent(int row) const;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  void OnShowWindow(BOOL show, UINT status);
  LRESULT OnDownloadCreated(WPARAM, LPARAM lParam);
  LRESULT OnTransferProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransferFinished(WPARAM wParam, LPARAM lParam);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  void PostCount(UINT message, const char* kind);

 private:
  friend class RoundIconDrop;
  // Sends the parent a question whose answer it appends to the array.
  void SendParent(UINT message, CStringArray& fill);
  int CountKind(const char* kind) const;
  int FindKindRow(const char* kind, const CString& id) const;
  CString Cell(int row, int column) const { return GetItemText(row, column); }
  bool IsKind(int row, const char* kind) const;
  void AppendRects();
  void LoadResources();
  void DrawCapsule(CDC* dc, const CRect& rect, int middleWidth, bool highlight);
  void DrawLabel(CDC* dc, const CString& text, const CRect& box, COLORREF colour, UINT align);
  int TextWidth(CDC* dc, const CString& text) const;
  // sizeText, when given, receives a file's size as shown.
  int EntryWidthOf(CDC* dc, int row, const CString& kind, const CString& label, int clientWidth,
                   CString* sizeText = nullptr);
  void DrawUserOrGroup(CDC* dc, int row, const CRect& rect, const CString& label);
  // What decides the pixels of an entry beside its rectangle, worked out before it
  // is drawn or copied.
  struct PersonFace {
    CString label;
    bool hidden = false;  // photos hidden: the label starts further left
    bool highlight = false;
    bool removable = false;
    int middle = 0;                  // the capsule's middle width
    const QImage* photo = nullptr;   // the photo drawn (the user's or the default one)
  };
  struct FileFace {
    CString label;
    CString sizeText;
    CString fileKey;
    int progress = 0;  // 100 for a file on disk or downloaded
    int full = 0;      // the capsule's width
    bool framed = false;  // selected: the dashed frame
    bool filled = false;  // the progress fill is drawn
    int fill = 0;
    const QImage* icon = nullptr;
    int button = 0;  // 1 download, 2 delete, 0 none
  };
  PersonFace DescribePerson(int row, const CRect& rect, const CString& label);
  void PaintPerson(CDC* dc, const CRect& rect, const PersonFace& face);
  void NotePersonButton(int row, const CRect& rect, const PersonFace& face);
  // measuredFull: the capsule's width when the caller measured it already, else -1;
  // sizeText: the size as shown when the caller formatted it already.
  FileFace DescribeFile(CDC* dc, int row, int progress, int measuredFull = -1, const CString* sizeText = nullptr);
  void PaintFile(CDC* dc, int row, const CRect& rect, const FileFace& face);
  void NoteFileButton(int row, const CRect& rect, const FileFace& face);
  static CRect PersonLabelBox(const CRect& rect, const PersonFace& face);
  static CRect PhotoPlace(const CRect& rect, const QImage& photo);
  CRect DeleteButtonPlace(const CRect& rect) const;
  static CRect FileFrame(const CRect& rect);
  static CRect FileLabelBox(const CRect& rect);
  static CRect FileSizeBox(const CRect& rect);
  static CRect FileIconPlace(const CRect& rect);
  CRect FileButtonPlace(const CRect& rect) const;
  CRect LabelClip(const CRect& box, int textHeight) const;
  // Kept pictures: every pixel an entry's drawing can change, and its look.
  void StartEntryPictures(CDC* dc, BOOL noBackgroundPicture);
  CRect CapsuleFootprint(const CRect& rect, int middleWidth) const;
  CRect PersonFootprint(const CRect& rect, const PersonFace& face) const;
  CRect FileFootprint(const CRect& rect, const FileFace& face) const;
  QByteArray PersonLook(const CRect& rect, const CRect& footprint, const PersonFace& face) const;
  QByteArray FileLook(const CRect& rect, const CRect& footprint, const FileFace& face) const;
  const QBrush& ProgressBrush(const CString& transferKey, const CRect& rect);
  bool IsOnDisk(int row) const;
  bool IsDownloaded(int row) const;
  bool IsLinkEntry(int row) const;
  void OpenLink(int row);
  void QueueMissingPhotos();
  // Downloads.
  bool CheckTargetPath(const CString& folder, const CString& localName, bool folderByRule);
  void StartDownload(int row, int type, const CString& folder, const CString& localName,
                     const CString& replaceTarget);
  int NextFileRow(int after, bool onlyMissing) const;
  void ContinueChain(int row, const CString& savedPath);
  void PostRunOver(const CString& folder);
  void AskOverwrite(const CStringArray& replies);
  void AlertParent(const CString& text, bool grandParent);
  bool ReplaceWithCopy(const CString& source, const CString& target);
  void NoteChosenFolder(const CString& folder);
  std::vector<int> SelectedFileRows() const;
  int ButtonAt(CPoint point) const;
  int EntryAt(CPoint point) const;
  bool DeleteButtonEntry(const ButtonArea& button);
  void RunClickAction(int row, bool downloadOpened);
  void OpenOrDownloadForOpen(int row);
  bool RecipientsAllowFiles();
  // The save dialog for the entry's name; the chosen path, or "" when cancelled.
  CString AskSavePath(int row);
  bool UnderSizeLimit(std::uint64_t size, const CString& name);
  bool ShowUserMenu(int row, CPoint screen);
  bool ShowFileMenu(int row, CPoint screen);
  bool ShowSelectAllMenu(CPoint screen);
  bool CallAgreed(const CString& question);

  BOOL acceptUsers_ = TRUE;
  BOOL acceptDepartments_ = TRUE;
  BOOL acceptFiles_ = TRUE;
  BOOL photosHidden_ = FALSE;
  BOOL gdiText_ = FALSE;
  int cursorRow_ = -1;
  BOOL pressed_ = FALSE;
  int lastContentHeight_ = 0;
  BOOL rubberActive_ = FALSE;
  CPoint rubberStart_{-1, -1};
  CPoint rubberCurrent_{-1, -1};
  BOOL rubberChanged_ = FALSE;
  int clientWidth_ = 0;
  int pressedIndex_ = -1;
  int hoveredButton_ = -1;
  BOOL tooltipShown_ = FALSE;
  CRect tooltipRect_;

  std::vector<CRect> viewRects_;
  std::vector<CRect> contentRects_;
  std::vector<ButtonArea> buttons_;
  mutable std::mutex photoAreaLock_;
  std::vector<PhotoArea> photoAreas_;
  std::vector<TooltipArea> tooltips_;
  std::map<CString, QImage> photos_;  // user id to photo; a null image marks one asked for
  std::map<CString, QBrush> progressBrushes_;
  int MeasuredWidth(CDC* dc, const QString& text) const;
  std::map<CString, Transfer> transfers_;
  std::uintptr_t nextTransferId_ = 1;

  RoundIconEntryPictures pictures_;
  bool picturesPaintPending_ = false;
  int labelTextHeight_ = 0;

  CUFont* font_ = nullptr;
  QImage capsule_[3];
  QImage highlight_[3];
  QImage defaultPhoto_;
  QImage downloadButton_;
  QImage deleteButton_;

  CString continuation_;
  int savingAll_ = 0;
  std::set<CString> chosenFolders_;  // folders the user picked in this list's dialogs
  std::set<CString> approvedOverwrites_;  // targets a "DownloadAll" answer allows to replace
};
