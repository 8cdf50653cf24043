#pragma once
// CUTalkView: the transcript of one chat room over the owner-drawn list. Its rows
// are the room's lines in time order, a date row before each day and, once per
// window, the unread marker after the last line read. Every line enters through
// InsertChatLine / InsertLine; PrepareRow and GetRowHeight turn a row's markup into
// its measured content and height (cached per client width); the read-receipt and
// deletion messages change rows in place; CopyRows and CopyText put plain text on
// the clipboard.
//
// A row has exactly 15 cells (TalkColumn). Besides their texts the cells keep the
// layout numbers: the sender cell's value1 the font generation it was measured
// with, the name cell's value1/value2 the client width and the height it was sized
// for, the message cell's value1/value2 the content width and height.
//
// The view's state is held in named parts, each in its own header beside this one
// and owning one concern (the room, the read mark, the paging and the read-ahead,
// the changed dates, the fonts and measures, the quotes, the transfers, the key
// cursor, the pictures, the previews, the paint areas and the pointer); the view
// hands each call to the part that owns it, and a part that needs another's fact is
// given it as an argument.
#include <QHash>
#include <QSet>
#include <QImage>
#include <QPainter>
#include <functional>
#include <map>
#include <memory>

#include "chat/transcript/member_phone_entries.h"
#include "chat/transcript/older_page_ahead.h"
#include "chat/transcript/talk_changed_dates.h"
#include "chat/transcript/talk_drawing_images.h"
#include "chat/transcript/talk_fonts.h"
#include "chat/transcript/talk_hit_areas.h"
#include "chat/transcript/talk_key_cursor.h"
#include "chat/transcript/talk_line_cells.h"
#include "chat/transcript/talk_line_transfers.h"
#include "chat/transcript/talk_measures.h"
#include "chat/transcript/talk_older_paging.h"
#include "chat/transcript/talk_paint_areas.h"
#include "chat/transcript/talk_pointer_state.h"
#include "chat/transcript/talk_preview_queue.h"
#include "chat/transcript/talk_quote_state.h"
#include "chat/transcript/talk_read_mark.h"
#include "chat/transcript/talk_room_state.h"
#include "common/site_values.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/date_tip.h"

enum TalkColumn {
  kTalkSenderId = 0,
  kTalkSenderName,
  kTalkContent,
  kTalkReadCount,
  kTalkTimeText,
  kTalkLineKind,
  kTalkChatId,
  kTalkTimeKey,
  kTalkUnreadUsers,
  kTalkExtentLeft,
  kTalkExtentRight,
  kTalkFileState,
  kTalkDeleted,
  kTalkFilePath,
  kTalkFileName,
  kTalkColumnCount
};

inline constexpr int kRecordKindChatLine = 1;
inline constexpr int kTalkPageSize = 30;
// The option bit of the creation that hides the buttons beside lines.
inline constexpr int kTalkOptionNoSideButtons = 2;
// The room flag that hides read counts.
inline constexpr int kTalkRoomNoReadCounts = 2;
// The file-server download's messages to the transcript (their numbers are those of
// net/file_transfer_messages.h, whose progress name another header also uses).
inline constexpr UINT UM_TALK_DOWNLOAD_CREATED = WM_USER + 85;
inline constexpr UINT UM_TALK_DOWNLOAD_PROGRESS = WM_USER + 86;
inline constexpr UINT UM_TALK_DOWNLOAD_DONE = WM_USER + 87;
// Posted to the transcript itself: show the last row.
inline constexpr UINT UM_LIST_SCROLL_TO_END = WM_USER + 18;

inline const QString kSystemSender = QStringLiteral("%system%");
inline const QString kDateSender = QStringLiteral("%date%");
inline const QString kUnreadMarkerText = QStringLiteral(u"여기까지 읽었습니다");
inline const QString kDeletedLineText = QStringLiteral(u"메시지가 삭제되었습니다.");

struct TalkSize {
  int width = 0;
  int height = 0;
  bool operator==(const TalkSize&) const = default;
};

