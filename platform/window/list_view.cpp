/*
 * Presents a Qt tree widget and its header as the Windows list view and header controls, with rows
 * as top-level items and subitems as columns. Small subclasses of the tree, header and delegate
 * route painting back into PaintCell and PaintSection, which ask the parent through NM_CUSTOMDRAW
 * before Qt draws. Selection is mirrored in selected_, one flag per row: Qt reports only that
 * something changed, and SendSelectionChanges compares the rows with the mirror to send one
 * LVN_ITEMCHANGED per changed row. Code that adds, removes or reorders rows has to keep the mirror
 * in step and clears notifying_ meanwhile.
 */
#include "platform/window/list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "platform/draw/dc.h"
#include "platform/draw/gdi_objects.h"
#include "platform/draw/image_list.h"
#include "platform/draw/qt_convert.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd_access.h"
#include "platform/window/wnd_bridge.h"

namespace {

// Both roles are stored on column 0 and stand for the whole row. They are private roles, so Qt's
// delegate does not draw them by itself; PaintCell turns the image index into an icon.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;

Qt::Alignment AlignmentOf(int format) {
  // The low two bits hold the justification; other flags in format do not matter here, and an
  // unmatched value falls back to left.
  switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The tree's header: each section is painted through the CHeaderCtrl over it, when
// there is one, so that its custom draw and item images take part.
class CustomDrawHeader : public QHeaderView {
 public:
  explicit CustomDrawHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  void SetPainterOwner(CHeaderCtrl* owner) { owner_ = owner; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Raised before Qt paints the sections, so the first section drawn in this pass, whichever
    // index it has, makes the owner send the pass's pre-paint.
    firstOfPass_ = true;
    QHeaderView::paintEvent(event);
  }
  void paintSection(QPainter* painter, const QRect& rect, int index) const override {
    if (owner_ == nullptr) {
      QHeaderView::paintSection(painter, rect, index);
      return;
    }
    const bool first = firstOfPass_;
    firstOfPass_ = false;
    owner_->PaintSection(painter, rect, index, first, [&] { QHeaderView::paintSection(painter, rect, index); });
  }

 private:
  CHeaderCtrl* owner_ = nullptr;
  // Mutable because paintSection is const in Qt's interface yet has to lower the flag after the
  // first section.
  mutable bool firstOfPass_ = true;
};

// The rows' tree: each paint pass tells its list first, so that the first cell sends
// the pass's pre-paint.
class CustomDrawTree : public QTreeWidget {
 public:
  explicit CustomDrawTree(QWidget* parent) : QTreeWidget(parent) {}
  void SetPainterOwner(CListCtrl* owner) { owner_ = owner; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (owner_ != nullptr) owner_->BeginRowsPaint();
    QTreeWidget::paintEvent(event);
  }

 private:
  CListCtrl* owner_ = nullptr;
};

// Each cell goes through the list's custom draw.
class CustomDrawDelegate : public QStyledItemDelegate {
 public:
  CustomDrawDelegate(QObject* parent, CListCtrl* owner) : QStyledItemDelegate(parent), owner_(owner) {}
  // Called when the list goes away before its delegate; from then on cells are drawn by Qt alone.
  void Forget() { owner_ = nullptr; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (owner_ == nullptr) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    owner_->PaintCell(painter, option, index,
                      [&](const QStyleOptionViewItem& changed) { QStyledItemDelegate::paint(painter, changed, index); });
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideRight;
  }

 private:
  CListCtrl* owner_ = nullptr;
};

}  // namespace

// ---- Header ----
QHeaderView* CHeaderCtrl::Header() const { return qobject_cast<QHeaderView*>(GetWidget()); }

int CHeaderCtrl::GetItemCount() const { return Header() != nullptr ? Header()->count() : 0; }

BOOL CHeaderCtrl::GetItemRect(int index, RECT* rect) const {
  QHeaderView* h = Header();
  if (h == nullptr || index < 0 || index >= h->count()) return FALSE;
  // The viewport position already takes horizontal scrolling into account, so left is negative for
  // a section scrolled partly out on the left.
  const int left = h->sectionViewportPosition(index);
  *rect = RECT{left, 0, left + h->sectionSize(index), h->height()};
  return TRUE;
}

CString CHeaderCtrl::GetItemText(int index) const {
  QHeaderView* h = Header();
  if (h == nullptr || h->model() == nullptr) return CString();
  return h->model()->headerData(index, Qt::Horizontal).toString();
}

BOOL CHeaderCtrl::SetItemText(int index, const CString& text) {
  QHeaderView* h = Header();
  if (h == nullptr || h->model() == nullptr || index < 0 || index >= h->count()) return FALSE;
  return h->model()->setHeaderData(index, Qt::Horizontal, text) ? TRUE : FALSE;
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
  if (item == nullptr || index < 0 || index >= GetItemCount()) return FALSE;
  if (item->mask & HDI_TEXT) {
    item->pszText = GetItemText(index);
    // cchTextMax counts the terminating null as on Windows, so 10 yields at most 9 characters. A
    // value of 0 or less means no limit.
    if (item->cchTextMax > 0) item->pszText = item->pszText.left(item->cchTextMax - 1);
  }
  // A section whose format was never set reports plain text, and the line below reports image 0
  // for an unset image.
  if (item->mask & HDI_FORMAT) item->fmt = formats_.count(index) ? formats_.at(index) : HDF_STRING;
  if (item->mask & HDI_IMAGE) item->iImage = imageIndexes_.count(index) ? imageIndexes_.at(index) : 0;
  if (item->mask & HDI_WIDTH) item->cxy = Header()->sectionSize(index);
  return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, const HDITEM* item) {
  if (item == nullptr || index < 0 || index >= GetItemCount()) return FALSE;
  // The text goes first because it is the one part that can fail: on failure the format, image and
  // width are still untouched.
  if ((item->mask & HDI_TEXT) && !SetItemText(index, item->pszText)) return FALSE;
  if (item->mask & HDI_FORMAT) formats_[index] = item->fmt;
  if (item->mask & HDI_IMAGE) imageIndexes_[index] = item->iImage;
  if (item->mask & HDI_WIDTH) Header()->resizeSection(index, item->cxy);
  if (Header() != nullptr) Header()->viewport()->update();
  return TRUE;
}

// The header keeps only the pointer and deletes neither the old nor the new list, so the caller
// must keep the images alive while they are set here.
CImageList* CHeaderCtrl::SetImageList(CImageList* images) {
  CImageList* previous = images_;
  images_ = images;
  if (Header() != nullptr) Header()->viewport()->update();
  return previous;
}

int CHeaderCtrl::SetBitmapMargin(int margin) {
  const int previous = bitmapMargin_;
  bitmapMargin_ = margin;
  return previous;
}

// Draws the section's image over what Qt has painted. Nothing is drawn unless the stored format
// has HDF_IMAGE, so setting an image index alone is not enough.
void CHeaderCtrl::DrawItemImage(QPainter* painter, const QRect& rect, int index) const {
  const int format = formats_.count(index) ? formats_.at(index) : 0;
  if ((format & HDF_IMAGE) == 0 || images_ == nullptr) return;
  const QImage image = images_->GetImage(imageIndexes_.count(index) ? imageIndexes_.at(index) : 0);
  if (image.isNull()) return;
  const int margin = Header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, Header());
  int x = rect.left() + bitmapMargin_;
  if (format & HDF_BITMAP_ON_RIGHT) {
    // The image follows the text: with the section at 0, a style margin of 4, text 30 wide and a
    // bitmap margin of 6, x is 4 + 30 + 6 = 40. Without HDF_BITMAP_ON_RIGHT it would be 6.
    const int textWidth = painter->fontMetrics().horizontalAdvance(GetItemText(index));
    x = rect.left() + margin + textWidth + bitmapMargin_;
  }
  // Keeps the image inside the right edge when the text is long. In a section 50 wide at 0,
  // right() is 49, so a 16 pixel image starts at 33 at the latest and the 40 above becomes 33.
  x = std::min(x, rect.right() - image.width());
  painter->drawImage(QPoint(x, rect.top() + (rect.height() - image.height()) / 2), image);
}

