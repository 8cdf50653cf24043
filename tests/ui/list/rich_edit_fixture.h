/*
 * Brings up a live edit control of the type given as template parameter before each test and takes
 * it down afterwards. SetUp works from the bottom up: font, database, settings access, emoticon
 * files and their index, parent window, edit. TearDown closes the windows first, while the store
 * they may read is still there. Keys are sent as Qt events straight to the inner QTextEdit, while
 * PointAt gives a position in the packed form of a window message.
 */
#pragma once
// A rich edit in a parent window, over a private program folder (an emoticon folder
// with "smile", the fixed-metrics font) and a real settings table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTextEdit>

#include "common/emoticon_table.h"
#include "common/paste_refused.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd_bridge.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/fixed_font.h"
#include "ui/list/rich_edit_ctrl.h"
#include "../../platform/window/window_test_util.h"

namespace richtest {

inline void WriteImage(const QString& path, int w, int h, QColor colour = Qt::red) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  // Saving an image does not create folders, so the folder has to exist first.
  QDir().mkpath(QFileInfo(path).path());
  ASSERT_TRUE(image.save(path));
}

template <typename Edit>
class RichEditFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    const QString emoticons = sandbox_.ProgramDir() + "emoticon/";
    WriteImage(emoticons + "smile.png", 40, 20, Qt::yellow);
    sandbox_.Installed("emoticon/emoticon.ini", "GROUP", "LIST", "basic");
    // The list names "wink" too, but no picture is written for it, which gives tests a known name
    // that cannot become an object.
    sandbox_.Installed("emoticon/emoticon.ini", "basic", "LIST", "smile/wink");
    // Must follow the writing of the picture and the ini entries, which the index is built from.
    LoadEmoticonIndex();
    // The flag outlives a test, and a paste test may leave it true.
    qv::PasteRefused() = false;
    ASSERT_TRUE(parent_.CreatePopup(QStringLiteral("QvRichOwner"), 400, 300));
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent_, 9, FALSE, TRUE,
                             QStringLiteral("TALK_FONT"), TRUE));
    parent_.ShowWindow(SW_SHOW);
  }

  void TearDown() override {
    edit_.DestroyWindow();
    parent_.DestroyWindow();
    store_.reset();
    SetConfigTableAccess({});
  }

  void Key(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier,
           quint32 nativeKey = 0) {
    QKeyEvent press(QEvent::KeyPress, key, mods, 0, nativeKey, 0, text);
    QApplication::sendEvent(edit_.TextEdit(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, 0, nativeKey, 0, text);
    QApplication::sendEvent(edit_.TextEdit(), &release);
  }

  // Ctrl+V with the left or the right Ctrl key held.
  void CtrlV(bool left) {
    // Qt::Key_Control is the same for both sides; only the native key value tells left from right.
    const quint32 sym = left ? 0xffe3 : 0xffe4;
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 0, sym, 0);
    QApplication::sendEvent(edit_.TextEdit(), &ctrl);
    Key(Qt::Key_V, QString(), Qt::ControlModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, 0, sym, 0);
    QApplication::sendEvent(edit_.TextEdit(), &up);
  }

  // A client point over the character at a position.
  LPARAM PointAt(LONG position) {
    QTextEdit* text = edit_.TextEdit();
    QTextCursor at(text->document());
    at.setPosition(position);
    const QRect r = text->cursorRect(at);
    // cursorRect counts from the viewport, so the viewport's own offset is added; two pixels right
    // and half a line down lands inside the character.
    const QPoint p = r.topLeft() + QPoint(2, r.height() / 2) + text->viewport()->pos();
    return MAKELPARAM(p.x(), p.y());
  }

  CString EmoticonPath() const { return sandbox_.ProgramDir() + "emoticon/smile.png"; }

  // Members are destroyed from the last to the first, so the sandbox outlives the database opened
  // in it, and the database outlives the emulator built on it.
  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  wndtest::RecordingWnd parent_;
  Edit edit_;
};

}  // namespace richtest
