# Warnings are on in every build. They stop the build only where the developers build
# (QV_WERROR, which scripts/test and so CI turn on): a user with another compiler than
# ours sees a new warning and still gets a program.
option(QV_WERROR "Treat warnings as errors" OFF)
set(QV_WARNINGS -Wall -Wextra)
if(QV_WERROR)
  list(APPEND QV_WARNINGS -Werror)
endif()

# Compiler false positives, in one place for every configuration. GCC 12 (12.1 to 12.4)
# follows std::string's inlined copies in concatenations such as `"x" + s` and reports
# overlaps and out-of-bounds accesses that cannot happen (GCC bugs 105329, 105651,
# 106199; GCC 13 no longer reports them). Release builds inline more and hit them with
# or without precompiled headers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND QV_WARNINGS -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow -Wno-restrict)
endif()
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