// Runs the custom draw stages for one section. The pass's pre-paint is sent once, with the first
// section, and its answer stays in paintAnswer_ to decide whether this and the following sections
// send an item pre-paint. The item's own answer then decides on the default drawing and the
// post-paint.
void CHeaderCtrl::PaintSection(QPainter* painter, const QRect& rect, int index, bool firstOfPass,
                               const std::function<void()>& defaultPaint) {
  // The handle is noted before the first notification because a handler may destroy the window;
  // later stages are sent only while it still exists.
  const HWND self = m_hWnd;
  NMCUSTOMDRAW nm;
  nm.painter = painter;
  // The DC is borrowed for this call and released on the last line, so an early return in between
  // would leave it attached. A handler must not keep nm.hdc.
  nm.hdc = qv::AttachPaintDc(painter, this);
  if (firstOfPass) {
    nm.dwDrawStage = CDDS_PREPAINT;
    GetClientRect(&nm.rc);
    paintAnswer_ = NotifyParent(&nm.hdr, NM_CUSTOMDRAW);
  }
  LRESULT itemAnswer = CDRF_DODEFAULT;
  if ((paintAnswer_ & CDRF_NOTIFYITEMDRAW) != 0 && IsWindow(self)) {
    nm.dwDrawStage = CDDS_ITEMPREPAINT;
    nm.dwItemSpec = static_cast<UINT_PTR>(index);
    // QRect's right() and bottom() are the last pixels inside, while a RECT ends one past them: a
    // section at 100 that is 80 wide has right() 179 and gives 180.
    nm.rc = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    itemAnswer = NotifyParent(&nm.hdr, NM_CUSTOMDRAW);
  }
  // CDRF_SKIPDEFAULT drops Qt's drawing and the item image together. Save and restore keep the
  // pen, font and clip that Qt sets from leaking into the image drawing and the post-paint.
  if ((itemAnswer & CDRF_SKIPDEFAULT) == 0) {
    painter->save();
    defaultPaint();
    painter->restore();
    DrawItemImage(painter, rect, index);
  }
  if ((itemAnswer & CDRF_NOTIFYPOSTPAINT) != 0 && IsWindow(self)) {
    nm.dwDrawStage = CDDS_ITEMPOSTPAINT;
    nm.dwItemSpec = static_cast<UINT_PTR>(index);
    nm.rc = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    NotifyParent(&nm.hdr, NM_CUSTOMDRAW);
  }
  qv::ReleasePaintDc(nm.hdc);
}

