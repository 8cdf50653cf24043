# The login tests copy the outside login module's test double (tools/fakelogin) into
# their program folder and point at its configuration through QV_FAKE_LOGIN_MODULE.
file(GLOB login_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/login/*test.cpp)
foreach(src IN LISTS login_test_sources)
  get_filename_component(base ${src} NAME_WE)
  if(TARGET t_login_${base})
    add_dependencies(t_login_${base} fake_login_module)
    target_compile_definitions(t_login_${base} PRIVATE QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
  endif()
  if(TARGET t_login_${base} AND TARGET quorvex-devserver)
    add_dependencies(t_login_${base} quorvex-devserver)
  endif()
endforeach()