// The shown text of a quote, its measure, and the width beside it of a thumbnail or
// an emoticon.
struct QuoteMeasure {
  CString shown;
  SIZE text{0, 0};
  int thumbnailWidth = 0;
  int extraHeight = 0;
};

// The place and colours of a quote box being drawn.
struct QuoteBoxFrame {
  int left = 0;
  int top = 0;
  int right = 0;
  int textHeight = 0;  // 0: one line of the quote font
  COLORREF boxColour = 0;
  COLORREF headerColour = 0;
  COLORREF textColour = 0;
};

class CUTalkView : public CUListCtrl {
 public:
  CUTalkView();
  ~CUTalkView() override;

  // ---- the room ----
  void SetRoomId(const CString& roomId) { room_.id = roomId; }
  CString GetRoomId() const { return room_.id; }
  void SetRoomMembers(const CString& memberIds, const CString& memberText);
  CString GetMemberIds() const { return room_.memberIds; }
  CString GetMemberText() const { return room_.memberText; }
  void SetLastReadKey(const CString& key) { readMark_.SetLastReadKey(key); }
  void SetConference(bool on) { room_.isConference = on; }
  void SetCanWrite(BOOL canWrite) { room_.canWrite = canWrite; }
  BOOL GetCanWrite() const { return room_.canWrite; }
  // The user's talk font (under the site's switch), as the chat view stored it
  // (talk_font_setting.h); a size of 0 or none is the default size in 15 pixels.
  static constexpr int kTalkFontDefaultSize = TalkFonts::kDefaultSize;
  void LoadTalkFont();
  // After the user picked another talk font: every row is measured again.
  void ReloadTalkFont();
  void InvalidateRowLayouts();
  CUFont* TalkFont() const { return fonts_.TalkFont(); }
  COLORREF TalkFontColour() const { return fonts_.TalkColour(); }
  void SetSideButtonWidth(int pixels) { measures_.sideButtonWidth = pixels; }

  // ---- life ----
  // Binds the transcript to its room and creates its window ("대화방"); the older
  // lines come from the store, or from the server in a third-generation conference.
  BOOL CreateTranscript(CWnd* parent, const RECT& rect, UINT id, COLORREF backColour, const CString& roomId,
                        const CString& memberIds, const CString& roomName, const CString& roomExtra,
                        bool isConference, int optionBits);
  // The first update: the read marks, the images and fonts, the first page, timer 1000.
  void OnInitialUpdate() override;
  // Called by the chat view before it closes: no animation timer runs after it.
  void StopAnimationWorker();
  // The read mark of the opening waits here while the user pages (its row is written
  // once paging settles, and at the latest when the view goes); the cached mark is
  // raised at once, so whatever reads it sees it meanwhile.
  bool HasReadMarkWaiting() const { return readMark_.IsWaiting(); }
  bool IsStartupQuiet() const { return paging_.startupQuiet; }
  void SetRoomActive(bool active) { room_.active = active; }
  void SetRoomFlags(int flags) { room_.flags = flags; }
  void SetHidePhoto(bool hide) { room_.hidePhoto = hide; }
  CString GetLastReadKey() const { return readMark_.LastReadKey(); }
  int GetOlderOffset() const { return paging_.offset; }
  bool IsLoadBusy() const { return paging_.loadBusy; }
  // The next older page is read and measured, and still holds: reaching the top
  // only puts its rows in.
  bool HasOlderPageReady() const { return AheadFits(kTalkPageSize); }

  // ---- line events ----
  // The first page, or a third-generation conference's request for its lines.
  void LoadOlderLines();
  void LoadOlderPage(int count);
  void LoadOlderLinesForSearch(int count);
  void RequestConferenceLines();
  void PageConferenceLines();