// ---- List ----
CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() {
  // The tree, its header and its delegate hold raw pointers to this list or its header control.
  // They are cleared before any window is destroyed, so a paint during teardown falls back to Qt's
  // own drawing.
  if (Tree() != nullptr) {
    if (auto* painted = dynamic_cast<CustomDrawHeader*>(Tree()->header())) painted->SetPainterOwner(nullptr);
    if (auto* rows = dynamic_cast<CustomDrawTree*>(Tree())) rows->SetPainterOwner(nullptr);
    if (auto* cells = dynamic_cast<CustomDrawDelegate*>(Tree()->itemDelegate())) cells->Forget();
  }
  if (header_) header_->DestroyWindow();
  DestroyWindow();  // while this is still a list: the tree signals as it goes
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("SysListView32"), QString(), style, rect, parent, id);
}

QWidget* CListCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  auto* tree = new CustomDrawTree(parentWidget);
  tree->SetPainterOwner(this);
  tree->setItemDelegate(new CustomDrawDelegate(tree, this));
  tree->setHeader(new CustomDrawHeader(tree));
  const DWORD style = static_cast<DWORD>(cs.style);
  // Without root decoration or expandable items the tree looks like a flat list. Uniform row
  // heights let Qt measure one row for all, so rows must not be given differing heights.
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  // A new QTreeWidget has one column; starting from none makes the first InsertColumn create
  // column 0 instead of adding a second one.
  tree->setColumnCount(0);
  tree->setHeaderHidden((style & LVS_NOCOLUMNHEADER) != 0);
  tree->header()->setSectionsMovable(false);
  tree->header()->setStretchLastSection(false);
  tree->setSelectionMode((style & LVS_SINGLESEL) != 0 ? QAbstractItemView::SingleSelection
                                                      : QAbstractItemView::ExtendedSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setContextMenuPolicy(Qt::NoContextMenu);
  return tree;
}

