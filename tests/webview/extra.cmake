# The web window tests load pages from the development server: build it first.
file(GLOB webview_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/webview/*test.cpp)
foreach(src IN LISTS webview_test_sources)
  get_filename_component(base ${src} NAME_WE)
  if(TARGET t_webview_${base} AND TARGET quorvex-devserver)
    add_dependencies(t_webview_${base} quorvex-devserver)
  endif()
endforeach()
