#include "ui/skin/sort_list_ctrl.h"

#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "platform/window/cursor.h"
#include "platform/window/system_metrics.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kArrowSize = 14;
constexpr COLORREF kArrowBackground = RGB(255, 0, 255);
constexpr int kTitleTextMax = 255;

}  // namespace

// ---- the sortable report list ----

BEGIN_MESSAGE_MAP(CSortListCtrl, CListCtrl)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CSortListCtrl::CSortListCtrl() = default;
CSortListCtrl::~CSortListCtrl() = default;

int CSortListCtrl::OnCreate(LPCREATESTRUCT cs) { return CListCtrl::OnCreate(cs) == -1 ? -1 : 0; }

int CSortListCtrl::CompareItems(const CSortListCtrlArg& first, const CSortListCtrlArg& second, BOOL ascending) {
  // Code unit by code unit: "B" sorts before "a".
  const int order = QString::compare(first.text, second.text, Qt::CaseSensitive);
  const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
  return ascending ? sign : -sign;
}

int CSortListCtrl::CALLBACK_CompareItems(LPARAM first, LPARAM second, LPARAM ascending) {
  return CompareItems(*reinterpret_cast<const CSortListCtrlArg*>(first),
                      *reinterpret_cast<const CSortListCtrlArg*>(second), ascending != 0 ? TRUE : FALSE);
}

void CSortListCtrl::SortColumn(int column, BOOL ascending, BOOL showArrow) {
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    auto* arg = new CSortListCtrlArg;
    arg->itemData = GetItemData(i);
    arg->text = GetItemText(i, column);
    SetItemData(i, reinterpret_cast<DWORD_PTR>(arg));
  }
  SortItems(&CSortListCtrl::CALLBACK_CompareItems, static_cast<DWORD_PTR>(ascending));
  for (int i = 0; i < count; ++i) {
    auto* arg = reinterpret_cast<CSortListCtrlArg*>(GetItemData(i));
    SetItemData(i, arg->itemData);
    delete arg;
  }
  if (showArrow) SetSortArrow(column, ascending == 1 ? kSortArrowUpImage : kSortArrowDownImage);
  EnsureVisible(0, FALSE);
  SetCursor(previous);
}

void CSortListCtrl::SetSortArrow(int column, const CString& arrowImage) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) return;
  if (column != sortColumn_) {
    HDITEM old;
    old.mask = HDI_FORMAT;
    if (sortColumn_ >= 0 && header->GetItem(sortColumn_, &old)) {
      old.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
      header->SetItem(sortColumn_, &old);
    }
    header->SetImageList(nullptr);
    headerImages_.reset();
    sortColumn_ = column;
  }
  HDITEM item;
  item.mask = HDI_FORMAT;
  if (column < 0 || !header->GetItem(column, &item)) return;
  std::unique_ptr<Gdiplus::Image> picture = qv::LoadSkinImageFile(GetSkinImagePath(arrowImage));
  auto images = std::make_unique<CImageList>();
  images->Create(kArrowSize, kArrowSize, ILC_MASK | ILC_COLOR32, 1, 1);
  if (picture && picture->Pixels() != nullptr) images->Add(*picture->Pixels(), kArrowBackground);
  header->SetImageList(images.get());
  headerImages_ = std::move(images);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  if (edge + edge / 2 < header->GetBitmapMargin()) header->SetBitmapMargin(edge + edge / 2);
  item.mask = HDI_IMAGE | HDI_FORMAT;
  item.iImage = 0;
  item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
  header->SetItem(column, &item);
}

CImageList* CSortListCtrl::SetHeaderImageList(CImageList* images, int) {
  CHeaderCtrl* header = GetHeaderCtrl();
  return header != nullptr ? header->SetImageList(images) : nullptr;
}

// ---- the header that draws its titles ----

BEGIN_MESSAGE_MAP(CHeaderCtrlEx, CHeaderCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CHeaderCtrlEx::OnCustomDraw)
END_MESSAGE_MAP()

void CHeaderCtrlEx::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
  *result = CDRF_DODEFAULT;
  switch (draw->dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      break;
    case CDDS_ITEMPREPAINT: {
      const int index = static_cast<int>(draw->dwItemSpec);
      HDITEM item;
      item.mask = HDI_TEXT;
      item.cchTextMax = kTitleTextMax + 1;
      if (GetItem(index, &item) && !item.pszText.isEmpty()) {
        titles_[index] = item.pszText;
        HDITEM cleared;
        cleared.mask = HDI_TEXT;
        SetItem(index, &cleared);  // the system draws the item without its title
      }
      *result = CDRF_NOTIFYPOSTPAINT;
      break;
    }
    case CDDS_ITEMPOSTPAINT:
      DrawTitle(draw);
      break;
    default:
      break;
  }
}

void CHeaderCtrlEx::DrawTitle(NMCUSTOMDRAW* draw) {
  const auto title = titles_.find(static_cast<int>(draw->dwItemSpec));
  if (title == titles_.end() || draw->hdc == nullptr) return;
  CDC* dc = draw->hdc;
  CFont font;
  font.CreateFont(kTitleHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                  qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  CFont* previous = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kTitleColour);
  CRect rect(draw->rc);
  dc->DrawText(title->second, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(previous);
  font.DeleteObject();
}
