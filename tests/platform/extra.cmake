# The helper program of the two-process window test.
add_executable(qv_window_ipc_peer ${PROJECT_SOURCE_DIR}/tests/platform/window/ipc_peer_main.cpp)
target_compile_options(qv_window_ipc_peer PRIVATE ${QV_WARNINGS})
target_link_libraries(qv_window_ipc_peer PRIVATE qv_platform)
set_target_properties(qv_window_ipc_peer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET t_platform_copy_data_uitest)
  add_dependencies(t_platform_copy_data_uitest qv_window_ipc_peer)
  target_compile_definitions(t_platform_copy_data_uitest PRIVATE
    QV_IPC_PEER_PATH="$<TARGET_FILE:qv_window_ipc_peer>")
endif()

# The headers test includes every platform header in one file, so that two headers
# defining the same name fail the build. The list is globbed: a new header joins it.
if(TARGET t_platform_all_headers_test)
  file(GLOB_RECURSE qv_platform_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.h)
  list(SORT qv_platform_headers)
  set(qv_platform_header_lines "#pragma once\n")
  foreach(header IN LISTS qv_platform_headers)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    string(APPEND qv_platform_header_lines "#include \"${relative}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/every_platform_header.h
       CONTENT "${qv_platform_header_lines}")
  target_include_directories(t_platform_all_headers_test PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endif()
