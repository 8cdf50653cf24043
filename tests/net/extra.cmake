# The net tests start the development server as a real process: build it first.
file(GLOB net_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/net/*test.cpp)
foreach(src IN LISTS net_test_sources)
  get_filename_component(base ${src} NAME_WE)
  if(TARGET t_net_${base} AND TARGET quorvex-devserver)
    add_dependencies(t_net_${base} quorvex-devserver)
  endif()
endforeach()
# The download tests linked into one program in a Debug build (cmake/QvTests.cmake).
if(TARGET t_net_download_jobs_nettest AND TARGET quorvex-devserver)
  add_dependencies(t_net_download_jobs_nettest quorvex-devserver)
endif()

# The scripted TLS peer serves with the development server's own TLS context.
if(TARGET t_net_raw_peer_nettest AND TARGET qv_devserver)
  target_link_libraries(t_net_raw_peer_nettest PRIVATE qv_devserver)
endif()

# The stand-in for the telephony controller program of the call-event test.
add_executable(qv_telephony_agent_peer ${PROJECT_SOURCE_DIR}/tests/net/telephony_agent_peer_main.cpp)
target_compile_options(qv_telephony_agent_peer PRIVATE ${QV_WARNINGS})
target_link_libraries(qv_telephony_agent_peer PRIVATE qv_platform)
set_target_properties(qv_telephony_agent_peer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET t_net_directory_replies_nettest)
  add_dependencies(t_net_directory_replies_nettest qv_telephony_agent_peer)
  target_compile_definitions(t_net_directory_replies_nettest PRIVATE
    QV_TELEPHONY_AGENT_PATH="$<TARGET_FILE:qv_telephony_agent_peer>")
endif()
