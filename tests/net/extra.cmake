# The net tests start the development server as a real process: build it first.
file(GLOB net_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/net/*test.cpp)
foreach(src IN LISTS net_test_sources)
  get_filename_component(base ${src} NAME_WE)
  if(TARGET t_net_${base} AND TARGET quorvex-devserver)
    add_dependencies(t_net_${base} quorvex-devserver)
  endif()
endforeach()

# The scripted TLS peer serves with the development server's own TLS context.
if(TARGET t_net_raw_peer_nettest AND TARGET qv_devserver)
  target_link_libraries(t_net_raw_peer_nettest PRIVATE qv_devserver)
endif()
