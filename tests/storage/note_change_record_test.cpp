/*
 * Sends one filled note change record to recording windows in this process and checks what arrives
 * with WM_COPYDATA. The sender's handle comes back as wParam, while the list bits, the change kind
 * and the texts are read from the copied record. The remaining tests cover a data block of the
 * wrong size, targets that are no window, and a send made on another thread.
 */
#include "storage/note_change_record.h"

#include <gtest/gtest.h>

#include <thread>

#include "note_recording_window.h"

namespace {

using qvtest::NoteRecordingWindow;

NoteChangeRecord SampleRecord() {
  NoteChangeRecord record(NOTE_CHANGE_NEW);
  for (int f = 0; f < kNoteChangeFieldCount; ++f) record.Set(f, QStringLiteral("t%1 쪽지").arg(f));
  // Must follow the loop, which would otherwise fill this slot as well.
  record.Set(NCF_DELETED, "");
  return record;
}

TEST(NoteChangeRecordTest, ReceiverCopiesEverySlotAndTheListBits) {
  NoteRecordingWindow tab;
  NoteRecordingWindow box;
  SampleRecord().SendTo(box.GetSafeHwnd(), tab.GetSafeHwnd(), NOTE_LIST_BOTH);
  auto got = box.Of(WM_COPYDATA);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, tab.GetSafeHwnd());
  EXPECT_EQ(got[0].record.listBits, NOTE_LIST_BOTH);
  EXPECT_EQ(got[0].record.change, NOTE_CHANGE_NEW);
  EXPECT_EQ(got[0].record.texts[NCF_ID], "t0 쪽지");
  EXPECT_EQ(got[0].record.texts[NCF_RESERVED_DATE], "t15 쪽지");
  EXPECT_EQ(got[0].record.texts[NCF_DELETED], "");
}

TEST(NoteChangeRecordTest, ABlockOfAnotherSizeIsNotARecord) {
  NOTE_CHANGE_RECORD raw;
  // One byte short of a full record, so the size alone has to reject it.
  COPYDATASTRUCT data{4, sizeof(raw) - 1, &raw};
  NoteChangeCopy copy;
  // A marker value: a failed read must leave the caller's copy as it was.
  copy.change = 77;
  EXPECT_FALSE(ReadNoteChangeRecord(&data, copy));
  EXPECT_FALSE(ReadNoteChangeRecord(nullptr, copy));
  EXPECT_EQ(copy.change, 77);
}

TEST(NoteChangeRecordTest, NoTargetSendsNothing) {
  EXPECT_EQ(SampleRecord().SendTo(0, 0, NOTE_LIST_RECEIVED), 0);
  EXPECT_EQ(SampleRecord().SendTo(987654, 0, NOTE_LIST_RECEIVED), 0);
}

// The stores send from the receive and job threads: the send waits for the window's
// thread, which keeps running its loop, and the texts stay valid until it returns.
TEST(NoteChangeRecordTest, SendFromAWorkerThreadIsHandledOnTheWindowsThread) {
  NoteRecordingWindow tab;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    SampleRecord().SendTo(tab.GetSafeHwnd(), tab.GetSafeHwnd(), NOTE_LIST_SENT);
    done = true;
  });
  // The worker stays blocked in its send until this thread processes events, so joining before the
  // loop would hang.
  QDeadlineTimer deadline(10000);
  while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  auto got = tab.Of(WM_COPYDATA);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].onOwnThread);
  EXPECT_EQ(got[0].record.texts[NCF_BODY], "t4 쪽지");
}

}  // namespace
