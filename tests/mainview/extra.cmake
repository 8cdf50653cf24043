# The main view looks up its login-module entries in the test double of the module.
if(TARGET t_mainview_main_view_pages_uitest AND TARGET fake_login_module)
  add_dependencies(t_mainview_main_view_pages_uitest fake_login_module)
  target_compile_definitions(t_mainview_main_view_pages_uitest PRIVATE
    QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()
# The quick-menu tests: the network one talks to the development server, the
# programs one starts the outside-program stand-in under the programs' names.
if(TARGET t_mainview_quick_menu_server_nettest AND TARGET quorvex-devserver)
  add_dependencies(t_mainview_quick_menu_server_nettest quorvex-devserver)
endif()
if(TARGET t_mainview_quick_menu_programs_uitest AND TARGET qv_outside_program_fake)
  add_dependencies(t_mainview_quick_menu_programs_uitest qv_outside_program_fake)
  target_compile_definitions(t_mainview_quick_menu_programs_uitest PRIVATE
    QV_OUTSIDE_FAKE_PATH="$<TARGET_FILE:qv_outside_program_fake>")
endif()
# The telephony button hands its click to the login module's agent entry when there is one.
if(TARGET t_mainview_quick_menu_programs_uitest AND TARGET fake_login_module)
  add_dependencies(t_mainview_quick_menu_programs_uitest fake_login_module)
  target_compile_definitions(t_mainview_quick_menu_programs_uitest PRIVATE
    QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()
# The set-up after sign-in calls the outside login module's test double.
if(TARGET t_mainview_after_login_nettest)
  add_dependencies(t_mainview_after_login_nettest fake_login_module quorvex-devserver)
  target_compile_definitions(t_mainview_after_login_nettest PRIVATE QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()
# The main view's web page loads pages from the development server through the web layer.
if(TARGET t_mainview_main_view_web_pages_uitest AND TARGET quorvex-devserver)
  add_dependencies(t_mainview_main_view_web_pages_uitest quorvex-devserver qv_web)
endif()
# The more page's banner loads its page from the development server.
if(TARGET t_mainview_more_page_banner_uitest AND TARGET quorvex-devserver)
  add_dependencies(t_mainview_more_page_banner_uitest quorvex-devserver)
endif()
# The login module's page calls the module's test double.
if(TARGET t_mainview_login_module_page_uitest AND TARGET fake_login_module)
  add_dependencies(t_mainview_login_module_page_uitest fake_login_module)
  target_compile_definitions(t_mainview_login_module_page_uitest PRIVATE
    QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()
# The main menu's presence entries talk to the development server.
if(TARGET t_mainview_main_menu_nettest AND TARGET quorvex-devserver)
  add_dependencies(t_mainview_main_menu_nettest quorvex-devserver)
endif()
