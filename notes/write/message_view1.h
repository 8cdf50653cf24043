#pragma once
// CMessageView: the content of a first-generation note window. One class writes a
// note (mode 2) and reads a stored one (odd modes): the mode decides which controls
// exist; the layout (message_view1_layout.cpp) places them on every resize around the
// two folding round-icon lists of attachments and receivers, which the user sizes
// with splitters. A stored note is shown by LoadNote (message_view1_show.cpp); a
// written one leaves through the send road (message_view1_send.cpp).
#include <QImage>
#include <array>
#include <map>
#include <memory>

#include "common/hot_key_observer.h"
#include "common/window_openers.h"
#include "notes/lists/round_icon_list.h"
#include "notes/write/message_view1_layout.h"
#include "ui/list/print_edit.h"
#include "ui/list/rich_edit_ctrl.h"
#include "ui/skin/font_face_combo.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_view.h"
#include "ui/skin/splitter_bar.h"

// Posted to the view: load the stored note again (wParam and lParam unused).
inline constexpr UINT UM_NOTE_LOAD = WM_USER + 20;

// Posted by the view to itself when the attachments of a note to resend are saved.
inline constexpr UINT UM_RESEND_READY = WM_USER + 913;

// Posted to a reading or writing view: run a command by code (lParam 0 send, 1 reply
// to all, 2 forward, 3 reply); wParam unused.
inline constexpr UINT UM_NOTE_ACTION = WM_USER + 585;

// What the first-generation frame hands its view (its copy of the open record).
struct NoteViewRecord1 {
  std::int16_t mode = 5;
  CStringArray recipientIds;
  CStringArray recipientNames;
  CString key;
  CStringArray attachPaths;
  CString subject;
  CString body;
  CString picturePath;
  CString groupKey;
  CString groupName;
  int perPosition = 0;
  int isMyGroup = 0;
  int shellFiles = 0;
  int pictureCount = 0;
  CString docFileId;
};

// The receiver keys (joined by ",") and labels (joined by "/") of the receiver list's
// rows (kind, key, name) as a first-generation note sends them: user keys cut before a
// "@^^@" that follows their first character, departments and groups with "{GROUP}"
// (or "{GROUP_MY}" for a buddy group), and in per-position mode the positions of one
// department merged as "<dept>^<first>|<next>" after the other keys.
void BuildFirstGenerationReceivers(const std::vector<std::array<CString, 3>>& rows, bool perPosition, bool myGroup,
                                   CString& keys, CString& labels);
// The subject a stored note shows: without its size information and alert-all mark,
// "제목 없음" when nothing is left.
CString ShownNoteSubject(const CString& stored);

class CMessageTimeSelector;

class CMessageView : public CUSkinView, public CHotKeyObserver {
 public:
  enum : UINT {
    kMinimize = 1006, kMaximize = 1007, kRestore = 1008, kCloseTop = 1009, kSenderFold = 1010, kAttachFold = 1011,
    kReceiverFold = 1012, kEmoticon = 1013, kPicture = 1014, kSubject = 1015, kBody = 1016, kSenderList = 1017,
    kAttachList = 1018, kReceiverList = 1019, kAddFile = 1020, kRemoveFiles = 1021, kAddReceiver = 1022,
    kRemoveReceivers = 1023, kSend = 1024, kCancel = 1025, kReply = 1026, kForward = 1027, kDelete = 1028,
    kDownloadAll = 1029, kReadStatus = 1030, kFace = 1031, kSize = 1032, kBold = 1033, kItalic = 1034,
    kUnderline = 1035, kColour = 1036, kReserve = 1037, kPrintEdit = 1038, kPrint = 1039, kClose = 1040,
    kReplyAll = 1041, kCapture = 1042, kDragCapture = 1043, kChat = 1044, kIndividual = 1045, kResend = 1046,
    kReadNotify = 1047, kImportant = 1048
  };
  // The second button of a fold pair shares the pair's id; internally it is kept here.
  static constexpr UINT kFoldCloseOffset = 100;

  CMessageView();
  ~CMessageView() override;

  // The title band's colour: the edition's pop-up title colour, the button blue when
  // the edition sets none.
  static COLORREF TitleColour();

