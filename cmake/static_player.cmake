# The player linked statically and position independent (QUEL_STATIC, the
# default): it maps no shared libraries, which are most of a small program's
# resident memory and of its start-up time. Position independent, because a
# plain static program registers its exception tables at start and sorts
# them at the first exception (the end of the input throws one), which costs
# milliseconds; --eh-frame-hdr gives the unwinder its sorted table instead.
# The linker leaves out the library code the player never calls and lays
# out the code of every start and turn together (src/hot_code.ld, written
# by scripts/layout), so that the pages the player touches are few.
#
# The sanitizer and fuzzing builds link as usual; so does a machine without
# the static libraries (libc.a, libstdc++.a, libncursesw.a), with a notice.

set(QUEL_STATIC_CURSES "")
set(quel_static_reason "")
if(NOT QUEL_STATIC)
  set(quel_static_reason "QUEL_STATIC is off")
elseif(QUEL_SANITIZE OR QUEL_FUZZ)
  set(quel_static_reason "the sanitizers need the shared libraries")
else()
  find_library(QUEL_NCURSESW_ARCHIVE NAMES libncursesw.a)
  find_library(QUEL_TINFO_ARCHIVE NAMES libtinfo.a)
  if(NOT QUEL_NCURSESW_ARCHIVE)
    set(quel_static_reason "there is no libncursesw.a")
  else()
    set(QUEL_STATIC_CURSES ${QUEL_NCURSESW_ARCHIVE})
    if(QUEL_TINFO_ARCHIVE)  # a separate terminal database library, as on Debian
      list(APPEND QUEL_STATIC_CURSES ${QUEL_TINFO_ARCHIVE})
    endif()
    set(QUEL_STATIC_LINK_OPTIONS -static-pie -Wl,--eh-frame-hdr -Wl,--gc-sections -Wl,-z,noseparate-code)
    set(QUEL_HOT_CODE_SCRIPT ${PROJECT_SOURCE_DIR}/src/hot_code.ld)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${QUEL_STATIC_LINK_OPTIONS} -Wl,-T,${QUEL_HOT_CODE_SCRIPT})
    set(CMAKE_REQUIRED_LIBRARIES ${QUEL_STATIC_CURSES})
    check_cxx_source_compiles([[
      #include <curses.h>
      #include <string>
      int main(int argc, char**) { return argc > 5 ? initscr() != nullptr : std::string(3, 'a').size() == 3; }
    ]] QUEL_STATIC_LINK_WORKS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    if(NOT QUEL_STATIC_LINK_WORKS)
      set(quel_static_reason "a static link fails here (libc.a and libstdc++.a are needed)")
    else()
      # The addresses that the start fixes up, packed (DT_RELR): a table of a
      # few hundred bytes instead of about 90 KiB to page in and read, where
      # the linker and the C library both know the packed form (binutils
      # 2.38, glibc 2.36). The trial runs, since a C library that does not
      # know it would start with its pointers unset.
      include(CheckCXXSourceRuns)
      set(CMAKE_REQUIRED_LINK_OPTIONS ${QUEL_STATIC_LINK_OPTIONS} -Wl,-z,pack-relative-relocs)
      check_cxx_source_runs([[
        static const char* const words[] = {"north", "south"};
        int main() { return words[1][0] == 's' ? 0 : 1; }
      ]] QUEL_PACKED_RELOCATIONS_WORK)
      unset(CMAKE_REQUIRED_LINK_OPTIONS)
      if(QUEL_PACKED_RELOCATIONS_WORK)
        list(APPEND QUEL_STATIC_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
      endif()
    endif()
  endif()
endif()

if(quel_static_reason STREQUAL "")
  message(STATUS "The player is linked statically")
  set_target_properties(quel PROPERTIES QUEL_LINKED_STATICALLY ON)
  foreach(library quel_core quel_terminal quel_plain quel_system quel_screen)
    target_compile_options(${library} PRIVATE -ffunction-sections -fdata-sections)
  endforeach()
  target_compile_options(quel PRIVATE -ffunction-sections -fdata-sections)
  target_link_options(quel PRIVATE ${QUEL_STATIC_LINK_OPTIONS} -Wl,-T,${QUEL_HOT_CODE_SCRIPT})
  set_property(TARGET quel APPEND PROPERTY LINK_DEPENDS ${QUEL_HOT_CODE_SCRIPT})
else()
  message(STATUS "The player is linked with the shared libraries: ${quel_static_reason}")
endif()
