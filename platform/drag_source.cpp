// COleDataSource over QDrag.
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/clipboard.h"
#include "platform/drag_drop.h"
#include "platform/window/wnd.h"

void COleDataSource::CacheFiles(const QStringList& paths) { files_ = paths; }

// Holds one block per format: caching a format again replaces its bytes in place and keeps its
// position in the list.
void COleDataSource::CacheGlobalData(UINT format, const QByteArray& bytes) {
  for (auto& block : blocks_) {
    if (block.first == format) {
      block.second = bytes;
      return;
    }
  }
  blocks_.emplace_back(format, bytes);
}

QByteArray COleDataSource::GetGlobalData(UINT format) const {
  for (const auto& block : blocks_) {
    if (block.first == format) return block.second;
  }
  return QByteArray();
}

QString RegisteredFormatMimeType(UINT format) {
  return QStringLiteral("application/x-qv-format;value=\"%1\"").arg(GetClipboardFormatName(format));
}

QMimeData* COleDataSource::CreateMimeData() const {
  auto* mime = new QMimeData();
  QList<QUrl> urls;
  for (const QString& path : files_) urls.push_back(QUrl::fromLocalFile(path));
  // A drag of blocks alone gets no URL list, so its payload does not look like dropped files.
  if (!urls.isEmpty()) mime->setUrls(urls);
  for (const auto& [format, bytes] : blocks_) mime->setData(RegisteredFormatMimeType(format), bytes);
  return mime;
}

DROPEFFECT COleDataSource::DoDragDrop(CWnd* source, DROPEFFECT allowed) {
  QWidget* widget = source != nullptr ? source->GetWidget() : nullptr;
  if (widget == nullptr) return DROPEFFECT_NONE;
  // The drag takes over the payload through setMimeData, and Qt disposes of the drag itself after
  // exec, so neither is deleted here.
  auto* drag = new QDrag(widget);
  drag->setMimeData(CreateMimeData());
  // The effects are single bits, so allowed 3 (copy and move) offers both CopyAction and
  // MoveAction.
  Qt::DropActions actions;
  if (allowed & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (allowed & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  if (allowed & DROPEFFECT_LINK) actions |= Qt::LinkAction;
  // Copy is proposed when the user holds no modifier key; a cancelled drag gives IgnoreAction,
  // which falls through to DROPEFFECT_NONE.
  const Qt::DropAction done = drag->exec(actions, Qt::CopyAction);
  if (done == Qt::MoveAction) return DROPEFFECT_MOVE;
  if (done == Qt::CopyAction) return DROPEFFECT_COPY;
  if (done == Qt::LinkAction) return DROPEFFECT_LINK;
  return DROPEFFECT_NONE;
}