  virtual BOOL InitFromList(const RECT& rect, CWnd* parent, COLORREF background, const NoteViewRecord1& record);

  std::int16_t GetViewMode() const { return record_.mode; }
  void EnableSend();
  void DisableSend();
  void RepositionSplitters();
  void OnFileTransferred(int flag, const CString& path);
  BOOL PreTranslateMessage(MSG* msg) override;
  void ReloadHotKeys() override;
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnMaximizedChanged(BOOL maximized) override;

  // ---- state, for the frame and for tests ----
  CWnd* Control(UINT id) const;
  CUSkinButton* Button(UINT id) const;
  CUSkinCheckBox* CheckBox(UINT id) const;
  CURoundIconList& SenderList() { return senderList_; }
  CURoundIconList& AttachList() { return attachList_; }
  CURoundIconList& ReceiverList() { return receiverList_; }
  CURichEditCtrl& Body() { return body_; }
  CUSkinEdit& SubjectEdit() { return subject_; }
  CUSkinLabel& SubjectLabel() { return subjectLabel_; }
  CUSkinLabel& TimeLabel() { return timeLabel_; }
  CUSplitter& AttachSplitter() { return attachSplitter_; }
  CUSplitter& ReceiverSplitter() { return receiverSplitter_; }
  const NoteViewLayoutState& LayoutState() const { return state_; }
  int ReceiverListHeight() const { return state_.receiverHeight; }
  int AttachListHeight() const { return state_.attachHeight; }
  bool AttachingAllowed() const { return state_.attachingAllowed; }
  const CString& PicturePath() const { return picturePath_; }
  QSize PictureSize() const { return QSize(static_cast<int>(pictureWidth_), static_cast<int>(pictureHeight_)); }
  const CString& NoteId() const { return record_.key; }
  int UserCount() const { return userCount_; }
  int GroupCount() const { return groupCount_; }
  int FileCount() const { return fileCount_; }
  int Important() const { return important_; }
  bool IsSent() const { return sent_; }
  const CString& SentDate() const { return sentDate_; }
  const CString& ReserveTime() const { return reserveTime_; }
  int Reserved() const { return reserved_; }
  bool FileBarrierSet() const;
  // The texts the header bands show.
  CString AttachHeaderText() const;
  CString ValidityText(std::int64_t nowSeconds) const;
  CString ReceiverHeaderText() const;

  // ---- composing and sending (message_view1_send.cpp) ----
  void FillComposeForm();
  void OnSend();
  void ValidateAndPrepare();
  void SendNote(int success, const CString& errorText);
  void OnPartAvailability(const CString& departments, int level);

  // ---- showing (message_view1_show.cpp) ----
  void LoadNote();
  // Set by the forward and resend commands before they have the attachment list save
  // every file; the end of that run continues them (OnAttachmentsSaved).
  void SetForwardPending(bool pending) { forwardPending_ = pending ? 1 : 0; }
  void SetResendPending(bool pending) { resendPending_ = pending ? 1 : 0; }
  void OnAttachmentsSaved(const CString& path);
  // The forward's new window: this note's files, "[전달]" and the subject, the quote.
  void ContinueForward();

  // ---- commands while writing (message_view1_commands.cpp) ----
  // The files of the open-file dialog as the attach command takes them, in order:
  // the barrier per file, size 0, blocked extensions (one notice at the end) and the
  // total size limit.
  void AttachChosenFiles(const CStringArray& paths);
  // A chosen picture: into the body with USE_DEFAULT_IMAGE "Y", else the note's picture.
  void TakePictureFile(const CString& path);
  // Runs the context menu of one of the view's icon lists at a point of that list.
  void ShowListMenu(CWnd* list, CPoint point);
  int FontBold() const { return fontBold_; }
  int HideReceivers() const { return hideReceivers_; }
  int ReadNotify() const { return readNotify_; }
  COLORREF FontColour() const { return fontColour_; }
  bool AttachBusy() const { return attachBusy_ != 0; }

