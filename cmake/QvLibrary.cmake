# qv_add_layer(NAME [SHARED] DIRS dir... LIBS lib...)
# A layer is one static library made of every source under its folders, so that a
# new file joins the build without touching a shared list. A SHARED layer is a shared
# library in the program folder that the client loads when it needs it; it links
# nothing of the client, and every symbol it uses must resolve in its own LIBS.
#
# In a sanitized build every layer is a linked shared library instead: the
# instrumented code is several times larger, and copied into each of the several
# hundred test programs it filled the disk. Linked once, every program stays small.
function(qv_add_layer name)
  cmake_parse_arguments(L "SHARED" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    # Program entry points (*_main.cpp) belong to their executable, not the layer.
    list(FILTER found EXCLUDE REGEX "_main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    # A layer whose folders hold no code yet still carries its dependencies.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_LIBS})
    return()
  endif()
  if(L_SHARED)
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${QV_BIN_DIR})
    # The sanitizers' runtime lives in the program, so only the plain build can check.
    if(NOT QV_SANITIZE)
      target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
  elseif(QV_SANITIZE)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
    # Each function in a section of its own, so the client's link can lay out the
    # functions its start runs together (app/first_use_symbols.txt).
    if(QV_HAVE_LLD)
      target_compile_options(${name} PRIVATE -ffunction-sections)
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  qv_use_pch(${name})
endfunction()

# qv_add_program(NAME SOURCES... LIBS ...)
function(qv_add_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_compile_options(${name} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()
