# The video tests start the development server and the video program's stand-in as
# real processes.
foreach(test IN ITEMS t_conference_video_server_nettest t_conference_video_program_nettest)
  if(TARGET ${test})
    add_dependencies(${test} quorvex-devserver meetcast)
  endif()
endforeach()
# The conference tabs go out on a signed-in connection to the development server.
foreach(test IN ITEMS t_conference_conference_tab_uitest t_conference_later_conference_tabs_uitest)
  if(TARGET ${test})
    add_dependencies(${test} quorvex-devserver)
  endif()
endforeach()