void CListCtrl::OnWidgetCreated() {
  QTreeWidget* tree = Tree();
  // In a Qt scroll area mouse events arrive at the viewport, not at the tree itself, so the bridge
  // has to watch that widget too.
  if (qv::WndBridge* bridge = qv::WindowAccess::Bridge(this)) bridge->Watch(tree->viewport());
  // The tree is the connection's context object, so the connection ends with the tree.
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this] { SendSelectionChanges(); });
  QObject::connect(tree->header(), &QHeaderView::sectionClicked, tree, [this](int column) {
    qv::DispatchScope scope;
    NMLISTVIEW nm;
    nm.iItem = -1;
    nm.iSubItem = column;
    NotifyParent(&nm.hdr, LVN_COLUMNCLICK);
  });
}

// Null while there is no widget, which is why the methods below check it and answer with a failure
// value or an empty result.
QTreeWidget* CListCtrl::Tree() const { return qobject_cast<QTreeWidget*>(GetWidget()); }

// The header control is made on first request; until then the header is painted by Qt alone, with
// no custom draw or images. The list owns the result.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  if (!header_ && Tree() != nullptr) SetHeaderCtrl(std::make_unique<CHeaderCtrl>());
  return header_.get();
}

// Puts a caller's header control, usually a derived one, over the tree's header and takes
// ownership of it. With no tree or a null argument the present control stays, and a control passed
// in vain is destroyed on return.
CHeaderCtrl* CListCtrl::SetHeaderCtrl(std::unique_ptr<CHeaderCtrl> header) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || !header) return header_.get();
  auto* painted = dynamic_cast<CustomDrawHeader*>(tree->header());
  // Unhooked before the old control is destroyed, so the header cannot paint through a dead
  // pointer.
  if (painted != nullptr) painted->SetPainterOwner(nullptr);
  if (header_) header_->DestroyWindow();
  header_ = std::move(header);
  header_->AttachToWidget(tree->header(), QStringLiteral("SysHeader32"), this, 0);
  if (painted != nullptr) painted->SetPainterOwner(header_.get());
  tree->header()->viewport()->update();
  return header_.get();
}

int CListCtrl::InsertColumn(int column, const CString& heading, int format, int width, int) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || column < 0) return -1;
  // A position past the end appends: with 3 columns, asking for 7 inserts at 3, and 3 is returned.
  column = std::min(column, tree->columnCount());
  const int count = tree->columnCount() + 1;
  // QTreeWidget can only grow at its end, so headings and row texts are rebuilt with a gap at the
  // new position. Inserting at 1 turns the row texts x, y into x, empty, y. Image and item data
  // belong to the row and stay on column 0.
  QStringList headings;
  for (int c = 0; c < tree->columnCount(); ++c) headings << tree->headerItem()->text(c);
  headings.insert(column, heading);
  // Existing rows keep their texts under the shifted columns.
  for (int r = 0; r < tree->topLevelItemCount(); ++r) {
    QTreeWidgetItem* row = tree->topLevelItem(r);
    QStringList texts;
    for (int c = 0; c < count - 1; ++c) texts << row->text(c);
    texts.insert(column, QString());
    for (int c = 0; c < count; ++c) row->setText(c, texts[c]);
  }
  tree->setColumnCount(count);
  tree->setHeaderLabels(headings);
  tree->headerItem()->setTextAlignment(column, AlignmentOf(format));
  // A negative width leaves the new column at Qt's default width.
  if (width >= 0) tree->setColumnWidth(column, width);
  return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || column < 0 || column >= tree->columnCount()) return FALSE;
  QStringList headings;
  for (int c = 0; c < tree->columnCount(); ++c) {
    if (c != column) headings << tree->headerItem()->text(c);
  }
  for (int r = 0; r < tree->topLevelItemCount(); ++r) {
    QTreeWidgetItem* row = tree->topLevelItem(r);
    // Moves the later texts one column left: deleting column 1 of 4 copies 2 to 1 and 3 to 2. The
    // last text stays stored in the row beyond the column count, and InsertColumn overwrites it if
    // that column comes back.
    for (int c = column; c + 1 < tree->columnCount(); ++c) row->setText(c, row->text(c + 1));
  }
  tree->setColumnCount(tree->columnCount() - 1);
  tree->setHeaderLabels(headings);
  return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const { return Tree() != nullptr ? Tree()->columnWidth(column) : 0; }
