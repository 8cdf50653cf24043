#pragma once
// The program folder of window tests: the installed files plus the generated skin
// (each file linked into a Skins/ folder of the test's own, so a test may put
// overrides into Skins/Custom/ without touching the build). Every skin image the
// code under test asks for and the skin lacks is recorded; SkinnedUiTest fails the
// test for it unless the test said it expects misses.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "support/program_folders.h"
#include "ui/skin/skin_image.h"

namespace qvtest {

class SkinProgramFolder : public ProgramFolders {
 public:
  SkinProgramFolder() {
    LinkFolder(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins"), SkinDir());
    LinkFolder(QStringLiteral(QV_PROGRAM_BIN_DIR "/emoticon"), ProgramDir() + "emoticon/");
    LinkFolder(QStringLiteral(QV_PROGRAM_BIN_DIR "/MCU/Skins"), ProgramDir() + "MCU/Skins/");
    QDir().mkpath(SkinDir() + "Custom");
    qv::ResetSkinMissLog();
    qv::SetSkinMissObserver([this](const CString& name, const CString&) {
      std::lock_guard<std::mutex> hold(lock_);
      misses_.push_back(name);
    });
  }
  ~SkinProgramFolder() {
    qv::SetSkinMissObserver(nullptr);
    qv::ResetSkinMissLog();
  }

  QString SkinDir() const { return ProgramDir() + "Skins/"; }
  QString CustomSkinDir() const { return SkinDir() + "Custom/"; }
  std::vector<CString> Misses() const {
    std::lock_guard<std::mutex> hold(lock_);
    return misses_;
  }

 private:
  static void LinkFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files)) {
      QFile::link(entry.absoluteFilePath(), to + entry.fileName());
    }
  }

  mutable std::mutex lock_;
  std::vector<CString> misses_;
};

class SkinnedUiTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (expect_misses_) return;
    for (const CString& name : folders_.Misses()) ADD_FAILURE() << "the skin has no image " << name.toStdString();
  }
  // For tests that ask for a missing image on purpose.
  void ExpectSkinMisses() { expect_misses_ = true; }

  SkinProgramFolder folders_;

 private:
  bool expect_misses_ = false;
};

}  // namespace qvtest
