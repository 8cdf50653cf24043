# Our own code builds warning-free; third-party headers come in as system includes.
set(QV_WARNINGS -Wall -Wextra -Werror)

if(QV_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug info made every statically
  # linked test program several times larger and slower to link.
  add_compile_options(-g1)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Several hundred test programs link the static layers; the LLVM linker does each in a
# fraction of the time the default one takes.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" QV_HAVE_LLD)
if(QV_HAVE_LLD)
  # Start-up code and cold code stay grouped as the default linker keeps them: scattered
  # through the program, the static initialisers alone paged in most of its text.
  add_link_options(-fuse-ld=lld -Wl,-z,keep-text-section-prefix)
endif()
