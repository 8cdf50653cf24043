find_package(GTest REQUIRED)
include(GoogleTest)

# Every tests/<folder>/<name>_test.cpp is one test program. The label comes from the
# file name's ending, so that adding a test touches no shared list:
#   *_test.cpp -> unit,  *_dbtest.cpp -> db,  *_nettest.cpp -> net,  *_uitest.cpp -> ui
set(QV_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "QV_TEST_DATA_DIR=${PROJECT_SOURCE_DIR}/tests/data"
    "QV_DEVSERVER=${QV_BIN_DIR}/quorvex-devserver"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(qv_add_tests_in dir)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    string(REPLACE "/" "_" prefix ${dir})
    set(target t_${prefix}_${base})
    if(base MATCHES "_dbtest$")
      set(label db)
    elseif(base MATCHES "_nettest$")
      set(label net)
    elseif(base MATCHES "_uitest$")
      set(label ui)
    else()
      set(label unit)
    endif()
    add_executable(${target} ${src})
    target_compile_options(${target} PRIVATE ${QV_WARNINGS})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARGN} qv_testsupport GTest::gtest GTest::gmock)
    set_target_properties(${target} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${label} ENVIRONMENT "${QV_TEST_ENV}" TIMEOUT 300)
  endforeach()
endfunction()