BOOL CListCtrl::SetColumnWidth(int column, int width) {
  if (Tree() == nullptr || column < 0 || column >= Tree()->columnCount()) return FALSE;
  Tree()->setColumnWidth(column, width);
  return TRUE;
}
int CListCtrl::GetColumnCount() const { return Tree() != nullptr ? Tree()->columnCount() : 0; }

// The position is clamped, so a negative one inserts at the top and a large one at the end.
// Callers must use the returned index, not the one they passed, for later calls on the row.
int CListCtrl::InsertItem(int item, const CString& text) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return -1;
  item = std::clamp(item, 0, tree->topLevelItemCount());
  auto* row = new QTreeWidgetItem();
  row->setText(0, text);
  row->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
  notifying_ = false;
  tree->insertTopLevelItem(item, row);
  // The mirror gets its flag at the same place. With row 1 of 3 selected, inserting at 0 turns
  // false, true, false into false, false, true, false; without this the next comparison would
  // report changes on the wrong rows.
  selected_.insert(selected_.begin() + item, false);
  notifying_ = true;
  return item;
}

int CListCtrl::InsertItem(int item, const CString& text, int image) {
  const int row = InsertItem(item, text);
  if (row >= 0) Tree()->topLevelItem(row)->setData(0, kImageRole, image);
  return row;
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, const CString& text, int image, UINT state,
                        UINT stateMask, LPARAM lParam) {
  QTreeWidget* tree = Tree();
  // Column 0 is accepted even when the list has no columns yet, unlike in SetItemText, which
  // requires an existing column.
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount() || subItem < 0 ||
      subItem >= std::max(tree->columnCount(), 1)) {
    return FALSE;
  }
  if ((mask & LVIF_TEXT) != 0) tree->topLevelItem(item)->setText(subItem, text);
  // Only column 0 has an image, so one given for another subitem is ignored. State and item data
  // below apply to the whole row whatever subItem is.
  if ((mask & LVIF_IMAGE) != 0 && subItem == 0) tree->topLevelItem(item)->setData(0, kImageRole, image);
  if ((mask & LVIF_STATE) != 0) SetItemState(item, state, stateMask);
  if ((mask & LVIF_PARAM) != 0) SetItemData(item, static_cast<DWORD_PTR>(lParam));
  return TRUE;
}

int CListCtrl::GetItemImage(int item) const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return -1;
  const QVariant image = tree->topLevelItem(item)->data(0, kImageRole);
  // A row inserted without an image answers -1, which keeps it apart from one using image 0.
  return image.isValid() ? image.toInt() : -1;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int which) {
  // Other kinds of image list are ignored and answer null. The small list is not owned here and
  // must stay alive while set.
  if (which != LVSIL_SMALL) return nullptr;
  CImageList* previous = smallImages_;
  smallImages_ = images;
  if (Tree() != nullptr) {
    const CSize size = images != nullptr ? images->GetImageSize() : CSize(0, 0);
    Tree()->setIconSize(QSize(size.cx, size.cy));
    Tree()->viewport()->update();
  }
  return previous;
}

