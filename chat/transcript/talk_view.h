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
// and owning one concern (the room, the read mark, the paging, the changed dates,
// the fonts and measures, the quotes, the transfers, the key cursor, the pictures,
// the previews, the paint areas and the pointer); the view hands each call to the
// part that owns it, and a part that needs another's fact is given it as an
// argument. The steps of a concern that act on the window are parts too, each
// handed the state parts it works on and acting on the rows through the view: the
// older pages (loading them and reading the next one ahead), the line menus and
// their commands, the line actions, the keys, the drops and the confirm answers,
// the pointer input, the receipts (read, deleted and removed lines), the file
// states (transfer progress and ends, the co-editing answers, the preview
// downloads), the row drawing and the drawing of file lines. The message map binds
// each message that one concern handles straight to its part's handler; the view
// keeps the handlers of the messages that change the rows or the window as a whole.
// Tests and callers reach a part's facts through the view's one accessor of it
// (PaintAreas(), Pointer(), Quotes(), RowDrawing() and the like).
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <functional>
#include <map>
#include <memory>

#include "chat/transcript/member_phone_entries.h"
#include "chat/transcript/talk_changed_dates.h"
#include "chat/transcript/talk_drawing_images.h"
#include "chat/transcript/talk_drops.h"
#include "chat/transcript/talk_file_line_drawing.h"
#include "chat/transcript/talk_file_states.h"
#include "chat/transcript/talk_fonts.h"
#include "chat/transcript/talk_hit_areas.h"
#include "chat/transcript/talk_key_cursor.h"
#include "chat/transcript/talk_key_input.h"
#include "chat/transcript/talk_line_actions.h"
#include "chat/transcript/talk_line_cells.h"
#include "chat/transcript/talk_line_menus.h"
#include "chat/transcript/talk_line_transfers.h"
#include "chat/transcript/talk_measures.h"
#include "chat/transcript/talk_older_pages.h"
#include "chat/transcript/talk_older_paging.h"
#include "chat/transcript/talk_paint_areas.h"
#include "chat/transcript/talk_pointer_input.h"
#include "chat/transcript/talk_pointer_state.h"
#include "chat/transcript/talk_preview_queue.h"
#include "chat/transcript/talk_quote_state.h"
#include "chat/transcript/talk_read_mark.h"
#include "chat/transcript/talk_receipts.h"
#include "chat/transcript/talk_room_state.h"
#include "chat/transcript/talk_row_drawing.h"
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

// What the drawers of one row share while it is drawn (talk_row_draw.h).
struct TalkRowDraw;

class CUTalkView : public CUListCtrl {
 public:
  CUTalkView();
  ~CUTalkView() override;

  // ---- the room ----
  // What the transcript knows of its room (its ids, kind, flags and write right).
  TalkRoomState& Room() { return room_; }
  const TalkRoomState& Room() const { return room_; }
  void SetRoomMembers(const CString& memberIds, const CString& memberText);
  // The user's talk font (under the site's switch), as the chat view stored it
  // (talk_font_setting.h); a size of 0 or none is the default size in 15 pixels.
  void LoadTalkFont();
  // After the user picked another talk font: every row is measured again.
  void ReloadTalkFont();
  void InvalidateRowLayouts();
  const TalkFonts& Fonts() const { return fonts_; }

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
  TalkReadMark& ReadMark() { return readMark_; }
  const TalkReadMark& ReadMark() const { return readMark_; }
  // Where the transcript stands in the room's stored lines.
  const TalkOlderPaging& Paging() const { return paging_; }
  int GetOlderOffset() const { return paging_.offset; }
  // The next older page is read and measured, and still holds: reaching the top
  // only puts its rows in.
  bool HasOlderPageReady() const { return pages_.AheadFits(kTalkPageSize); }

  // ---- line events ----
  // The first page's loader (the older pages' LoadFirstPage, or in a third-generation
  // conference their RequestConferenceLines) is chosen at creation and kept in the paging.
  void LoadOlderPage(int count);
  void LoadOlderLinesForSearch(int count);
  void PageConferenceLines();

