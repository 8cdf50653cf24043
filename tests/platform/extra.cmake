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