  // ---- commands on a read or sent note (message_view1_answer.cpp) ----
  OPEN_MESSAGE_PARAM BuildAnswerRequest(bool all) const;
  OPEN_MESSAGE_PARAM BuildResendRequest() const;
  // The read-status dialog's lists: readers first, then the unread user receivers.
  void ReadStatusLists(CStringArray& ids, CStringArray& names, CStringArray& dates, bool& deleted);
  // The print editor filled with the shown note; false when its row is not stored.
  bool FillPrintEdit();
  CUPrintEdit& PrintEdit() { return printEdit_; }

  // ---- links, remote requests, co-editing (message_view1_links.cpp) ----
  void BuildOtherUserMenu(CMenu& menu) const;
  // Checks and asks; the confirm box's handle, or 0 when a check refused.
  HWND RequestRemote(bool support, const CString& id, const CString& name);
  static CString RemoteQuestion(bool support, const CString& name);
  // Writes the service's address and end date into the matching attachment rows.
  int ApplyCoeditAnswer(const CString& json);
  void OpenLinkedFile(const CString& path);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* old);
  void OnCommandId(UINT id);
  void OnFaceChanged();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnSplitterMoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnListUserCount(WPARAM wParam, LPARAM);
  LRESULT OnListGroupCount(WPARAM wParam, LPARAM);
  LRESULT OnListFileCount(WPARAM wParam, LPARAM);
  LRESULT OnCollectFiles(WPARAM wParam, LPARAM);
  LRESULT OnGetRecipientIds(WPARAM wParam, LPARAM);
  LRESULT OnEmoticonPicked(WPARAM wParam, LPARAM);
  LRESULT OnReservedTime(WPARAM wParam, LPARAM lParam);
  LRESULT OnReserveHint(WPARAM wParam, LPARAM);
  LRESULT OnFontChanged(WPARAM wParam, LPARAM);
  LRESULT OnUserInfo(WPARAM wParam, LPARAM);
  LRESULT OnLoadNote(WPARAM, LPARAM);
  LRESULT OnSavedMessage(WPARAM wParam, LPARAM);
  LRESULT OnPeerAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnPartAvailable(WPARAM wParam, LPARAM lParam);
  LRESULT OnCheckFileBarrier(WPARAM, LPARAM);
  LRESULT OnCaptureReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnAddRecipients(WPARAM wParam, LPARAM lParam);
  LRESULT OnInsertFileLinks(WPARAM, LPARAM lParam);
  LRESULT OnComboSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnListRightClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeText(WPARAM wParam, LPARAM);
  LRESULT OnInviteBarrierNotice(WPARAM, LPARAM);
  LRESULT OnResendReady(WPARAM, LPARAM);
  LRESULT OnNoteAction(WPARAM, LPARAM code);
  LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkMenu(WPARAM wParam, LPARAM);
  LRESULT OnCoeditFileList(WPARAM wParam, LPARAM lParam);
  virtual void RunCommand(UINT id);

 private:
  friend class CMessageWindow;
  bool Reads() const { return (record_.mode & 1) != 0; }
  bool Composes() const { return record_.mode == 2; }
  // The reading modes load the note; so does an instantly opened note (mode 4) with
  // its key, which would otherwise show an empty reading window.
  bool LoadsAtCreation() const { return Reads() || (record_.mode == 4 && !record_.key.isEmpty()); }
  void ReadStoredHeights();
  void LoadHotKeys();
  void AddButton(UINT id, const CString& image, const CString& tip, bool shown, COLORREF background,
                 const CString& text = CString(), const CString& textImage = CString());
  void AddCheckBox(UINT id, const CString& text, const CString& tip, COLORREF background, int fontSize);
  void CreateTitleButtons();
  void CreateCheckBoxes();
  void CreateComposeControls();
  void CreateReadingControls();
  void CreateLists();
  void ShowFoldButton(UINT id, bool open);
  void ApplyLayout(int cx, int cy);
  void ToggleFold(UINT id);
  void ApplyFontBar(int toggle);
  void ReflectFont(const FONT_DATA& font);
  void SetPicture(const CString& path);
  void NoticeOverFrame(const CString& text);
  void SystemMessageBox(const CString& text, UINT icon);
  // Commands while writing.
  bool RunWritingCommand(UINT id);
  bool RefusedByPermission(int bit);
  bool BarrierOn() const;
  bool NoteCarriesFiles() const;
  bool AttachSwitchOn() const;
  bool ReceiversMayReceiveFiles(int kind);
  void NoticeOverView(const CString& text, const CString& caption = CString());
  void OnAttachFiles();
  void OnInsertPicture();
  void OnCapture(bool drag);
  void OnPickRecipients();
  void OnFontColour();
  void OnReserveTimePicker();
  void StoreOption(UINT id);
  // Commands on a read note.
  bool RunAnswerCommand(UINT id);
  CString SenderId() const;
  CString SenderName() const;
  CString PictureLocalPath(const CString& cell) const;
  CString SavedFileFolder(const CString& name) const;
  void Answer(bool all);
  void OnDownloadAll();
  void OnReadStatus();
  void OnPrint();
  // Links.
  void OpenConfirmedFile(const CString& path);
  void DownloadServerFile(const CString& key, const CString& name, bool open);
  void SaveServerFile(const CString& key, const CString& name);
  void SaveServerFileAs(const CString& key, const CString& name);
  void SaveOrAskOverwrite(const CString& key, const CString& target, const CString& name, const CString& folder);
  void StartSaveDownload(const CString& key, const CString& target);
  void RunUserMenuItem(UINT item, const CString& id, const CString& name);
  // Send road.
  void Prepare(bool shortForm);
  bool BarrierAllowsFiles(const CStringArray& userIds) const;
  void CollectBodyPictures();
  // Show road.
  void FillReceivers(const CString& receivers, bool hidden, bool ownNote);
  void FillAttachments(const CString& attach, const CString& original, bool own, CStringArray& downloads);

  NoteViewRecord1 record_;
  NoteViewLayoutState state_;
  CUFont* fontTitle_ = nullptr;
  CUFont* fontLarge_ = nullptr;
  CUFont* fontBody_ = nullptr;
  CUFont* fontSmall_ = nullptr;
  std::map<UINT, std::unique_ptr<CUSkinButton>> buttons_;
  std::map<UINT, std::unique_ptr<CUSkinCheckBox>> checkBoxes_;
  CUSkinEdit subject_;
  CURichEditCtrl body_;
  CURoundIconList senderList_;
  CURoundIconList attachList_;
  CURoundIconList receiverList_;
  CUSplitter attachSplitter_;
  CUSplitter receiverSplitter_;
  CFontPreviewCombo face_;
  CUSkinComboBox size_;
  CUSkinLabel subjectLabel_;
  CUSkinLabel timeLabel_;
  CUPrintEdit printEdit_;
  bool subjectCreated_ = false;
  bool labelsCreated_ = false;
  bool faceCreated_ = false;
  // The shown note.
  CString sentDate_;
  CString receiversText_;
  CString senderName_;
  CStringArray readerIds_, readerNames_, readerDates_;
  CString firstAttachItem_;
  CString picturePath_;
  QImage picture_;
  float pictureWidth_ = 0;
  float pictureHeight_ = 90;
  QImage pictureDeleteIcon_;
  QImage importantIcon_;
  QImage importantIconOn_;
  CRect pictureDeleteRect_;
  CRect pictureRect_;
  int fontBold_ = 0, fontItalic_ = 0, fontUnderline_ = 0;
  COLORREF fontColour_ = 0;
  FONT_DATA bodyFont_;
  int reserved_ = 0;
  CString reserveTime_;
  int userCount_ = 0, groupCount_ = 0, fileCount_ = 0;
  int hideReceivers_ = 0;
  int readNotify_ = 0;
  int important_ = 0;
  int forwardPending_ = 0;
  int resendPending_ = 0;
  int attachBusy_ = 0;
  CString pendingSaveKey_;  // the file key an accepted overwrite question downloads
  std::unique_ptr<CMessageTimeSelector> timePicker_;
  // The send road.
  CString timeKey_;
  int residentChecked_ = 0;
  std::vector<int> residentPositions_;  // per view: a fresh scan for each Send
  int fileBarrier_ = 0;
  std::vector<std::pair<QImage, CString>> bodyPictures_;
  CStringArray partCheckDepartments_;
  bool sent_ = false;
};
