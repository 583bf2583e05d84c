# expat for the Windows build: Debian's source package of the upstream version that the Linux
# build uses (libexpat1-dev), fetched into the build tree at configure time and built static.
# Gives EXPAT::EXPAT, the name find_package(EXPAT) gives on Linux.
#
# The revision is pinned: the security suite's newer revisions are not always served as sources,
# and a vanished revision must fail the configure loudly rather than pick something else.
set(VORN_EXPAT_SOURCE_VERSION "2.5.0-1+deb12u2" CACHE STRING "Debian source package version of expat")
set(VORN_EXPAT_ORIG_SHA256 "ab00ee05c7067fd10a35c5d2a4922ebba746ddd50ff83b79c828da17bbdf1757")

set(expat_root ${CMAKE_BINARY_DIR}/_deps/expat)
set(expat_tree ${expat_root}/tree)
set(expat_stamp ${expat_tree}/.vorn-ready-${VORN_EXPAT_SOURCE_VERSION})

function(vorn_expat_run what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${expat_root}/download
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "expat: ${what} failed (${result}):\n${output}")
    endif()
endfunction()

if(NOT EXISTS ${expat_stamp})
    message(STATUS "expat: fetching Debian source package ${VORN_EXPAT_SOURCE_VERSION}")
    file(REMOVE_RECURSE ${expat_root})
    file(MAKE_DIRECTORY ${expat_root}/download ${expat_root}/sources ${expat_root}/lists/partial
                        ${expat_root}/cache/archives/partial)

    # The machine's own package sources, turned into source indices: same mirror, no host named here.
    set(have_sources FALSE)
    if(EXISTS /etc/apt/sources.list.d/debian.sources)
        file(READ /etc/apt/sources.list.d/debian.sources text)
        string(REGEX REPLACE "(^|\n)Types:[ \t]*deb[ \t]*(\n|$)" "\\1Types: deb-src\\2" text "${text}")
        file(WRITE ${expat_root}/sources/debian.sources "${text}")
        set(have_sources TRUE)
    endif()
    if(EXISTS /etc/apt/sources.list)
        file(STRINGS /etc/apt/sources.list lines REGEX "^[ \t]*deb[ \t]")
        if(lines)
            list(TRANSFORM lines REPLACE "^[ \t]*deb[ \t]" "deb-src ")
            list(JOIN lines "\n" text)
            file(WRITE ${expat_root}/sources/debian.list "${text}\n")
            set(have_sources TRUE)
        endif()
    endif()
    if(NOT have_sources)
        message(FATAL_ERROR "expat: no apt sources found in /etc/apt")
    endif()

    find_program(VORN_APT_GET apt-get REQUIRED)
    find_program(VORN_DPKG_SOURCE dpkg-source REQUIRED)
    set(apt_options
        -o Dir::Etc::SourceList=/dev/null
        -o Dir::Etc::SourceParts=${expat_root}/sources
        -o Dir::State::Lists=${expat_root}/lists
        -o Dir::Cache=${expat_root}/cache
        -o APT::Sandbox::User=root
        -q)
    vorn_expat_run("apt-get update" ${VORN_APT_GET} ${apt_options} update)
    vorn_expat_run("apt-get source" ${VORN_APT_GET} ${apt_options} source --download-only
                   expat=${VORN_EXPAT_SOURCE_VERSION})

    string(REGEX REPLACE "-[^-]*$" "" upstream "${VORN_EXPAT_SOURCE_VERSION}")
    set(orig ${expat_root}/download/expat_${upstream}.orig.tar.gz)
    if(NOT EXISTS ${orig})
        message(FATAL_ERROR "expat: ${orig} was not downloaded")
    endif()
    file(SHA256 ${orig} actual)
    if(NOT actual STREQUAL VORN_EXPAT_ORIG_SHA256)
        message(FATAL_ERROR "expat: checksum mismatch for ${orig}: ${actual}")
    endif()
    # dpkg-source checks the .dsc checksums of all parts and applies Debian's patches.
    string(REGEX REPLACE "^[0-9]+:" "" dsc_version "${VORN_EXPAT_SOURCE_VERSION}")
    vorn_expat_run("dpkg-source -x" ${VORN_DPKG_SOURCE} -x expat_${dsc_version}.dsc ${expat_tree})

    # Debian's CVE-2024-8176 backport tests `XML_DTD == 1`; expat's CMake config header defines
    # XML_DTD without a value. Turning XML_DTD off instead would drop the billion-laughs guard.
    file(READ ${expat_tree}/expat/lib/xmlparse.c source)
    string(REGEX REPLACE "XML_DTD == 1" "defined(XML_DTD)" source "${source}")
    file(WRITE ${expat_tree}/expat/lib/xmlparse.c "${source}")

    file(REMOVE_RECURSE ${expat_root}/download ${expat_root}/lists ${expat_root}/cache)
    file(TOUCH ${expat_stamp})
endif()

set(CMAKE_POLICY_DEFAULT_CMP0063 NEW) # honour the visibility presets in expat 2.5
set(EXPAT_SHARED_LIBS OFF)
set(EXPAT_BUILD_TOOLS OFF)
set(EXPAT_BUILD_EXAMPLES OFF)
set(EXPAT_BUILD_TESTS OFF)
set(EXPAT_BUILD_DOCS OFF)
set(EXPAT_BUILD_PKGCONFIG OFF)
set(EXPAT_ENABLE_INSTALL OFF)
add_subdirectory(${expat_tree}/expat ${CMAKE_BINARY_DIR}/_deps/expat-build EXCLUDE_FROM_ALL SYSTEM)
# Third-party code: the project's warning flags are not its contract (mingw's printf checks flag it).
get_target_property(expat_options expat COMPILE_OPTIONS)
if(expat_options)
    list(REMOVE_ITEM expat_options -Wall -Wextra -Werror)
    set_target_properties(expat PROPERTIES COMPILE_OPTIONS "${expat_options}")
endif()
target_compile_options(expat PRIVATE -w)
add_library(EXPAT::EXPAT ALIAS expat)
