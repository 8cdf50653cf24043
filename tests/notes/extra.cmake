# The note tab's records and web banner go to the development server (the banner
# through the web layer).
if(TARGET t_notes_note_tab_nettest AND TARGET quorvex-devserver)
  add_dependencies(t_notes_note_tab_nettest quorvex-devserver)
endif()
if(TARGET t_notes_note_banner_uitest AND TARGET quorvex-devserver)
  add_dependencies(t_notes_note_banner_uitest quorvex-devserver qv_web)
endif()
if(TARGET t_notes_note_tab2_web_uitest AND TARGET quorvex-devserver)
  add_dependencies(t_notes_note_tab2_web_uitest quorvex-devserver qv_web)
endif()
if(TARGET t_notes_note_tab2_nettest AND TARGET quorvex-devserver)
  add_dependencies(t_notes_note_tab2_nettest quorvex-devserver)
endif()
