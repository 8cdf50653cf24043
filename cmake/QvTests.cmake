find_package(GTest REQUIRED)
include(GoogleTest)

# Every tests/<folder>/<name>_test.cpp is one test program. The label comes from the
# file name's ending, so that adding a test touches no shared list:
#   *_test.cpp -> unit,  *_dbtest.cpp -> db,  *_nettest.cpp -> net,  *_uitest.cpp -> ui
# One value only: a discovered test's ENVIRONMENT receives a list as its first entry alone.
# The sanitizers' options and leak suppressions are compiled into the test main instead.
set(QV_TEST_ENV "QT_QPA_PLATFORM=offscreen")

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
    # A position-dependent test program carries no load-time relocations for the
    # statically linked layers, a third of a sanitized program's size.
    target_link_options(${target} PRIVATE -no-pie)
    # The web layer a test may load with its first web page is built beside the programs.
    if(TARGET qv_web)
      add_dependencies(${target} qv_web)
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${label} ENVIRONMENT "${QV_TEST_ENV}" TIMEOUT 300)
  endforeach()
endfunction()
