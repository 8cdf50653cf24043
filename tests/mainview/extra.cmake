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
