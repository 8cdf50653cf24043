# The stand-in for the outside programs the client starts: the tests copy it under
# each program's name.
add_executable(qv_outside_program_fake ${PROJECT_SOURCE_DIR}/tests/common/outside_program_fake_main.cpp)
target_compile_options(qv_outside_program_fake PRIVATE ${QV_WARNINGS})
target_link_libraries(qv_outside_program_fake PRIVATE qv_platform)
set_target_properties(qv_outside_program_fake PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
foreach(user t_common_outside_programs_uitest t_common_process_end_test)
  if(TARGET ${user})
    add_dependencies(${user} qv_outside_program_fake)
    target_compile_definitions(${user} PRIVATE QV_OUTSIDE_FAKE_PATH="$<TARGET_FILE:qv_outside_program_fake>")
  endif()
endforeach()
# The web layer test loads a page from the development server: build it first.
if(TARGET t_common_web_layer_uitest AND TARGET quorvex-devserver)
  add_dependencies(t_common_web_layer_uitest quorvex-devserver)
endif()
