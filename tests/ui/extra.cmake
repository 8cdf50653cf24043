# The web tab page tests load pages from the development server through the web layer.
foreach(base web_tab_view_uitest dll_browser_uitest)
  if(TARGET t_ui_${base} AND TARGET quorvex-devserver)
    add_dependencies(t_ui_${base} quorvex-devserver qv_web)
  endif()
endforeach()
