// The absent list's rows, painting and tooltips.
#include "chat/transcript/absent_list.h"

#include "common/broadcaster.h"
#include "common/user_folders.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "platform/draw/image.h"

namespace {

constexpr COLORREF kNameColour = 0xDDDDDD;
// A COLORREF holds blue, green and red from the high byte down, so this is red 0xBC, green 0xD6,
// blue 0xED: a light blue.
constexpr COLORREF kTextColour = 0xEDD6BC;
// The column numbers must match the order of the cells that AddAbsentUser hands to AddRowCells.
constexpr int kAbsentColumnId = 0;
constexpr int kAbsentColumnName = 1;
constexpr int kAbsentColumnText = 2;
constexpr int kScrollRowPitch = 28;
constexpr UINT kCellTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// AbsentStatusImageName picks from this table by position, so the order matters.
const char* const kStatusImages[] = {"msgbox_sender_status_offline.png", "msgbox_sender_status_online.png",
                                     "msgbox_sender_status_away.png", "msgbox_sender_status_other.png"};

CUFont* AbsentListFont(int weight) {
  return GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20, CString());
}

int TextWidth(CDC* dc, CUFont* font, const CString& text) {
  CFont* previous = dc->SelectObject(font);
  const int width = dc->GetTextExtent(text).cx;
  // The earlier font goes back in, so that measuring leaves the device context as it was.
  dc->SelectObject(previous);
  return width;
}

void DrawCellText(CDC* dc, CUFont* font, COLORREF colour, const CString& text, CRect box) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &box, kCellTextFlags);
  dc->SelectObject(previous);
}

}  // namespace

CString AbsentStatusImageName(bool recordFound, const CString& presence) {
  if (!recordFound || presence == QLatin1String("0")) return QLatin1String(kStatusImages[0]);
  if (presence == QLatin1String("1")) return QLatin1String(kStatusImages[1]);
  if (presence == QLatin1String("2")) return QLatin1String(kStatusImages[2]);
  if (presence == QLatin1String("3") || presence == QLatin1String("4") || presence == QLatin1String("5"))
    return QLatin1String(kStatusImages[3]);
  // StatusImage finds no picture under an empty name, and DrawRow then leaves the dot out.
  return CString();
}

BEGIN_MESSAGE_MAP(CAbsentList, CUListCtrl)
  ON_WM_DESTROY()
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CAbsentList::OnPointerMove)
  ON_MESSAGE(UM_LIST_MOUSE_MOVE, &CAbsentList::OnMouseMoveNotice)
  ON_MESSAGE(UM_LIST_MOUSE_LEFT, &CAbsentList::OnMouseLeft)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CAbsentList::OnPresence)
END_MESSAGE_MAP()

CAbsentList::CAbsentList() = default;
CAbsentList::~CAbsentList() = default;

BOOL CAbsentList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                             const CString& scrollBarImage, BOOL) {
  // Both fonts are fetched before the window is created, because DrawRow selects them and needs
  // them from the first paint.
  boldFont_ = AbsentListFont(700);
  normalFont_ = AbsentListFont(400);
  return Create(QStringLiteral(u"부재중"), rect, parent, id, backColour, scrollBarImage, TRUE, FALSE, FALSE, FALSE,
                16);
}

void CAbsentList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  // Emptied first, so a second call does not list each picture twice.
  images_.clear();
  for (const char* name : kStatusImages) images_.emplace_back(QLatin1String(name), qv::ReadImageFile(GetSkinImagePath(name)));
  EnableMouseMoveNotify(TRUE);
  RequestRedraw(FALSE);
}

void CAbsentList::OnDestroy() {
  CUListCtrl::OnDestroy();
  images_.clear();
  tooltips_.Clear();
}

const QImage& CAbsentList::StatusImage(const CString& name) const {
  // The result is a reference, so the "not found" picture has to outlive the call.
  static const QImage none;
  for (const auto& [key, image] : images_)
    if (key == name) return image;
  return none;
}