// Paints one cell after asking the parent in up to three stages: once per pass, once per row, and
// once per cell if the row's answer asks for it. The answers for the pass and the row are kept in
// members because Qt calls this separately for each cell.
void CListCtrl::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                          const std::function<void(const QStyleOptionViewItem&)>& defaultPaint) {
  const HWND self = m_hWnd;
  const int row = index.row();
  const int column = index.column();
  QStyleOptionViewItem cell = option;
  if (column == 0 && smallImages_ != nullptr) {
    const QVariant image = index.data(kImageRole);
    const QImage picture = image.isValid() ? smallImages_->GetImage(image.toInt()) : QImage();
    if (!picture.isNull()) {
      // The icon goes into a copy of the option. Qt fills in an icon only from its own decoration
      // role, which these rows do not use, so this one survives the default paint.
      cell.features |= QStyleOptionViewItem::HasDecoration;
      cell.icon = QIcon(QPixmap::fromImage(picture));
      cell.decorationSize = picture.size();
    }
  }
  NMLVCUSTOMDRAW nm;
  nm.nmcd.painter = painter;
  nm.nmcd.hdc = qv::AttachPaintDc(painter, this);
  nm.nmcd.rc = qv::FromQRect(option.rect);
  if (firstCellOfPass_) {
    firstCellOfPass_ = false;
    // Forgets the row of the previous pass; otherwise a pass starting on that same row would skip
    // its item pre-paint and reuse the old answer.
    lastItemRow_ = -1;
    nm.nmcd.dwDrawStage = CDDS_PREPAINT;
    rowsPaintAnswer_ = NotifyParent(&nm.nmcd.hdr, NM_CUSTOMDRAW);
  }
  if ((rowsPaintAnswer_ & CDRF_NOTIFYITEMDRAW) != 0 && row != lastItemRow_ && IsWindow(self)) {
    lastItemRow_ = row;
    nm.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    nm.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
    nm.nmcd.lItemlParam = static_cast<LPARAM>(GetItemData(row));
    itemAnswer_ = NotifyParent(&nm.nmcd.hdr, NM_CUSTOMDRAW);
  } else if ((rowsPaintAnswer_ & CDRF_NOTIFYITEMDRAW) == 0) {
    // The parent did not ask for row stages, so an answer left from an earlier pass must not act
    // on this cell.
    itemAnswer_ = 0;
  }
  // The row's answer holds for the cell unless the subitem stage below replaces it, so a row can
  // ask for cell stages and each cell can then decide on its own about the default drawing.
  LRESULT answer = itemAnswer_;
  if ((itemAnswer_ & CDRF_NOTIFYSUBITEMDRAW) != 0 && IsWindow(self)) {
    nm.nmcd.dwDrawStage = CDDS_SUBITEMPREPAINT;
    nm.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
    nm.iSubItem = column;
    nm.clrText = CLR_DEFAULT;
    answer = NotifyParent(&nm.nmcd.hdr, NM_CUSTOMDRAW);
    // Font and text colour are taken over only when the cell's answer has CDRF_NEWFONT; a colour
    // set without that flag has no effect.
    if ((answer & CDRF_NEWFONT) != 0) {
      if (nm.nmcd.hdc != nullptr && nm.nmcd.hdc->GetCurrentFont() != nullptr)
        cell.font = nm.nmcd.hdc->GetCurrentFont()->ToQFont();
      if (nm.clrText != CLR_DEFAULT) {
        const QColor colour = qv::ToQColor(nm.clrText);
        cell.palette.setColor(QPalette::Text, colour);
        // Selected rows draw with HighlightedText, so it is set as well for the colour to hold
        // there.
        cell.palette.setColor(QPalette::HighlightedText, colour);
      }
    }
  }
  if ((answer & CDRF_SKIPDEFAULT) == 0) {
    painter->save();
    defaultPaint(cell);
    painter->restore();
  }
  qv::ReleasePaintDc(nm.nmcd.hdc);
}

