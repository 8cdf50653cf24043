# The transcript's net tests start the development server as a real process.
file(GLOB chat_net_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/chat/*/*nettest.cpp)
foreach(src IN LISTS chat_net_test_sources)
  get_filename_component(base ${src} NAME_WE)
  if(TARGET t_chat_${base} AND TARGET quorvex-devserver)
    add_dependencies(t_chat_${base} quorvex-devserver)
  endif()
endforeach()
