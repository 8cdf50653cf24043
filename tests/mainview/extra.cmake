# The main view looks up its login-module entries in the test double of the module.
if(TARGET t_mainview_main_view_pages_uitest AND TARGET fake_login_module)
  add_dependencies(t_mainview_main_view_pages_uitest fake_login_module)
  target_compile_definitions(t_mainview_main_view_pages_uitest PRIVATE
    QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()
# The main view's web page loads pages from the development server through the web layer.
if(TARGET t_mainview_main_view_web_pages_uitest AND TARGET quorvex-devserver)
  add_dependencies(t_mainview_main_view_web_pages_uitest quorvex-devserver qv_web)
endif()
