# What the Windows x64 cross build adds: resource compiler, stripped release binaries, expat, and
# the wine wrapper through which CTest runs every Windows program of the build.
enable_language(RC)

# The static runtime brings its DWARF along; release binaries drop it.
add_link_options($<$<CONFIG:Release>:-s>)

include(expat)

# Header-only libraries of the build machine that are the same on Windows (stb). Only their own
# folders, never /usr/include itself, which would bring glibc's headers into the cross build.
set(VORN_PORTABLE_INCLUDE ${CMAKE_BINARY_DIR}/portable-include)
file(MAKE_DIRECTORY ${VORN_PORTABLE_INCLUDE})
if(EXISTS /usr/include/stb AND NOT EXISTS ${VORN_PORTABLE_INCLUDE}/stb)
    file(CREATE_LINK /usr/include/stb ${VORN_PORTABLE_INCLUDE}/stb SYMBOLIC)
endif()
include_directories(SYSTEM ${VORN_PORTABLE_INCLUDE})

# The wrapper owns a wine prefix in the build tree. It must be the emulator before any test target
# exists: targets copy it into their CROSSCOMPILING_EMULATOR property when they are created.
find_program(VORN_WINE wine REQUIRED)
find_program(VORN_WINESERVER wineserver REQUIRED)
find_program(VORN_WINEBOOT wineboot REQUIRED)
find_program(VORN_FLOCK flock REQUIRED)
# Debian's wine has no preloader to reserve its fixed addresses before the system loader maps
# anything, so with address randomisation a run now and then fails at start ("failed to map the
# shared user data"). Without randomisation those addresses are always free.
set(VORN_WINE_NORANDOM "")
find_program(VORN_SETARCH setarch)
if(VORN_SETARCH)
    execute_process(COMMAND ${VORN_SETARCH} x86_64 -R true RESULT_VARIABLE setarch_result
                    OUTPUT_QUIET ERROR_QUIET)
    if(setarch_result EQUAL 0)
        set(VORN_WINE_NORANDOM "${VORN_SETARCH} x86_64 -R")
    endif()
endif()
set(VORN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(VORN_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${VORN_WINE_RUN} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORN_WINE_RUN})
