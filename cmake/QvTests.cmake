find_package(GTest REQUIRED)
include(GoogleTest)

# Every tests/<folder>/<name>_test.cpp is one test program. The label comes from the
# file name's ending, so that adding a test touches no shared list:
#   *_test.cpp -> unit,  *_dbtest.cpp -> db,  *_nettest.cpp -> net,  *_uitest.cpp -> ui
# One value only: a discovered test's ENVIRONMENT receives a list as its first entry alone.
# The sanitizers' options and leak suppressions are compiled into the test main instead.
set(QV_TEST_ENV "QT_QPA_PLATFORM=offscreen")

# Records of one name in two headers share the out-of-line copies of their inline
# members (destructors, copies) at -O0, and only a program that links both subjects
# shows the mismatch. A Debug build therefore links each group's test files into one
# program in place of their own, so that their tests run once, together:
#   "<program name>:<file>,<file>" (paths under tests/)
set(QV_TESTS_LINKED_TOGETHER
  "net_download_jobs_nettest:net/downloads_nettest.cpp,net/file_server_download_nettest.cpp"
  "ui_font_records_uitest:ui/list/rich_edit_ctrl_uitest.cpp,ui/skin/gdi_mgr_uitest.cpp")

# Programs whose tests share something of the whole user (a process name the code looks
# for among the user's processes): ctest runs their tests one at a time.
set(QV_TEST_PROGRAMS_ONE_AT_A_TIME
  # The background service is started only while no process of its name runs.
  t_companions_startagent_app_uitest)

# Test files in the release build are compiled for quick compilation, not speed: at -O3
# their optimisation was two thirds of their compile time, and the code they test keeps
# its release optimisation in the layers they link. -Og keeps __OPTIMIZE__ defined, as
# the shared precompiled header built with the same option expects.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(QV_TEST_COMPILE_OPTIONS -Og)
else()
  set(QV_TEST_COMPILE_OPTIONS "")
endif()

function(qv_test_label name out)
  if(name MATCHES "_dbtest$")
    set(${out} db PARENT_SCOPE)
  elseif(name MATCHES "_nettest$")
    set(${out} net PARENT_SCOPE)
  elseif(name MATCHES "_uitest$")
    set(${out} ui PARENT_SCOPE)
  else()
    set(${out} unit PARENT_SCOPE)
  endif()
endfunction()

# Whether any of the files declares a QObject (Q_OBJECT or Q_GADGET) of its own. Read when
# CMake runs: a test file that gains its first Q_OBJECT needs the build configured again
# (its link otherwise misses the class's meta-object).
function(qv_sources_declare_qobjects sources out)
  set(found FALSE)
  foreach(src IN LISTS sources)
    file(STRINGS ${src} lines REGEX "Q_OBJECT|Q_GADGET")
    if(lines)
      set(found TRUE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One test program of the given sources, linked to the libraries after them.
function(qv_add_test_program target label sources)
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${QV_WARNINGS} ${QV_TEST_COMPILE_OPTIONS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARGN} qv_testsupport GTest::gtest GTest::gmock)
  # A position-dependent test program carries no load-time relocations for the
  # statically linked layers, a third of a sanitized program's size.
  target_link_options(${target} PRIVATE -no-pie)
  # The web layer a test may load with its first web page is built beside the programs.
  if(TARGET qv_web)
    add_dependencies(${target} qv_web)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The meta-object compiler only where a test file declares a QObject of its own: an
  # empty generated file per program cost each build a compilation with the precompiled
  # header for hundreds of programs.
  qv_sources_declare_qobjects("${sources}" has_qobjects)
  if(has_qobjects)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  qv_use_test_pch(${target})
  set(one_at_a_time "")
  if(target IN_LIST QV_TEST_PROGRAMS_ONE_AT_A_TIME)
    set(one_at_a_time RESOURCE_LOCK ${target})
  endif()
  gtest_discover_tests(${target}
    # Listing a program's tests runs it at build time; on a loaded machine its start alone
    # has taken over a minute, which failed the build rather than any test.
    DISCOVERY_TIMEOUT 300
    PROPERTIES LABELS ${label} ENVIRONMENT "${QV_TEST_ENV}" TIMEOUT 300 ${one_at_a_time})
endfunction()

function(qv_add_tests_in dir)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*test.cpp)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    foreach(group IN LISTS QV_TESTS_LINKED_TOGETHER)
      string(REPLACE ":" ";" parts "${group}")
      list(GET parts 0 name)
      list(GET parts 1 files)
      string(REPLACE "," ";" files "${files}")
      set(sources "")
      foreach(file IN LISTS files)
        if(file MATCHES "^${dir}/")
          list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/${file})
        endif()
      endforeach()
      if(sources)
        list(REMOVE_ITEM tests ${sources})
        qv_test_label(${name} label)
        qv_add_test_program(t_${name} ${label} "${sources}" ${ARGN})
      endif()
    endforeach()
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    string(REPLACE "/" "_" prefix ${dir})
    qv_test_label(${base} label)
    qv_add_test_program(t_${prefix}_${base} ${label} ${src} ${ARGN})
  endforeach()
endfunction()
