# Precompiled headers (QV_PCH, off unless asked): the standard library, Qt and test
# headers that nearly every file includes are parsed once per target instead of once
# per file. Each layer precompiles its own; the test programs, one file each, share
# the one qv_testsupport precompiles, built with the same flags as theirs.
option(QV_PCH "Precompile the system headers the targets share" OFF)

set(QV_PCH_HEADERS
  <algorithm> <atomic> <cstdint> <functional> <map> <memory> <mutex> <optional> <string> <thread>
  <vector>
  <QApplication> <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QImage> <QPainter>
  <QRegularExpression> <QString> <QStringList> <QThread> <QTimer> <QWidget>)
set(QV_TEST_PCH_HEADERS ${QV_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

if(QV_PCH AND QV_CCACHE)
  # The compiler cache takes compilations that use a precompiled header only when told
  # to overlook the header's time stamps and the macros it may define.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${QV_CCACHE_ENV}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${QV_CCACHE})
endif()

# The target's own precompiled header of the shared headers.
function(qv_use_pch target)
  if(QV_PCH)
    target_precompile_headers(${target} PRIVATE ${QV_PCH_HEADERS})
  endif()
endfunction()

# The test support library's header, with the test frameworks' headers too.
function(qv_use_test_pch_source target)
  if(QV_PCH)
    target_precompile_headers(${target} PRIVATE ${QV_TEST_PCH_HEADERS})
  endif()
endfunction()

# A test program reuses the test support library's header.
function(qv_use_test_pch target)
  if(QV_PCH)
    target_precompile_headers(${target} REUSE_FROM qv_testsupport)
  endif()
endfunction()
