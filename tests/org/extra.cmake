# The tree's call tests load the login module's test double.
if(TARGET t_org_tree_actions_uitest AND TARGET fake_login_module)
  add_dependencies(t_org_tree_actions_uitest fake_login_module)
  target_compile_definitions(t_org_tree_actions_uitest PRIVATE
    QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()
