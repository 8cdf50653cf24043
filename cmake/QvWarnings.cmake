# Our own code builds warning-free; third-party headers come in as system includes.
set(QV_WARNINGS -Wall -Wextra -Werror)

if(QV_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug info made every statically
  # linked test program several times larger and slower to link.
  add_compile_options(-g1)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