BOOL CListCtrl::DeleteItem(int item) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return FALSE;
  // Removing a selected row makes Qt signal a selection change. With notifying_ off the mirror is
  // still updated but the parent gets no LVN_ITEMCHANGED.
  notifying_ = false;
  delete tree->takeTopLevelItem(item);
  selected_.erase(selected_.begin() + item);
  notifying_ = true;
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  if (Tree() == nullptr) return FALSE;
  notifying_ = false;
  Tree()->clear();
  selected_.clear();
  notifying_ = true;
  return TRUE;
}

int CListCtrl::GetItemCount() const { return Tree() != nullptr ? Tree()->topLevelItemCount() : 0; }

BOOL CListCtrl::SetItemText(int item, int subItem, const CString& text) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount() || subItem < 0 || subItem >= tree->columnCount()) {
    return FALSE;
  }
  tree->topLevelItem(item)->setText(subItem, text);
  return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return CString();
  return tree->topLevelItem(item)->text(subItem);
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return FALSE;
  tree->topLevelItem(item)->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return 0;
  return static_cast<DWORD_PTR>(tree->topLevelItem(item)->data(0, kDataRole).toULongLong());
}

// Mask names the bits to change and state gives their new values; item -1 means all rows, so state
// 0 with mask LVIS_SELECTED and item -1 clears the selection. Here notifying_ stays as it is, so
// the parent normally hears of the changes.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < -1 || item >= tree->topLevelItemCount()) return FALSE;
  const int first = item == -1 ? 0 : item;
  const int last = item == -1 ? tree->topLevelItemCount() - 1 : item;
  for (int i = first; i <= last; ++i) {
    QTreeWidgetItem* row = tree->topLevelItem(i);
    if ((mask & LVIS_SELECTED) != 0) row->setSelected((state & LVIS_SELECTED) != 0);
    if ((mask & LVIS_FOCUSED) != 0 && (state & LVIS_FOCUSED) != 0) {
      // NoUpdate moves the focus without touching the selection, which Qt would otherwise change
      // along with the current item.
      tree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
  }
  return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return 0;
  UINT state = 0;
  QTreeWidgetItem* row = tree->topLevelItem(item);
  if (row->isSelected()) state |= LVIS_SELECTED;
  if (tree->currentItem() == row) state |= LVIS_FOCUSED;
  return state & mask;
}

// The search begins after start, so -1 finds the first row and feeding each result back walks the
// list: with rows 1 and 3 selected it gives 1, 3, then -1. Of the flags only LVNI_SELECTED is
// looked at.
int CListCtrl::GetNextItem(int start, int flags) const {
  for (int i = start + 1; i < GetItemCount(); ++i) {
    if ((flags & LVNI_SELECTED) == 0 || (GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0) return i;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  return Tree() != nullptr ? static_cast<UINT>(Tree()->selectedItems().size()) : 0;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return FALSE;
  tree->scrollToItem(tree->topLevelItem(item));
  return TRUE;
}

int CListCtrl::HitTest(CPoint point, int* subItem) const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return -1;
  // The point is relative to the tree, header included, while itemAt expects viewport coordinates.
  // With the viewport 24 below the tree's top, y 30 becomes 6.
  const QPoint inViewport = tree->viewport()->mapFrom(tree, QPoint(point.x, point.y));
  QTreeWidgetItem* row = tree->itemAt(inViewport);
  if (subItem != nullptr) *subItem = row != nullptr ? tree->columnAt(inViewport.x()) : -1;
  return row != nullptr ? tree->indexOfTopLevelItem(row) : -1;
}

BOOL CListCtrl::GetItemRect(int item, RECT* rect) const {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || item < 0 || item >= tree->topLevelItemCount()) return FALSE;
  QRect r = tree->visualItemRect(tree->topLevelItem(item));
  // The way back from HitTest's mapping: a row at viewport y 0 is reported at 24 when the viewport
  // starts 24 down.
  r.translate(tree->viewport()->mapTo(tree, QPoint(0, 0)));
  *rect = qv::FromQRect(r);
  return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  const DWORD old = extendedStyle_;
  extendedStyle_ = exStyle;
  return old;
}