void CAbsentList::AddAbsentUser(const CString& id, const CString& name, const CString& text) {
  // A repeated id returns early and leaves the listed name and text unchanged.
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kAbsentColumnId) == id) return;
  AddRowCells(-1, CStringArray{id, name, text});
  rowRects_.emplace_back(-1, -1, -1, -1);
  RequestRedraw(FALSE);
}

void CAbsentList::BeginRedraw() {
  // Rectangles and tooltip records belong to one paint: both are reset here and DrawRow fills them
  // again, so a row that is not drawn keeps the -1 rectangle.
  rowRects_.assign(GetRowCount(), CRect(-1, -1, -1, -1));
  tooltips_.Clear();
}

int CAbsentList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL, BOOL,
                         BOOL) {
  if (row < 0 || row >= GetRowCount()) return kAbsentRowHeight;
  const CString id = GetItemText(row, kAbsentColumnId);
  const CString name = GetItemText(row, kAbsentColumnName);
  const CString text = GetItemText(row, kAbsentColumnText);
  // Looked up at every paint, so the dot shows the presence stored at that moment; a user without
  // a record gets the offline dot.
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  const QImage& image =
      StatusImage(AbsentStatusImageName(user != nullptr, user != nullptr ? user->status : CString()));
  if (!image.isNull())
    dc->DrawQImage(CRect(CPoint(left + kImageLeft, top + kImageTop), CSize(image.width(), image.height())), image,
                   image.rect());

  const CRect rowRect(left, top, left + width, bottom);
  // Makes room for rows added since BeginRedraw, so that the index below stays in range.
  if (static_cast<int>(rowRects_.size()) < GetRowCount()) rowRects_.resize(GetRowCount(), CRect(-1, -1, -1, -1));
  rowRects_[row] = rowRect;
  if (ULItem* cell = GetCell(row, kAbsentColumnId)) {
    cell->value1 = left;
    cell->value2 = bottom - top;
  }

  dc->SetBkMode(TRANSPARENT);
  // With left 0 and a dot 8 pixels wide, the name runs from 16 + 8 + 4 = 28 to 95. A missing
  // picture has width 0, and the name then starts at 20.
  const CRect nameBox(left + kImageLeft + image.width() + 4, top + 6, kNameRight, bottom);
  const CRect textBox(kNameRight, top + 6, left + width - 8, bottom);
  DrawCellText(dc, boldFont_, kNameColour, name, nameBox);
  DrawCellText(dc, normalFont_, kTextColour, text, textBox);
  // Cut where the text is wider than its own box.
  const BOOL cut = textBox.Width() < TextWidth(dc, normalFont_, text) ? TRUE : FALSE;
  tooltips_.Add({rowRect, id, text, cut});
  return kAbsentRowHeight;
}

void CAbsentList::EndRedraw() {
  if (GetHoverRow() == lastHover_) return;
  // Stored before the redraw is requested, so the next EndRedraw finds no change and stops;
  // otherwise every paint would ask for another.
  lastHover_ = GetHoverRow();
  RequestRedraw(FALSE);
}

int CAbsentList::GetScrollBarWidth() const {
  CRect client;
  GetClientRect(&client);
  // The decision uses a pitch of 28, not the drawn height of 24: in a client 270 high, 9 rows give
  // 252 and no bar, 10 rows give 280 and a bar.
  return GetRowCount() * kScrollRowPitch > client.Height() ? kScrollBarWidth : 0;
}

LRESULT CAbsentList::OnMouseMoveNotice(WPARAM x, LPARAM y) {
  TrackTooltip(CPoint(static_cast<int>(x), static_cast<int>(y)));
  return 0;
}

LRESULT CAbsentList::OnMouseLeft(WPARAM, LPARAM) {
  tooltips_.PointerLeft();
  return 0;
}

LRESULT CAbsentList::OnPresence(WPARAM, LPARAM) {
  // A redraw is enough, since DrawRow reads each user's status afresh.
  RequestRedraw(FALSE);
  return 0;
}
