# Helpers shared by the project's own targets.

# Every .cpp under DIR (recursively), so that adding a class needs no CMake edit. Sources in a
# web/ folder belong to the browser build: there each stands in for the desktop source of the
# same name in the folder above, and the desktop build leaves them out.
function(brimfold_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(web ${found})
  list(FILTER web INCLUDE REGEX "/web/[^/]+$")
  if(EMSCRIPTEN)
    foreach(file IN LISTS web)
      string(REGEX REPLACE "/web/([^/]+)$" "/\\1" desktop "${file}")
      list(REMOVE_ITEM found "${desktop}")
    endforeach()
    list(REMOVE_ITEM found ${BRIMFOLD_DESKTOP_ONLY_SOURCES})
  else()
    list(FILTER found EXCLUDE REGEX "/web/[^/]+$")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# GCC 12 reports false "maybe uninitialized" warnings in standard headers (std::variant moves)
# at -O2 and under the sanitizers.
set(BRIMFOLD_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-maybe-uninitialized)
set(BRIMFOLD_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
if(EMSCRIPTEN)
  # Another compiler with other warnings: the desktop build is the one that keeps them at zero.
  set(BRIMFOLD_WARNINGS -Wall -Wextra)
endif()

# Relative relocations packed (glibc 2.36 and later read them): a position-independent program
# then carries a few kilobytes of them instead of a tenth of its size.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" BRIMFOLD_HAS_PACKED_RELOCS)
endif()

# Release builds of TARGETS optimised for size rather than speed (not under the sanitizers,
# whose build sets its own level, nor for the browser).
function(brimfold_size_optimized)
  if(BRIMFOLD_SANITIZE OR EMSCRIPTEN)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os>)
  endforeach()
endfunction()

function(brimfold_project_target target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${BRIMFOLD_WARNINGS})
  # Each function and datum in its own section, so the linker leaves out what no program uses
  # (a fifth of the game's binary).
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  if(kind STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
    if(BRIMFOLD_HAS_PACKED_RELOCS)
      target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
  endif()
  if(BRIMFOLD_SANITIZE)
    target_compile_options(${target} PRIVATE ${BRIMFOLD_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
