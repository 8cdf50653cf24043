# The set-up after sign-in calls the outside login module's test double.
if(TARGET t_mainview_after_login_nettest)
  add_dependencies(t_mainview_after_login_nettest fake_login_module quorvex-devserver)
  target_compile_definitions(t_mainview_after_login_nettest PRIVATE QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()