// Orders the rows by a callback that gets the two rows' item data, not their indexes. The sort is
// stable, so rows that compare equal keep their order.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  QTreeWidget* tree = Tree();
  if (tree == nullptr || compare == nullptr) return FALSE;
  notifying_ = false;
  // Taking a row out of the tree drops its selection; the rows keep their states, as
  // the system list's sort keeps them.
  QTreeWidgetItem* current = tree->currentItem();
  QList<QTreeWidgetItem*> rows;
  QSet<QTreeWidgetItem*> selected;
  for (QTreeWidgetItem* row : tree->selectedItems()) selected.insert(row);
  while (tree->topLevelItemCount() > 0) rows << tree->takeTopLevelItem(0);
  auto dataOf = [](QTreeWidgetItem* row) { return static_cast<LPARAM>(row->data(0, kDataRole).toULongLong()); };
  // The rows are out of the tree while compare runs, so a callback that asks the list for texts or
  // counts finds it empty; it has to work from the item data.
  std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return compare(dataOf(a), dataOf(b), static_cast<LPARAM>(data)) < 0;
  });
  tree->addTopLevelItems(rows);
  // Focus first, without selecting, then the saved selection row by row, and last the mirror from
  // the result, all before notifying_ goes back on.
  if (current != nullptr) tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  for (QTreeWidgetItem* row : rows) row->setSelected(selected.contains(row));
  selected_.assign(rows.size(), false);
  for (int i = 0; i < rows.size(); ++i) selected_[static_cast<size_t>(i)] = rows[i]->isSelected();
  notifying_ = true;
  return TRUE;
}

void CListCtrl::SendSelectionChanges() {
  QTreeWidget* tree = Tree();
  if (tree == nullptr) return;
  qv::DispatchScope scope;
  const HWND self = m_hWnd;
  selected_.resize(static_cast<size_t>(tree->topLevelItemCount()), false);
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    const bool now = tree->topLevelItem(i)->isSelected();
    if (now == selected_[static_cast<size_t>(i)]) continue;
    // Recorded before the parent is told, so a handler that changes the selection again compares
    // against the current state and does not get this change twice. With notifying_ off the loop
    // still records and sends nothing.
    selected_[static_cast<size_t>(i)] = now;
    if (!notifying_) continue;
    NMLISTVIEW nm;
    nm.iItem = i;
    nm.uChanged = LVIF_STATE;
    // Moving the selection from row 2 to row 5 sends two messages in row order: row 2 with the
    // selected bit in the old state, then row 5 with it in the new state.
    nm.uOldState = now ? 0 : LVIS_SELECTED;
    nm.uNewState = now ? LVIS_SELECTED : 0;
    nm.lParam = static_cast<LPARAM>(GetItemData(i));
    NotifyParent(&nm.hdr, LVN_ITEMCHANGED);
    // The parent may have destroyed the list in its handler, in which case the loop must not touch
    // the tree again.
    if (!IsWindow(self)) return;
  }
}

void CListCtrl::SendActivate(UINT code, CPoint point) {
  NMITEMACTIVATE nm;
  int subItem = -1;
  // A click beside the rows is still reported, with item -1, subitem 0 and no item data.
  nm.iItem = HitTest(point, &subItem);
  nm.iSubItem = std::max(subItem, 0);
  nm.ptAction = point;
  nm.lParam = nm.iItem >= 0 ? static_cast<LPARAM>(GetItemData(nm.iItem)) : 0;
  NotifyParent(&nm.hdr, code);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND self = m_hWnd;
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_KEYDOWN: {
      NMLVKEYDOWN nm;
      nm.wVKey = static_cast<WORD>(wParam);
      // The parent hears of the key before the tree acts on it. Its answer is not used, so the key
      // goes on to the default handling below.
      NotifyParent(&nm.hdr, LVN_KEYDOWN);
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK: {
      // The row's own handling (selection) runs first, then the parent hears of it.
      const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
      if (!IsWindow(self)) return r;
      SendActivate(message == WM_LBUTTONUP ? NM_CLICK : message == WM_RBUTTONUP ? NM_RCLICK : NM_DBLCLK, point);
      return r;
    }
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
