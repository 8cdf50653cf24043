#pragma once
// CConferenceSearchView: the reservation window's search page: the column header
// over the results of "ConferenceSearch\t<own id>\t<text>" (a TAB, form feed or line
// end in the text goes as a blank: it would shift or cut the command's fields). The
// rows come as one batch in the reply's order, numbered by their reply lines; a new
// search starts at once and an older answer is dropped. Hiding the page closes its
// attendee pop-ups. User-interface thread only.
#include "reservation/conference_search_list.h"
#include "reservation/reserve_request.h"
#include "ui/skin/skin_view.h"

class CConferenceSearchView : public CUSkinView {
 public:
  static constexpr UINT kListId = 1200;
  static constexpr int kFieldCount = 11;

  CConferenceSearchView();
  ~CConferenceSearchView() override;

  void SetSearchText(const CString& text) { list_.SetSearchText(text); }
  CString GetSearchText() const { return list_.SearchText(); }
  void StartSearch();
  void RequestSearch();
  CConferenceSearchList& List() { return list_; }
  bool IsRequestRunning() const { return running_; }
  // The command line as sent (tests and the demo read it).
  static CString SearchCommand(const CString& userId, const CString& text);

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  LRESULT OnRowsReady(WPARAM wParam, LPARAM lParam);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  CConferenceSearchList list_;
  CUFont* headerFont_ = nullptr;
  CReserveRequester requester_;
  bool running_ = false;
};
