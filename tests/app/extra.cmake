# The client under test of the two-process request test (and the request benchmark).
add_executable(qv_request_client ${PROJECT_SOURCE_DIR}/tests/app/request_client_main.cpp)
target_compile_options(qv_request_client PRIVATE ${QV_WARNINGS})
target_link_libraries(qv_request_client PRIVATE qv_features qv_testsupport)
set_target_properties(qv_request_client PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET t_app_request_process_uitest)
  add_dependencies(t_app_request_process_uitest qv_request_client)
  target_compile_definitions(t_app_request_process_uitest PRIVATE
    QV_REQUEST_CLIENT_PATH="$<TARGET_FILE:qv_request_client>")
endif()
