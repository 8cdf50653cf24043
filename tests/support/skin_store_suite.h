#pragma once
// A suite with one program folder holding the generated skin and one real local
// store: the store is the process's own and is opened once for the whole suite.
#include <gtest/gtest.h>

#include "storage/local_database_startup.h"
#include "ui/skinned_test.h"

namespace qvtest {

class SkinStoreSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folders_ = new SkinProgramFolder();
    CString error;
    ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
  }
  static void TearDownTestSuite() {
    delete folders_;
    folders_ = nullptr;
  }

  static inline SkinProgramFolder* folders_ = nullptr;
};

}  // namespace qvtest
