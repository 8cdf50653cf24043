#pragma once
// CMessageView2: the content of a second-generation note window. One class writes a
// note (mode 2), reads a sent note (3), a received one (5) or is a read-only receive
// window (other odd modes); the mode chosen at creation decides which controls
// exist, which are shown and where they lie (the layout runs on every resize). The
// body is the note editor; a stored note is shown at the first layout (LoadNote),
// a written one leaves through the send road (message_view2_send.cpp).
#include <map>
#include <memory>

#include "common/hot_key_observer.h"
#include "platform/menu.h"
#include "notes/lists/recipients_box.h"
#include "notes/write/message_edit2.h"
#include "notes/write/note_answer.h"
#include "ui/list/print_edit.h"
#include "ui/list/rich_edit_ctrl.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

class CMessageTypeSelectWindow;

// The title of a note window in a mode: writing, a sent or a received note, or a
// receive window.
CString NoteWindowTitle(int mode);

// The tool row's lists: the faces (three fixed ones in SITE11, else the installed
// faces), the sizes "6" to "31", and the rows the face list shows at once.
CStringArray NoteFaceList(bool site11);
CStringArray NoteSizeList();
int FaceListRows(qsizetype faces);

struct SENDERINFO {
  int kind = 0;  // 1 the sender's name, 0 an area without a person
  CString id;
  CRect rect;
};

// What a note view is opened with (the frame's copy of the open record).
struct NoteViewRecord {
  std::int16_t mode = 5;
  CStringArray recipientIds;
  CStringArray recipientNames;
  CString noteKey;
  CString groupKey;
  CString groupName;
  int groupAsEntry = 0;
  int isMyGroup = 0;
  CStringArray attachPaths;
  int bodyIsTarget = 0;
  CString docFileId;
  int activateOnOpen = 1;
};

class CMessageView2 : public CUSkinView, public CHotKeyObserver {
 public:
  // Command ids of the controls.
  enum : UINT {
    kMenu = 1000, kAddRecipient = 1005, kFaceDrop = 1006, kSizeDrop = 1007, kBold = 1008, kItalic = 1009,
    kUnderline = 1010, kFontColour = 1011, kEmoticon = 1012, kPreview = 1013, kAttachFile = 1014,
    kWindowCapture = 1015, kDragCapture = 1016, kReadNotify = 1017, kHeaderFooter = 1018,
    kHeaderFooterSettings = 1019, kSend = 1020, kCancel = 1021, kBody = 1022, kRemoveAll = 1023, kSaveAll = 1024,
    kDelete = 1025, kClose = 1026, kForward = 1027, kReply = 1028, kReplyAll = 1029, kNext = 1030, kPrevious = 1031,
    kAllRecipients = 1032, kChat = 1033, kShowAll = 1034, kHugeAttachment = 1035, kReserved = 1036,
    kPrintEdit = 1038, kIndividualSend = 1045, kPrint = 1046, kMobileSend = 1047
  };

  CMessageView2();
  ~CMessageView2() override;

  virtual BOOL InitFromList(const RECT& rect, CWnd* parent, COLORREF background, const NoteViewRecord& record);

  std::int16_t GetViewMode() const { return record_.mode; }
  void OnConnectionChanged(bool connected);
  BOOL PreTranslateMessage(MSG* msg) override;
  void ReloadHotKeys() override;

  // The controls, for the frame and for tests.
  CWnd* Control(UINT id) const;
  CUSkinButton* Button(UINT id) const;
  CUSkinCheckBox* CheckBox(UINT id) const;
  CUserNameList& RecipientsBox() { return recipients_; }
  CMessageEdit2& Body() { return body_; }
  const CString& ReservedDate() const { return reservedDate_; }
  int ReservedOn() const { return reservedOn_; }
  int LoadCount() const { return loadCount_; }
  // 0 while a shown unread note still has to be reported read.
  int MarkedRead() const { return markedRead_; }
  // Set once the note has been handed to the server; an alert's close then closes
  // the window, as in the first generation.
  bool IsSent() const { return sent_; }
  void SetSent(bool sent) { sent_ = sent; }
  void SetTitleActive(bool active);
  bool IsTitleActive() const { return titleActive_; }

