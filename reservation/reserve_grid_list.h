#pragma once
// CReserveGridList: what the two booking grids share (a room's days, a day's rooms):
// the rows of status_rows.h handed over whole on the user-interface thread, the hour
// axis with its lines and the now line, the coloured blocks with their tooltips, the
// hatched block of a closed room, the right-click menu's context word and rule
// check, the record sent to the reservation window's main view (two parents up) as
// WM_COPYDATA, and cancelling a booking through the one-shot channel.
//
// The record crosses as RESERVE_CONF_TEXTS: 14 pointers to the sender's texts, valid
// only during the SendMessage inside this process; the receiver copies them.
#include <vector>

#include "reservation/status_rows.h"
#include "ui/list/list_ctrl.h"

inline constexpr UINT RESERVE_COPYDATA_EDIT = 1895;
inline constexpr UINT RESERVE_COPYDATA_NEW = 1896;
inline constexpr int kCommandEdit = 2000;
inline constexpr int kCommandCancel = 2001;

struct RESERVE_CONF_TEXTS {
  const char16_t* texts[14];
};
// The record's texts in their order (room id first, organizers seventh).
RESERVE_CONF_TEXTS ReserveTextsOf(const RESERVE_CONF_PARAM& param);
RESERVE_CONF_PARAM ReserveParamOf(const RESERVE_CONF_TEXTS& texts);

// The notice for the first line of a "ReserveCancel" reply.
CString ReserveCancelMessage(const CString& firstLine);

// What every reservation list does the same way:
// the rule menu of the name at a point of the list's scroll view; the chosen command.
UINT TrackReserveRuleMenu(CUListCtrl* list, const CString& menuName, CPoint point);
// The record to the main view as WM_COPYDATA with the code (texts valid during the call).
void SendReserveRecord(HWND from, HWND view, const RESERVE_CONF_PARAM& param, UINT code);
// Asks "정말 취소하시겠습니까?" over the list's parent; the answer comes back to the list
// as UM_PEER_ANSWER for AnswerReserveCancel.
void AskReserveCancel(CWnd* list, const CString& reservationId);
// Whether the first line of a "ReserveCancel" reply says the booking is cancelled.
bool IsReserveCancelled(const CString& firstLine);
// A confirmed cancel sends "ReserveCancel" and shows the server's answer over the
// list's parent; other answers ask nothing. Frees the answer's texts. True when the
// server cancelled the booking: the list then asks again for what it shows, so that
// the booking's block or card goes.
bool AnswerReserveCancel(CWnd* list, WPARAM wParam, LPARAM lParam);

class CReserveGridList : public CUListCtrl {
 public:
  struct BlockArea {
    CRect rect;
    CString text;
    int index = 0;  // the booking's k; 0 for a closure
  };
  static constexpr COLORREF kPalette[5] = {RGB(0x5E, 0x97, 0xCD), RGB(0x4A, 0x80, 0xC5), RGB(0x00, 0x75, 0xC5),
                                           RGB(0x24, 0x56, 0xBF), RGB(0x0F, 0x3A, 0xAB)};

  virtual BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                          BOOL visible) = 0;
  // Replaces every row (user-interface thread) and asks for one redraw.
  void SetRows(const std::vector<CStringArray>& rows);
  CStringArray RowCells(int row) const;
  void OnInitialUpdate() override;
  void BeginRedraw() override;
  int GetRClickMenuContext() override;
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;

  const std::vector<BlockArea>& Blocks() const { return blocks_; }
  int HitReservation() const { return hit_; }
  void SetHitReservation(int k) { hit_ = k; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnMouseMoveHit(WPARAM wParam, LPARAM lParam);
  LRESULT OnReserveCancel(WPARAM wParam, LPARAM lParam);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

  // Drawing steps. The axis spans gridLeft to gridRight in 13 hour columns of w.
  struct Axis {
    int gridLeft = 0;
    int gridRight = 0;
    int w = 0;
    int startOffset = 0;  // added to a start's x
    int endOffset = 0;    // added to an end's x
    int inset = 0;        // the blocks' distance from the row's top and bottom
  };
  static Axis AxisOf(int gridLeft, int right, int startOffset, int endOffset, int inset);
  void DrawAxisLines(CDC* dc, const Axis& axis, int left, int top, int y0, int bottom);
  void DrawBookings(CDC* dc, const CStringArray& row, const Axis& axis, int top, int bottom);
  void DrawClosure(CDC* dc, Gdiplus::Graphics* graphics, const CStringArray& row, const Axis& axis, int top,
                   int bottom);
  void DrawNowLine(Gdiplus::Graphics* graphics, const Axis& axis, int top, int bottom);
  // The booking k of the block under the point, -1 when none.
  int HitTestReservation(CPoint point) const;
  // Sends the record to the main view as WM_COPYDATA with the code.
  void SendRecord(const RESERVE_CONF_PARAM& param, UINT code);
  // Asks whether to cancel booking k of the row; nothing without a booking there.
  void AskCancel(int row, int k);
  // Shows the rule menu of the name at the point and returns the chosen command.
  UINT TrackRuleMenu(const CString& menuName, CPoint point);
  HWND MainView() const;

  CUFont* smallFont_ = nullptr;  // 돋움 14: the closure's text
  std::vector<BlockArea> blocks_;
  std::vector<BlockArea> icons_;
  int hit_ = -1;
};
