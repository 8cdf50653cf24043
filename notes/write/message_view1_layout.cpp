#include "notes/write/message_view1_layout.h"

#include <algorithm>

namespace {

enum : UINT {
  kMinimize = 1006, kMaximize = 1007, kRestore = 1008, kCloseTop = 1009, kSenderFold = 1010, kAttachFold = 1011,
  kReceiverFold = 1012, kEmoticon = 1013, kPicture = 1014, kSubject = 1015, kBody = 1016, kSenderList = 1017,
  kAttachList = 1018, kReceiverList = 1019, kAddFile = 1020, kRemoveFiles = 1021, kAddReceiver = 1022,
  kRemoveReceivers = 1023, kSend = 1024, kCancel = 1025, kReply = 1026, kForward = 1027, kDelete = 1028,
  kDownloadAll = 1029, kReadStatus = 1030, kFace = 1031, kSize = 1032, kBold = 1033, kReserve = 1037,
  kPrint = 1039, kClose = 1040, kReplyAll = 1041, kCapture = 1042, kDragCapture = 1043, kChat = 1044,
  kIndividual = 1045, kResend = 1046, kReadNotify = 1047, kImportant = 1048
};

CRect At(int x, int y, int w, int h) { return CRect(x, y, x + w, y + h); }

}  // namespace

std::map<UINT, CRect> ComputeNoteViewLayout(const NoteViewLayoutState& s, int W, int H) {
  std::map<UINT, CRect> out;
  const bool reading = (s.mode & 1) != 0;
  const bool composing = s.mode == 2;
  const int R = s.receiverOpen ? s.receiverHeight : 0;
  const int A = s.attachOpen ? s.attachHeight : 0;
  const int S = s.senderOpen ? 50 : 0;
  const int P = s.pictureHeight;
  const int T = s.subjectRow ? 0 : 38;

  out[kMinimize] = At(W - 61, 10, 17, 17);
  out[kMaximize] = At(W - 44, 10, 17, 17);
  out[kRestore] = At(W - 44, 10, 17, 17);
  out[kCloseTop] = At(W - 27, 10, 17, 17);
  if (reading) {
    out[kSenderFold] = At(10, H - S - A - R - 154, 18, 18);
    out[kSenderList] = At(0, H - S - A - R - 125, W, s.senderOpen ? 49 : 0);
  }
  if (s.attachingAllowed) out[kAttachFold] = At(10, H - A - R - 116, 18, 18);
  out[kAttachList] = At(0, H - A - R - 87, W, s.attachOpen ? s.attachHeight - 1 : 0);
  out[kLayoutAttachSplitter] = At(0, H - A - R - 106, W, 0);
  if (composing) {
    out[kAddFile] = At(W - 48, H - A - R - 116, 18, 18);
    out[kRemoveFiles] = At(W - 28, H - A - R - 116, 18, 18);
  } else {
    out[kDownloadAll] = At(W - 10 - s.downloadAllWidth, H - A - R - 116, s.downloadAllWidth, s.downloadAllHeight);
  }
  out[kReceiverFold] = At(10, H - R - 78, 18, 18);
  out[kReceiverList] = At(0, H - R - 49, W, s.receiverOpen ? s.receiverHeight - 1 : 0);
  out[kLayoutReceiverSplitter] = At(0, H - R - 68, W, 0);
  if (composing) {
    out[kAddReceiver] = At(W - 48, H - R - 78, 18, 18);
    out[kRemoveReceivers] = At(W - 28, H - R - 78, 18, 18);
    int right = W - 60;
    if (s.individualOption) {
      right -= s.individualWidth;
      out[kIndividual] = At(right, H - R - 78, s.individualWidth, 20);
      right -= 5;
    }
    if (s.receiptOption) {
      right -= s.receiptWidth;
      out[kReadNotify] = At(right, H - R - 78, s.receiptWidth, 20);
    }
    out[kEmoticon] = At(10, 91 - T, 18, 18);
    out[kPicture] = At(38, 91 - T, 18, 18);
    if (s.capture) out[kCapture] = At(66, 91 - T, 18, 18);
    if (s.dragCapture) out[kDragCapture] = s.capture ? At(94, 91 - T, 18, 18) : At(66, 91 - T, 20, 20);
    if (s.subjectRow) {
      out[kSubject] = s.importantBox ? At(10, 51, W - 115 - s.importantWidth, 20) : At(10, 51, W - 110, 20);
      out[kReserve] = At(W - 78, 52, 63, 18);
    }
    if (s.importantBox) out[kImportant] = At(W - 91 - s.importantWidth, 53, s.importantWidth, 18);
    out[kBody] = At(10, 126 - T, W - 20, H - P - A - R - 131 - (126 - T));
    out[kSend] = At(W - 135, H - 40, 60, 30);
    out[kCancel] = At(W - 70, H - 40, 60, 30);
    out[kFace] = At(W - 268, 91 - T, 100, 22);
    out[kSize] = At(W - 163, 91 - T, 60, 22);
    for (int i = 0; i < 4; ++i) out[kBold + static_cast<UINT>(i)] = At(W - 98 + 22 * i, 91 - T, 22, 22);
  } else {
    out[kReadStatus] = At(W - 73, H - R - 78, 63, 18);
    out[kChat] = At(W - 73, H - S - A - R - 154, 63, 18);
    out[kPrint] = At(W - 52, 52, 42, 18);
    out[kBody] = At(10, 120 - T, W - 20, H - S - P - A - R - 174 - (120 - T));
    if (s.replyAll) {
      out[kReply] = At(W - 330, H - 40, 60, 30);
      out[kReplyAll] = At(W - 265, H - 40, 60, 30);
    } else {
      out[kReply] = At(W - 265, H - 40, 60, 30);
    }
    out[kForward] = At(W - 200, H - 40, 60, 30);
    out[kDelete] = At(W - 135, H - 40, 60, 30);
    out[kClose] = At(W - 70, H - 40, 60, 30);
    out[kResend] = At(W - 265, H - 40, 60, 30);
    out[kLayoutSubjectLabel] = s.importantNote ? At(29, 51, W - 79, 20) : At(10, 53, W - 60, 20);
    out[kLayoutTimeLabel] = At(10, 87, W - 60, 20);
  }
  return out;
}

void FitNoteLists(int clientHeight, bool senderOpen, int& receiverHeight, int& attachHeight) {
  if (clientHeight == 0) return;
  const int room = clientHeight - 245 - (senderOpen ? 50 : 0);
  receiverHeight = std::max(receiverHeight, 0);
  attachHeight = std::max(attachHeight, 0);
  // The steps keep the two heights' proportion; a zero partner takes no share.
  const int stepR = attachHeight > 0 ? std::max(1, 10 * receiverHeight / attachHeight) : 1;
  const int stepA = receiverHeight > 0 ? std::max(1, 10 * attachHeight / receiverHeight) : 1;
  while (receiverHeight + attachHeight > room && (receiverHeight > 0 || attachHeight > 0)) {
    if (receiverHeight > 0) receiverHeight = std::max(0, receiverHeight - stepR);
    if (attachHeight > 0) attachHeight = std::max(0, attachHeight - stepA);
  }
}

int SplitterListHeight(int listHeight, int offset) { return std::max(40, listHeight - offset); }

void ScaleNotePicture(int width, int height, float& drawnWidth, float& drawnHeight) {
  if (height > 90) {
    drawnHeight = 90;
    drawnWidth = static_cast<float>(width) / static_cast<float>(height) * 90.0f;
    return;
  }
  drawnWidth = static_cast<float>(width);
  drawnHeight = static_cast<float>(height);
}
