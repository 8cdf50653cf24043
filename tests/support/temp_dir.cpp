/*
 * Decides at construction whether the folder outlives its object; an empty variable counts as
 * unset.
 */
#include "support/temp_dir.h"

namespace qvtest {

TempDir::TempDir() { dir_.setAutoRemove(qEnvironmentVariableIsEmpty("QV_KEEP_TEST_FILES")); }

}  // namespace qvtest