  // ---- the send road (message_view2_send.cpp) ----
  void OnSend();
  void ValidateAndSend();
  void UploadThenSend();
  void SendNote(int success);
  const CString& NoteKey() const { return record_.noteKey; }
  const CString& NoteKind() const { return noteKind_; }
  const CString& AttachPathList() const { return attachPathList_; }
  int ResidentChecked() const { return residentChecked_; }
  bool TypeSelectOpen() const { return typeSelectOpen_ != 0; }
  // The recipient keys and labels as they go to the server (filled by SendNote).
  static void BuildReceivers(const RecipientEntries& entries, bool groupAsEntry, CString& ids, CString& labels);

  // Checks one file and inserts it into the body as a file object; false (with its
  // notice) when it is refused.
  bool AttachFile(const CString& path);

  // ---- showing a note (message_view2_show.cpp) ----
  void ShowNote();
  void Recall();
  bool IsRecalled() const { return recalled_; }
  // The recall picture (a strip of four states) and the edition's banner picture, when
  // the skin has them; the band the banner takes under the recipients or tool row.
  bool HasRecallImage() const { return recallImage_ != nullptr; }
  bool HasBannerImage() const { return bannerImage_ != nullptr; }
  bool BannerBand() const;
  CRect BannerRect() const;
  bool RecallOffered() const { return !recallRect_.IsRectEmpty(); }
  const CRect& RecallRect() const { return recallRect_; }
  const CString& ReceiverIds() const { return receiverIds_; }
  COLORREF BodyBackground() const;

