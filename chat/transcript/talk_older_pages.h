#pragma once
// TalkOlderPages: the pages of older stored lines as the user scrolls up. It owns
// reading a page below the oldest line read, putting its rows in at the top as one
// move, the first visible line keeping its pixel row while rows go in above it, the
// loads of the paging (the first page, a page from the top, the lines a search
// needs, and a third-generation conference's pages by server index, the server
// asked for their gaps) and the read-ahead: the next page read and measured in an
// idle turn once a pass finds the view scrolling up near the top
// (older_page_ahead.h). It moves the position in the paging it is handed, postpones
// the read mark, marks the quoted rows of the rows it puts in, notes the inserted
// rows in the changed dates and acts on the rows through the transcript.
#include <vector>

#include "chat/transcript/older_page_ahead.h"
#include "chat/transcript/talk_changed_dates.h"
#include "chat/transcript/talk_fonts.h"
#include "chat/transcript/talk_older_paging.h"
#include "chat/transcript/talk_quote_state.h"
#include "chat/transcript/talk_read_mark.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;
class CStringTable;

class TalkOlderPages {
 public:
  TalkOlderPages(CUTalkView& view, const TalkRoomState& room, TalkOlderPaging& paging, TalkReadMark& readMark,
                 const TalkFonts& fonts, TalkQuoteState& quotes, TalkChangedDates& changedDates)
      : view_(view),
        room_(room),
        paging_(paging),
        readMark_(readMark),
        fonts_(fonts),
        quotes_(quotes),
        changedDates_(changedDates) {}

  // The loader of ordinary rooms (and of conferences before the third generation):
  // the first page of stored lines.
  void LoadFirstPage();
  // The loader of a third-generation conference: the server is asked for the lines
  // above the highest stored server index, which arrive as new lines.
  void RequestConferenceLines();
  void LoadPage(int count);
  void LoadForSearch(int count);
  void PageConference();
  // UM_LIST_TOP_REACHED: the user scrolled to the top, and a page goes in there.
  LRESULT OnScrolledToTop(WPARAM, LPARAM);
  // A page comes newest first and every line goes to the top: it ends in time order.
  void InsertStoredPage(const CStringTable& page);

  // The page read ahead was read for count lines and still holds.
  bool AheadFits(int count) const;
  // After a pass: the next page is asked for when the view scrolls up near the top.
  void WantPageAhead();
  // The idle turn after the pass: the page is read and its rows made and measured.
  void ReadPageAhead();

 private:
  int ReadStoredPage(int offset, int count, CStringTable* page);
  void PutRowsAtTop(const std::vector<ULRow*>& rows);
  const ULRow* FirstVisibleLine() const;
  int TopOfRow(const ULRow* wanted);
  void KeepFirstLineAfterLoad(const ULRow* anchor, int anchorTop);
  bool IsAheadOfNeed() const;
  AheadBasis BasisNow(int count) const;
  bool InsertPageAhead(int count, int* read);

  CUTalkView& view_;
  const TalkRoomState& room_;
  TalkOlderPaging& paging_;
  TalkReadMark& readMark_;
  const TalkFonts& fonts_;
  TalkQuoteState& quotes_;
  TalkChangedDates& changedDates_;
  OlderPageAhead ahead_;
};
