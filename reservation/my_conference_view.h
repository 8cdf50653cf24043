#pragma once
// CMyConferenceView: the reservation window's page "내 회의": four range buttons
// (today, tomorrow, this week, this month), the hint on repeating bookings and the
// cards of the user's meetings in the pressed range, asked for as
// "MyConference\t<own id>\t<range>" (one day, or the first and last day after a
// TAB). The rows come as one batch; a new request starts at once and the answer of
// an older one is dropped. Hiding the page closes its attendee pop-ups.
// User-interface thread only.
#include <memory>

#include "reservation/date_range_button.h"
#include "reservation/my_conference_list.h"
#include "reservation/reserve_request.h"
#include "ui/skin/skin_view.h"

class CMyConferenceView : public CUSkinView {
 public:
  static constexpr UINT kFirstRangeId = 1000;  // 1000-1003: today ... this month
  static constexpr UINT kListId = 1200;
  static constexpr int kFieldCount = 13;

  CMyConferenceView();
  ~CMyConferenceView() override;

  // Today's range, asked for again (the window does on every showing of the page).
  void SelectToday() { OnRangeButton(kFirstRangeId); }
  void RequestMyReservations(const CString& range);
  // The last asked range once more (nothing before the first).
  void RequestPressedRange();
  CMyConferenceList& List() { return list_; }
  CDateButton& RangeButton(int index) { return buttons_[index]; }
  bool IsRequestRunning() const { return running_; }
  const CString& LastCommand() const { return lastCommand_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  void OnDestroy();
  void OnRangeButton(UINT id);
  LRESULT OnRowsReady(WPARAM wParam, LPARAM lParam);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  void LayOutButtons(int cx);

  CDateButton buttons_[4];
  CMyConferenceList list_;
  std::unique_ptr<Gdiplus::Image> hintIcon_;
  CUFont* hintFont_ = nullptr;
  CReserveRequester requester_;
  bool running_ = false;
  CString lastCommand_;
  CString lastRange_;
};