  // ---- drawing ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int right, int bottom,
              BOOL selected, BOOL hover, BOOL opaque) override;
  void BeginRedraw() override;
  void EndRedraw() override;
  const ReusedAreas<ClickArea>& ClickAreas() const { return areas_.click; }
  const ReusedAreas<PictureArea>& PictureAreas() const { return areas_.picture; }
  const ReusedAreas<ReplyQuoteArea>& ReplyQuoteAreas() const { return areas_.replyQuote; }
  const ReusedAreas<EmoticonArea>& EmoticonAreas() const { return areas_.emoticon; }
  const std::vector<std::unique_ptr<RowBox>>& RowBoxes() const { return areas_.rowGeometry; }
  const std::map<QString, AnimationState>& AnimationStates() const { return areas_.animationStates; }
  CRect GetReplyButtonRect() const { return areas_.replyButtonRect; }
  int GetReplyButtonRow() const { return areas_.replyButtonRow; }
  void SetReplyButtonState(int state) { areas_.replyButtonState = state; }
  // The photo drawn for a sender, or null before the first paint asked for it.
  const Gdiplus::Image* CachedPhoto(const CString& senderId) const;
  bool IsDefaultPhoto(const CString& senderId) const;
  // Replays an animated emoticon of the last paint on timers; it stops when the
  // list scrolls.
  bool ReplayEmoticon(std::size_t area);
  bool IsReplaying() const { return areas_.replay.active; }
  // A preview of the line asked of the file server and not come back yet.
  bool IsFetchingPreview(const CString& chatId) const { return previews_.IsFetching(chatId); }
  bool IsFetchingPreviews() const { return previews_.IsFetchingAny(); }
  // Preview downloads running at once at most; the others wait their turn.
  static constexpr int kPreviewDownloadsAtOnce = TalkPreviewQueue::kAtOnce;
  int RunningPreviewCount() const { return previews_.Running(); }

  // ---- lines ----
  void InsertChatLine(int recordKind, TalkLineArgs line);
  void InsertLine(TalkLineArgs line);
  void RebuildDateRows();
  void removeItem(int row) override;
  int ClearAllItems(BOOL redrawNow) override;
  BOOL IsLastRowShown() const;
  // The row showing the line, or -1.
  int FindLineRow(const CString& chatId) const;

  // ---- transfers ----
  // The percent of a line's running transfer by line id; -1 when none runs.
  void SetTransferState(const CString& chatId, int percent) { transfers_.percents[chatId] = QString::number(percent); }
  int TransferPercent(const CString& chatId) const;
  void ForgetTransferState(const CString& chatId) { transfers_.percents.remove(chatId); }
  // While set, the chat view stores finished attachment lines but announces none.
  bool IsSendBlocked() const { return transfers_.sendBlocked; }
  void SetSendBlocked(bool blocked) { transfers_.sendBlocked = blocked; }
  // The transfer keys of the lines whose transfer the transcript follows.
  CStringArray TransferKeys() const;

  // ---- what the chat view asks ----
  CString GetCellTextOrEmpty(int row, int column) const;
  bool IsLastLineUnreadByMe() const;
  void RequestScrollToEnd();
  bool CanReplyToLine(int row) const;
  // The quoted line ids of the reply rows, -1 until the drawing looked them up.
  const QHash<QString, int>& ReplyQuoteRows() const { return quotes_.quotedRows; }
  // A reply goes out: the row last chosen for a reply is kept under the key (the
  // quoted line's id) and no row is pending any more.
  void TakePendingRow(const CString& key);
  // The row kept under a reply key, -1 when none is.
  int ReplyKeyRow(const CString& key) const { return quotes_.keyRows.value(key, -1); }
  // What hides the chat view's newest-line balloon: called after a pass that drew
  // the newest row whole, the list at its end.
  void SetNewestRowShownHandler(std::function<void()> handler) { newestRowShown_ = std::move(handler); }

  // ---- measuring ----
  void PrepareRow(CDC* dc, ULItem* textCell, int row, ULItem* senderCell) override;
  int GetRowHeight(CDC* dc, int row) override;
  // A local picture of another user's line is read only inside the download folder.
  TalkSize FitPictureSize(const CString& link, const CString& senderId = CString()) const;
  TalkSize MeasureReplyQuote(CDC* dc, const CString& name, const CString& text);
  TalkSize MeasureReplyQuoteCompact(CDC* dc, const CString& name, const CString& text, bool own);
  CRect DrawReplyQuote(Gdiplus::Graphics* graphics, CDC* dc, int left, int top, int right, int textHeight,
                       COLORREF boxColour, COLORREF headerColour, COLORREF textColour, const CString& header,
                       const CString& text);
  CRect DrawReplyQuoteCompact(Gdiplus::Graphics* graphics, CDC* dc, int left, int top, int right, int textHeight,
                              COLORREF boxColour, COLORREF headerColour, COLORREF textColour, const CString& header,
                              const CString& text);
  CString GetQuoteKey() const { return quotes_.key; }
  CString GetQuoteHeader() const { return quotes_.header; }
  CString GetQuoteText() const { return quotes_.text; }
  // The drawing raises this while it lays out a row with a reply block.
  void SetDrawingReplyRow(bool on) { quotes_.drawingReplyRow = on; }
  // The compact spacing of an emoticon-only line (the per-view map's key 6).
  void SetEmoticonSpacing(int key, int pixels) { measures_.emoticonSpacing[key] = pixels; }
  int ClientWidth() const;
  int ClientHeight() const;

  // ---- copying ----
  void CopyRows(int first, int last) override;
  void CopyText(const CString& text) override;

  // ---- pointer input (talk_pointer_input.cpp) ----
  // The canvas reports every press, so that pictures and click areas see it.
  BOOL WantsButtonDown() override { return TRUE; }
  const ReusedAreas<ProgressArea>& ProgressAreas() const { return areas_.progress; }
  const ReusedAreas<FileNameArea>& FileNameAreas() const { return areas_.fileName; }
  int GetPressedPicture() const { return pointer_.pressedPicture; }
  int GetPressedClickArea() const { return pointer_.pressedClickArea; }
  bool IsHandCursor() const { return pointer_.handCursor; }
  bool IsTooltipShown() const { return pointer_.tooltipShown; }
  const CDateTip& GetDateTip() const { return pointer_.dateTip; }

  // ---- line actions (talk_line_actions.cpp) ----
  // The last row showing the line, walking from the end; -1 when none does.
  int FindRowByChatId(const CString& chatId) const;
  // The line's text, as the chat view stored it; the row is drawn again later.
  void SetLineContent(const CString& chatId, const CString& text);
  // The window two levels up opens the detail window of the row's sender.
  void RequestRowUserDetail(int row);
  // The local paths of the downloads to open once they arrive.
  const CStringArray& PendingDownloads() const { return transfers_.pendingDownloads; }

  // ---- file lines (talk_file_drawing.cpp) ----
  // The link's file is on disk with the link's size (a folder counts 1024 bytes).
  // Another user's link names the sender's path: it counts only inside the download
  // folder or as a target this client saved to.
  static bool IsAttachmentComplete(const CString& text, const CString& senderId = CString());

  // ---- right-click menus and their actions (talk_context_menu.cpp, talk_menu_actions.cpp) ----
  // Off in the site's announcement room: only forward, "나에게" and "공지" stay.
  void SetInputAllowed(bool on) { room_.inputAllowed = on; }
  bool IsReadOnly() const { return room_.canWrite == FALSE; }
  int GetRepliedRow() const { return quotes_.repliedRow; }
  void StartReply(int row);
  void ChatWithSender(int row);
  void RequestRemoteControl(int row);
  void OfferRemoteSupport(int row);
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;
  void OnTextContextMenu(int x, int y, const CString& text) override;
  void OnRangeContextMenu(int x, int y, int first, int last) override;

  // ---- keys, confirm answers and finishing messages (talk_keys.cpp, talk_drops.cpp) ----
  BOOL PreTranslateMessage(MSG* msg) override;
  int GetReadingRow() const { return keys_.readingRow; }
  int GetButtonCursor() const { return keys_.buttonCursor; }
  void SetPendingScrollRow(int row) { keys_.pendingScrollRow = row; }
  void OnDropFiles(CStringArray* paths) override;
  void SendDroppedFiles(const CStringArray& payload);

  // ---- file states (talk_file_states.cpp) ----
  // Only the bars of the key drawn in the last paint, in place on the canvas.
  void DrawTransferProgress(const CString& key, int percent);

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnScrollToEnd(WPARAM, LPARAM);
  LRESULT OnReadByUser(WPARAM userId, LPARAM unused);
  LRESULT OnReadUpTo(WPARAM roomAndUser, LPARAM timeKey);
  LRESULT OnLineDeleted(WPARAM lineId, LPARAM);

 public:
  // Shows the line as deleted for everyone (its text, its mark and its height).
  void MarkLineDeleted(const CString& chatId);

 protected:
  LRESULT OnLineRemoved(WPARAM lineId, LPARAM);
  // A web worker's failure text (a document the co-editing service refused): shown
  // over the chat view, then freed.
  LRESULT OnNoticeText(WPARAM text, LPARAM);
  LRESULT OnNewLine(WPARAM record, LPARAM extra);
  LRESULT OnScrolledToTop(WPARAM, LPARAM);
  LRESULT OnPhotoReady(WPARAM key, LPARAM path);
  LRESULT OnDownloadCreated(WPARAM, LPARAM key);
  LRESULT OnDownloadProgress(WPARAM percent, LPARAM key);
  LRESULT OnDownloadDone(WPARAM path, LPARAM key);
  LRESULT OnPointerDown(WPARAM x, LPARAM y);
  LRESULT OnPointerMove(WPARAM x, LPARAM y);
  LRESULT OnPointerUp(WPARAM x, LPARAM y);
  LRESULT OnRowDoubleClick(WPARAM row, LPARAM);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  LRESULT OnThumbTrack(WPARAM, LPARAM);
  LRESULT OnLineAction(WPARAM key, LPARAM kind);
  LRESULT OnTransferProgress(WPARAM percent, LPARAM key);
  LRESULT OnTransferDone(WPARAM result, LPARAM key);
  LRESULT OnCowrixResult(WPARAM result, LPARAM key);
  LRESULT OnRowContextMenu(WPARAM row, LPARAM point);
  LRESULT OnConfirmAnswer(WPARAM answer, LPARAM payload);
  LRESULT OnFileTargetsChosen(WPARAM ids, LPARAM request);
  LRESULT OnTransferStarted(WPARAM, LPARAM key);
  LRESULT OnPostScrollToEnd(WPARAM, LPARAM);
  LRESULT OnHideDateTip(WPARAM, LPARAM);
  LRESULT OnPendingScroll(WPARAM, LPARAM);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnDestroy();

 private:
  // drawing (talk_row_drawing.cpp)
  struct RowDraw;
  void BeginLineRow(RowDraw& d, bool fillOpaque);
  void DrawStandardRow(RowDraw& d);
  void DrawCompactRow(RowDraw& d);
  void DrawCentredRow(RowDraw& d);
  void DrawCentredRowCompact(RowDraw& d);
  Gdiplus::Image* PhotoOf(const CString& senderId);
  void DrawSenderPhoto(RowDraw& d, int x, int y, int width, int height);
  int DrawSenderName(RowDraw& d, int x, int y, bool compact);
  void DrawTimeLabel(RowDraw& d, const CRect& box, int y);
  void DrawReadCount(RowDraw& d, const CRect& box, int y, COLORREF colour, int gap);
  void DrawReplyButton(RowDraw& d, const CRect& box, int bottom);
  // bubbles and texts (talk_bubble_drawing.cpp)
  CRect DrawBubble(RowDraw& d, int cw, int ch);
  CRect DrawBubbleCompact(RowDraw& d, int nameBand, int cw, int ch);
  void DrawTextContent(RowDraw& d, const CRect& textRect, bool reply, bool compact);
  CRect DrawSingleEmoticon(RowDraw& d, const CRect& box);
  // An emoticon's frames are drawn through its scaled pictures (emoticon names it);
  // a picture line's frames (no emoticon) are drawn scaled as they come.
  void DrawAnimatedFrame(Gdiplus::Graphics* graphics, Gdiplus::Image* image, const CString& key, const CRect& box,
                         const CString& emoticon = CString());
  CRect DrawPictureContent(RowDraw& d, int width, int height, bool compact);
  CRect DrawFileContent(RowDraw& d, int cw, int ch, const CRect& box);
  void RequestPreview(RowDraw& d, const CString& prefixAndSize, const CString& path);
  // line events (talk_line_events.cpp)
  void InsertStoredPage(const CStringTable& page, bool prepared);
  void PutRowsAtTop(const std::vector<ULRow*>& rows);
  int ReadStoredPage(int offset, int count, CStringTable* page);
  // the next older page made ready in idle time (talk_read_ahead.cpp)
  void WantOlderPageAhead();
  bool IsAheadOfNeed() const;
  bool AheadFits(int count) const;
  LRESULT OnReadAhead(WPARAM, LPARAM);
  bool InsertOlderPageAhead(int count, int* read);
  void PrepareCells(CDC* dc, const ULRow* cells, ULItem* textCell, ULItem* senderCell);
  const ULRow* FirstVisibleLine() const;
  int TopOfRow(const ULRow* wanted);
  void KeepFirstLineAfterLoad(const ULRow* anchor, int anchorTop);
  void ResetRowLayouts();
  void StepReplay();

  bool IsDroppedLine(const TalkLineArgs& line) const;
  void ForwardConferenceNotice(const TalkLineArgs& line);
  int PlaceOf(const TalkLineArgs& line, const CString& key) const;
  void AddLineRow(int index, const CStringArray& cells);
  void PlaceUnreadMarker();
  void RemoveReadUser(int row, const CString& userId);
  void ResumAllHeights();
  int TextWidthLimit(const CString& senderId, bool hasReply) const;
  void MeasureTextCell(CDC* dc, ULItem* textCell, const CString& senderId, const CString& body, bool hasReply,
                       bool deleted);
  int MeasureRowHeight(CDC* dc, int row, ULRow* cells, int width);
  int DefaultRowHeight(CDC* dc, int row, ULRow* cells);
  int CompactRowHeight(CDC* dc, int row, ULRow* cells);
  void MeasureFileLine(CDC* dc, ULItem* textCell, const CString& senderId, const CString& text);
  QuoteMeasure MeasureQuoteText(CDC* dc, const CString& text, int limit);
  bool ShowsCompactNameLine(int row, ULRow* cells) const;
  int QuoteBoxHeight(CDC* dc, const CString& text, const CString& senderId, bool compact, ULItem* textCell);
  int CompactGap(int row, ULRow* cells) const;
  CRect DrawQuoteBox(Gdiplus::Graphics* graphics, CDC* dc, const QuoteBoxFrame& frame, const CString& header,
                     const CString& text, bool compact);

  // read mark (talk_lifecycle.cpp)
  static constexpr UINT_PTR kReadMarkTimer = 1998;
  void HoldReadMark(const CString& timeKey);
  void PostponeReadMark();
  void HandOverReadMark();
  // Every row measured again (the list keeps the heights between changes).
  void ForgetMeasuredHeights() { ForgetKeptHeights(); }
  void NoteRowsInserted(int at, int count) { changedDates_.NoteInserted(at, count); }
  void RebuildDateRowsBetween(int first, int last);
  int ImageWidth(const CString& skinName) const;
  AheadBasis AheadBasisNow(int count) const;
  void StartQueuedPreviews();
  // pointer input
  bool ShowReadCountTip(const ClickArea& area);
  void ShowFileNameTip(const FileNameArea& area);
  void OpenPressedPicture(const PictureArea& area);
  CString ThumbTargetDate();
  // line actions
  void KeepFetchedPreview(const CString& path, const CString& chatId);
  void FinishLineDownload(const CString& path, const CString& key);
  void PostLineDownload(const CString& key, const CString& content, const CString& folder);
  void SaveLineAs(const CString& key, const CString& content);
  void RunLineFile(int row, const CString& key, const CString& content);
  void ShowLineInFolder(int row, const CString& content);
  void CancelLineTransfer(int row, const CString& key, const CString& content);
  void InviteBack(int row);
  void OpenCoeditDocument(const CString& key, const CString& content);
  void JumpToQuotedLine(const CString& content);
  void DropLine(const CString& key);
  // menus
  // The user picker for a file sent to users, centred on the main window; the picks
  // come back keyed by the request (UM_FILE_TARGETS_CHOSEN).
  void OpenFileTargetPicker(const CString& request);
  UINT TrackMenu(CMenu* menu, CPoint screen);
  void BuildLineMenu(CMenu* menu, int row);
  void BuildBackgroundMenu(CMenu* menu, int row, CPoint client, std::vector<INDEX_AND_PHONE>* phones);
  void AppendDeleteItems(CMenu* menu, int row);
  void GreyConcurrentChat(CMenu* menu, int row);
  void RunLineCommand(UINT id, int row);
  void RunBackgroundCommand(UINT id, int row, const std::vector<INDEX_AND_PHONE>& phones);
  void ForwardLine(int row);
  void DeleteLineHere(int row);
  void DeleteLineForAll(int row);
  void SendLineFileToUsers(int row);
  void ForwardLineToMe(int row);
  void RegisterLineNotice(int row);
  void WriteNoteToSender(int row);
  void CallSenderNumber(int row, UINT id, const CString& number);
  void AskRemote(int row, bool offer);
  void AlertOverChatView(const CString& text);
  HWND ChatViewHandle() const;
  // keys and finishing
  void ReadRowAloud(int row);
  bool MoveReadingCursor(bool up);
  std::vector<const ClickArea*> FileButtonsOf(int row) const;
  bool SelectedFileRow(int* row) const;
  void AnswerDownloadQuestion(const CStringArray& payload);
  // drops
  bool InviteDroppedUsers(const CStringArray& ids, const CStringArray& names);
  CString DropSizeLimit() const;
  void PostAttachmentLine(const CString& path, qint64 length, const CString& second);
  void SendCoeditFiles(const CString& json);
  // file lines
  void DrawFileValidity(RowDraw& d, const CString& validity, const CString& sizeText, const CRect& sizeRect);
  void DrawTransferBar(RowDraw& d, int x, int y, int percent, bool coedit);
  void DrawFileButtons(RowDraw& d, int x, int y, bool compact);
  void PostFinishedTransfer(const CString& key, const CString& text, const CString& fileName);

  // The rows of the shown chat ids, so that duplicates and a line's row are found
  // without walking the rows. A tree, not a hash: a room of many pages grows it a
  // page at a time, and a hash's growth re-files every id in one frame.
  std::map<QString, ULRow*> shownLines_;
  std::function<void()> newestRowShown_;
  bool newestRowDrawn_ = false;
  std::recursive_mutex drawLock_;
  std::unique_lock<std::recursive_mutex> drawHold_{drawLock_, std::defer_lock};

  // the parts, each owning one concern (see their headers)
  TalkRoomState room_;
  TalkReadMark readMark_;
  TalkOlderPaging paging_;
  OlderPageAhead ahead_;
  TalkChangedDates changedDates_;
  TalkFonts fonts_;
  TalkMeasures measures_;
  TalkQuoteState quotes_;
  TalkLineTransfers transfers_;
  TalkKeyCursor keys_;
  TalkDrawingImages images_;
  TalkPreviewQueue previews_;
  TalkPaintAreas areas_;
  TalkPointerState pointer_;
};
