# A helper program of the app tests: a client of its own process, built from SOURCE,
# whose path the test TEST finds in the definition DEFINE.
function(qv_add_test_client name source test define)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/app/${source})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${name} PRIVATE qv_features qv_testsupport)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(TARGET ${test})
    add_dependencies(${test} ${name})
    target_compile_definitions(${test} PRIVATE ${define}="$<TARGET_FILE:${name}>")
  endif()
endfunction()

# The client under test of the two-process request test (and the request benchmark).
qv_add_test_client(qv_request_client request_client_main.cpp t_app_request_process_uitest QV_REQUEST_CLIENT_PATH)
# The second user's client of the two-client tests.
qv_add_test_client(qv_peer_client peer_client_main.cpp t_app_two_clients_nettest QV_PEER_CLIENT_PATH)

# The start-up's unknown words reach the outside login module's test double.
if(TARGET t_app_startup_services_test)
  add_dependencies(t_app_startup_services_test fake_login_module)
  target_compile_definitions(t_app_startup_services_test PRIVATE QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()

# The sign-on agent's request reaches the outside login module's test double.
if(TARGET t_app_sign_on_agent_nettest)
  add_dependencies(t_app_sign_on_agent_nettest fake_login_module)
  target_compile_definitions(t_app_sign_on_agent_nettest PRIVATE QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
endif()

# The share picker's net tests run beside the same peer client program.
if(TARGET t_app_share_picker_nettest)
  add_dependencies(t_app_share_picker_nettest qv_peer_client)
  if(TARGET quorvex-devserver)
    add_dependencies(t_app_share_picker_nettest quorvex-devserver)
  endif()
  target_compile_definitions(t_app_share_picker_nettest PRIVATE QV_PEER_CLIENT_PATH="$<TARGET_FILE:qv_peer_client>")
endif()

# The note tab's menus in the peer client, chosen as its user would.
if(TARGET t_app_note_tab_peer_nettest)
  add_dependencies(t_app_note_tab_peer_nettest qv_peer_client)
  if(TARGET quorvex-devserver)
    add_dependencies(t_app_note_tab_peer_nettest quorvex-devserver)
  endif()
  target_compile_definitions(t_app_note_tab_peer_nettest PRIVATE QV_PEER_CLIENT_PATH="$<TARGET_FILE:qv_peer_client>")
endif()

# The peer client's chat commands, and the two users chatting through two of them.
target_sources(qv_peer_client PRIVATE ${PROJECT_SOURCE_DIR}/tests/app/peer_chat_commands.cpp)
if(TARGET t_app_two_users_chat_nettest)
  add_dependencies(t_app_two_users_chat_nettest qv_peer_client)
  if(TARGET quorvex-devserver)
    add_dependencies(t_app_two_users_chat_nettest quorvex-devserver)
  endif()
  target_compile_definitions(t_app_two_users_chat_nettest PRIVATE QV_PEER_CLIENT_PATH="$<TARGET_FILE:qv_peer_client>")
endif()

# Notes between two demo users run beside the same peer client program.
if(TARGET t_app_notes_between_users_nettest)
  add_dependencies(t_app_notes_between_users_nettest qv_peer_client)
  if(TARGET quorvex-devserver)
    add_dependencies(t_app_notes_between_users_nettest quorvex-devserver)
  endif()
  target_compile_definitions(t_app_notes_between_users_nettest PRIVATE QV_PEER_CLIENT_PATH="$<TARGET_FILE:qv_peer_client>")
endif()

# Another program asking for the address book, in the address-book request test.
qv_add_test_client(qv_address_book_requester address_book_requester_main.cpp t_app_address_book_request_uitest
                   QV_ADDRESS_BOOK_REQUESTER_PATH)

# The video program's invitation between two users: the peer client, the video
# program's stand-in and the development server's video server.
if(TARGET t_app_video_invitation_peer_nettest)
  add_dependencies(t_app_video_invitation_peer_nettest qv_peer_client meetcast)
  if(TARGET quorvex-devserver)
    add_dependencies(t_app_video_invitation_peer_nettest quorvex-devserver)
  endif()
  target_compile_definitions(t_app_video_invitation_peer_nettest PRIVATE QV_PEER_CLIENT_PATH="$<TARGET_FILE:qv_peer_client>")
endif()

# An open conference room between two users: this process's client and the peer
# client, entered from their conference tabs.
if(TARGET t_app_conference_rooms_peer_nettest)
  add_dependencies(t_app_conference_rooms_peer_nettest qv_peer_client)
  if(TARGET quorvex-devserver)
    add_dependencies(t_app_conference_rooms_peer_nettest quorvex-devserver)
  endif()
  target_compile_definitions(t_app_conference_rooms_peer_nettest PRIVATE QV_PEER_CLIENT_PATH="$<TARGET_FILE:qv_peer_client>")
endif()

# The restarts through the real start chain: Launcher, StartAgent and the client
# program beside the development server.
if(TARGET t_app_restart_chain_nettest)
  add_dependencies(t_app_restart_chain_nettest Launcher StartAgent QuorvexDesk quorvex-devserver)
endif()

# SITE11 signs in through the outside login module's test double, set up by scripts/run's
# own function; the run script's test checks that it does.
foreach(test t_app_site11_login_module_nettest t_app_run_script_uitest)
  if(TARGET ${test})
    add_dependencies(${test} fake_login_module quorvex-devserver)
    target_compile_definitions(${test} PRIVATE QV_FAKE_LOGIN_MODULE_PATH="$<TARGET_FILE:fake_login_module>")
  endif()
endforeach()