  // ---- the font and preview tools (message_view2_font_tools.cpp) ----
  FONT_DATA CurrentFont() const;
  const CStringArray& FaceList() const { return faceList_; }
  bool PreviewPending() const { return previewPending_; }
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) override;

  // ---- commands on the shown note (message_view2_commands.cpp) ----
  // The title menu of the mode, and what its items do.
  void BuildTitleMenu(CMenu& menu);
  void RunTitleMenuItem(UINT item);
  // Opens the answering window (0 when refused or none opened); this one then closes.
  HWND Answer(NoteAnswerKind kind);
  void DeleteShownNote();
  // The previous or next received note of the note tab, shown in this window.
  void StepNote(bool next);
  void MarkShownNoteRead();
  void ShowReadStatus();
  void ChatWithNotePeople();
  void PrintShownNote();
  // The print editor holds the stored note in its print layout; false without one row.
  bool FillPrintEdit();
  void SaveAllAttachments();
  // "<download>/<key>" (the download folder itself with the per-note switch off).
  CString AttachmentFolder() const;
  void OpenAttachmentFolder();
  CUPrintEdit& PrintEdit() { return printEdit_; }

 protected:
  // Fills the view from the stored note; here it only counts.
  virtual void LoadNote();
  virtual void RunCommand(UINT id);

  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnCommandId(UINT id);
  LRESULT OnCloseRequest(WPARAM, LPARAM);
  LRESULT OnRelayoutPopups(WPARAM, LPARAM);
  LRESULT OnRelayout(WPARAM, LPARAM);
  LRESULT OnReservedTime(WPARAM wParam, LPARAM lParam);
  LRESULT OnReserveHint(WPARAM wParam, LPARAM lParam);
  LRESULT OnChildClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnAddRecipients(WPARAM wParam, LPARAM lParam);
  LRESULT OnMarkNoteRead(WPARAM, LPARAM);
  // The heap texts of messages whose handling comes with showing and sending a note.
  LRESULT OnDropNotice(WPARAM wParam, LPARAM);
  LRESULT OnFileUploaded(WPARAM wParam, LPARAM lParam);
  LRESULT OnPeerAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnAddGroupRecipients(WPARAM wParam, LPARAM lParam);
  LRESULT OnRecipientCount(WPARAM wParam, LPARAM lParam);
  // Recipients were added to the box: the frame's full recipient list, when open, shows them.
  LRESULT OnRefreshRecipientList(WPARAM, LPARAM);
  LRESULT OnCaptureReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnEmoticonPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserCount(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteKindChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteReadBy(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserInfoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputFontChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadsComplete(WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

 private:
  bool Writes() const { return (record_.mode & 2) != 0; }
  bool Reads() const { return (record_.mode & 1) != 0; }
  void LoadHotKeys();
  void BuildRecipientEntries(RecipientEntries& entries) const;
  void CreateButtons();
  void CreateCheckBoxes();
  void AddButton(UINT id, const CString& image, const CString& tip, bool shown, COLORREF background,
                 const CString& text = CString());
  void AddCheckBox(UINT id, const CString& text, const CString& tip, bool shown, COLORREF background, COLORREF colour);
  void CheckHeaderFooterPermission();
  void CreateBody();
  void AddGroupRecipient();
  void LayoutControls(int cx, int cy);
  void LayoutToolRow(int top);
  void LayoutBottomLine(int cy);
  void LayoutReadingRow(int cx, int cy);
  void Place(UINT id, int x, int y);
  int WidthOf(UINT id) const;
  int HeightOf(UINT id) const;
  bool Exists(UINT id) const { return Control(id) != nullptr; }

  // The send road's steps.
  bool CheckBeforeSend();
  bool MaskResidentNumbers();
  bool AskUserCountIfNeeded();
  bool CheckAttachments(const CStringArray& attachments, CStringArray& uploads);
  void InsertHeaderFooter();
  void NoticeOverFrame(const CString& text);
  void SystemMessageBox(const CString& text, UINT icon);
  int CountedPeople(int serverCount) const;
  // The composing tools (message_view2_tools.cpp).
  void NoticeBlocked();
  bool Blocked(int bit);
  void NoticeRecipientLimit();
  bool AnswerDepartmentQuestion(bool accepted, const CStringArray& words);
  void OnCheckBoxChanged(UINT id);
  void OnAttachFileCommand();
  void OnCaptureCommand(int mode);
  // The commands.
  bool RunNoteCommand(UINT id);
  bool RefusedByPermission(int bit);
  void OnTitleMenu();
  CString SenderLineForQuote();
  // The font and preview tools.
  bool RunComposingTool(UINT id);
  void InitFontTools();
  void ApplyCurrentFont();
  void OnFontList(UINT id);
  void OnFontStyle(UINT id);
  void OnFontColour();
  void OnPreviewCommand();
  void ShowPreviewState();
  // Creation: the pictures of the skin and the edition; the opening attachments with
  // their checks (empty files, protected documents).
  void LoadPictures();
  void InsertOpeningAttachments();
  void DrawBanner(CDC* dc, Gdiplus::Graphics* graphics);
  void DrawRecallLink(Gdiplus::Graphics* graphics, float textLeft, float width);
  void OnAddRecipientCommand();
  // Showing a note.
  void FillRecipientsFromStore(const CString& receivers, const CString& hidden);
  void FillBody(const CString& content);
  void ReportRead();
  void PostRowRead();
  bool HasPendingReaders() const;
  void AskForSender();

  NoteViewRecord record_;
  // The note being sent.
  CString timeKey_;
  CString noteKind_;
  CString attachNameList_;
  CString attachPathList_;
  CString receiverLabels_;
  int residentChecked_ = 0;
  int typeSelectOpen_ = 0;
  std::vector<int> residentPositions_;
  std::vector<int> residentLines_;
  CString residentScannedText_;
  // The shown note.
  CStringArray shownRow_;
  CString senderId_;
  CString senderName_;
  CString senderPart_;
  CString noteDate_;
  CString receiverIds_;
  bool recalled_ = false;
  CRect recallRect_;
  int recallState_ = 0;
  std::unique_ptr<Gdiplus::Image> recallImage_;
  std::unique_ptr<Gdiplus::Image> bannerImage_;
  bool senderAsked_ = false;
  std::map<UINT, std::unique_ptr<CUSkinButton>> buttons_;
  std::map<UINT, std::unique_ptr<CUSkinCheckBox>> checkBoxes_;
  CUserNameList recipients_;
  CMessageEdit2 body_;
  CURichEditScrollBar scrollBar_;
  CUPrintEdit printEdit_;
  std::vector<SENDERINFO*> senders_;
  CRect faceDropRect_;
  CRect sizeDropRect_;
  CString reservedDate_;
  int reservedOn_ = 0;
  int headerFooterInitial_ = 0;
  int markedRead_ = 1;
  bool needsReload_ = true;
  bool sent_ = false;
  bool titleActive_ = true;
  int loadCount_ = 0;
  CWnd* childPopup_ = nullptr;
  // The body's font as the tool row sets it.
  CStringArray faceList_;
  CStringArray sizeList_;
  CString fontFace_;
  CString fontSize_;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  bool fontUnderline_ = false;
  COLORREF fontColour_ = 0;
  bool previewPending_ = false;
  // The widths the captions of the text buttons need, measured once at creation.
  std::map<UINT, int> captionWidths_;
};