  // ---- drawing ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int right, int bottom,
              BOOL selected, BOOL hover, BOOL opaque) override;
  void BeginRedraw() override;
  void EndRedraw() override;
  // What the last paint left on screen: its hit areas, row boxes, animations, the
  // reply button and the replay of a clicked emoticon.
  const TalkPaintAreas& PaintAreas() const { return areas_; }
  // How a row is drawn, and the quote box of a reply.
  TalkRowDrawing& RowDrawing() { return rowDrawing_; }
  // The photo drawn for a sender, or null before the first paint asked for it.
  const Gdiplus::Image* CachedPhoto(const CString& senderId) const;
  bool IsDefaultPhoto(const CString& senderId) const;
  // Replays an animated emoticon of the last paint on timers; it stops when the
  // list scrolls.
  bool ReplayEmoticon(std::size_t area);
  // The previews of lines asked of the file server and not come back yet.
  const TalkPreviewQueue& Previews() const { return previews_; }

  // ---- lines ----
  void InsertChatLine(int recordKind, TalkLineArgs line);
  void InsertLine(TalkLineArgs line);
  void RebuildDateRows();
  void removeItem(int row) override;
  int ClearAllItems(BOOL redrawNow) override;
  BOOL IsLastRowShown() const;
  // The row showing the line, or -1.
  int FindLineRow(const CString& chatId) const;
  // Shows the line as deleted for everyone (its text, its mark and its height).
  void MarkLineDeleted(const CString& chatId);
  // Every row measured again at once, the scroll offset kept inside the new total.
  void ResumAllHeights();

  // ---- transfers ----
  // The running transfers of the file lines and the downloads waiting to be opened.
  TalkLineTransfers& Transfers() { return transfers_; }
  const TalkLineTransfers& Transfers() const { return transfers_; }
  // While set, the chat view stores finished attachment lines but announces none.
  bool IsSendBlocked() const { return transfers_.sendBlocked; }
  // The transfer keys of the lines whose transfer the transcript follows.
  CStringArray TransferKeys() const { return transfers_.Keys(); }

  // ---- what the chat view asks ----
  CString GetCellTextOrEmpty(int row, int column) const;
  bool IsLastLineUnreadByMe() const;
  void RequestScrollToEnd();
  bool CanReplyToLine(int row) const;
  // The quotes of the rows measured and drawn, the quoted rows and the reply rows.
  const TalkQuoteState& Quotes() const { return quotes_; }
  // A reply goes out: the row last chosen for a reply is kept under the key (the
  // quoted line's id) and no row is pending any more.
  void TakePendingRow(const CString& key);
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
  int ClientWidth() const;
  int ClientHeight() const;

  // ---- copying ----
  void CopyRows(int first, int last) override;
  void CopyText(const CString& text) override;

  // ---- pointer input (talk_pointer_input.cpp) ----
  // The canvas reports every press, so that pictures and click areas see it.
  BOOL WantsButtonDown() override { return TRUE; }
  // What the pointer left pressed or shown.
  const TalkPointerState& Pointer() const { return pointer_; }

  // ---- line actions (talk_line_actions.cpp) ----
  // The last row showing the line, walking from the end; -1 when none does.
  int FindRowByChatId(const CString& chatId) const;
  // The line's text, as the chat view stored it; the row is drawn again later.
  void SetLineContent(const CString& chatId, const CString& text);

  // ---- right-click menus and their actions (talk_context_menu.cpp, talk_menu_actions.cpp) ----
  // Off in the site's announcement room: only forward, "나에게" and "공지" stay.
  void StartReply(int row);
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;
  void OnTextContextMenu(int x, int y, const CString& text) override;
  void OnRangeContextMenu(int x, int y, int first, int last) override;

  // ---- keys, confirm answers and finishing messages (talk_keys.cpp, talk_drops.cpp) ----
  BOOL PreTranslateMessage(MSG* msg) override;
  const TalkKeyCursor& Keys() const { return keys_; }
  void OnDropFiles(CStringArray* paths) override;
  void SendDroppedFiles(const CStringArray& payload);

  // The window's messages not bound to a part's member: new lines, scrolling to the
  // end, downloaded photos, the size, the timers and the end of the window.
  DECLARE_MESSAGE_MAP()
  LRESULT OnScrollToEnd(WPARAM, LPARAM);
  LRESULT OnNewLine(WPARAM record, LPARAM extra);
  LRESULT OnPhotoReady(WPARAM key, LPARAM path);
  LRESULT OnPostScrollToEnd(WPARAM, LPARAM);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnDestroy();

 private:
  // measuring (talk_row_layout.cpp)
  void PrepareCells(CDC* dc, const ULRow* cells, ULItem* textCell, ULItem* senderCell);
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
  int ImageWidth(const CString& skinName) const;
  // the line model (talk_view.cpp) and the redraws (talk_redraw.cpp)
  void AddLineRow(int index, const CStringArray& cells);
  void RebuildDateRowsBetween(int first, int last);
  void PlaceUnreadMarker();
  void ResetRowLayouts();
  void StepReplay();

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
  // the parts that act through the transcript, handed the state they work on
  friend class TalkOlderPages;
  TalkOlderPages pages_{*this, room_, paging_, readMark_, fonts_, quotes_, changedDates_};
  friend class TalkLineMenus;
  TalkLineMenus menus_{*this, room_, areas_, keys_, quotes_, transfers_};
  friend class TalkLineActions;
  TalkLineActions actions_{*this, room_, transfers_, quotes_, paging_, pages_};
  friend class TalkKeyInput;
  TalkKeyInput keyInput_{*this, room_, areas_, keys_};
  TalkDrops drops_{*this, room_, actions_};
  friend class TalkPointerInput;
  TalkPointerInput pointerInput_{*this, room_, areas_, images_, pointer_, drawLock_};
  friend class TalkReceipts;
  TalkReceipts receipts_{*this, room_, transfers_};
  friend class TalkFileStates;
  TalkFileStates fileStates_{*this, room_, transfers_, previews_, images_, areas_, actions_, drawLock_};
  TalkFileLineDrawing fileLines_{images_, areas_, transfers_};
  friend class TalkRowDrawing;
  TalkRowDrawing rowDrawing_{*this, room_, areas_, images_, quotes_, fonts_, measures_, previews_, fileLines_,
                             fileStates_};
};
