# The development server's own tests exercise its pieces directly.
file(GLOB devserver_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/devserver/*test.cpp)
foreach(src IN LISTS devserver_test_sources)
  get_filename_component(base ${src} NAME_WE)
  if(TARGET t_tools_devserver_${base} AND TARGET qv_devserver)
    target_link_libraries(t_tools_devserver_${base} PRIVATE qv_devserver)
    add_dependencies(t_tools_devserver_${base} quorvex-devserver)
  endif()
endforeach()
