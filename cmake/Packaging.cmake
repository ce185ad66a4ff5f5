# The Debian package: `cpack -G DEB` in a build directory makes tallygrid_<version>_<arch>.deb.
if(NOT TARGET tallygrid)
    return()
endif()

set(TALLYGRID_MAINTAINER "The Tally Grid developers <tallygrid@users.noreply.github.com>")

# The package's copyright file is LICENSE restated in Debian's machine-readable format, so the
# licence is written down once.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" tallygrid_licence)
if(NOT tallygrid_licence MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.+)$")
    message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the licence terms")
endif()
set(TALLYGRID_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" tallygrid_terms)
# Continuation lines start with a space, and an empty line becomes " .".
string(REGEX REPLACE "\n\n" "\n.\n" tallygrid_terms "${tallygrid_terms}")
string(REGEX REPLACE "\n" "\n " TALLYGRID_LICENCE_TEXT " ${tallygrid_terms}")
configure_file("${PROJECT_SOURCE_DIR}/data/debian/copyright.in" debian/copyright @ONLY)

# A package whose version has no Debian revision counts as native, and Debian keeps a native
# package's changelog as changelog.gz; its date is in the RFC 5322 form dpkg reads.
execute_process(COMMAND date --utc --rfc-email --date "${TALLYGRID_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE TALLYGRID_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file("${PROJECT_SOURCE_DIR}/data/debian/changelog.in" debian/changelog @ONLY)
tallygrid_gzip(tallygrid_debian_changelog "${CMAKE_CURRENT_BINARY_DIR}/debian/changelog"
               "${CMAKE_CURRENT_BINARY_DIR}/debian/gz/changelog.gz")

# Debian keeps games in /usr/games, and the package's doc directory holds its copyright and
# changelog. These rules make the "debian" component, which a plain `cmake --install` leaves out;
# the package is the "debian" component plus the default one, without the "program" component
# that puts the game in bin/.
install(TARGETS tallygrid RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# Stripped as Debian's own package builds strip a program: symbols and debug sections go, and so
# do the compilers' version stamps in .comment and .note, which nothing reads at run time.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                              --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/tallygrid\"
                              COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/debian/copyright"
              "${CMAKE_CURRENT_BINARY_DIR}/debian/gz/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/tallygrid" COMPONENT debian EXCLUDE_FROM_ALL)
# Everything the package's install rules copy, so that packaging need not build tests and
# benchmarks: `cmake --build <dir> --target tallygrid_package_files`, then cpack.
add_custom_target(tallygrid_package_files
                  DEPENDS tallygrid tallygrid_manpage tallygrid_debian_changelog)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallygrid)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tally Grid developers")
set(CPACK_PACKAGE_CONTACT "${TALLYGRID_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# CPack keeps these line breaks; Debian wants the long description in lines of at most 80.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Tally Grid is a small logic puzzle for one player. Each puzzle is a square"
       "grid of 4 x 4, 5 x 5 or 6 x 6 numbers from 1 to 9, with a target sum to the"
       "left of every row and above every column."
       "Click the numbers to leave out (they turn red), or, if you prefer, the"
       "numbers to keep (they turn green), until the kept numbers of every row and"
       "every column add up to its sum. Done checks the answer; after a wrong one,"
       "Show paints a solution into the grid. Every puzzle has at least one"
       "solution, and any marking that adds up counts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The same package from the same sources, wherever and whenever it is built: every file and
# folder gets the release day as its time (scripts/build-deb sees to the umask).
execute_process(COMMAND date --utc --date "${TALLYGRID_RELEASE_DATE} 12:00" +%s
                OUTPUT_VARIABLE TALLYGRID_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# Kept in the cache for scripts/build-deb, which builds with it as SOURCE_DATE_EPOCH.
set(TALLYGRID_RELEASE_EPOCH "${TALLYGRID_RELEASE_EPOCH}" CACHE INTERNAL "The release day as seconds since 1970")
configure_file("${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake.in" CPackProjectConfig.cmake
               @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYGRID_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Depends is what dpkg-shlibdeps finds plus the one run-time need it cannot see:
# - fonts-dejavu-core: the rules and help memos are fixed boxes whose texts fit in DejaVu Sans.
#   libfontconfig1 brings some font, but any of the others it accepts may be the one installed,
#   and in some their texts do not fit: Nimbus Sans (fonts-urw-base35) has taller lines, and
#   with Liberation alone fontconfig's sans-serif is Liberation Mono; the last lines of both
#   memos fall outside. Where DejaVu is installed, fontconfig prefers it for sans-serif.
# Not needed:
# - qt6-qpa-plugins: X11's platform plugin (libqxcb.so) is part of libqt6gui6; this package adds
#   only VNC and TUIO, which the game never uses, and a network stack with them.
# - hicolor-icon-theme: desktops bring it, and the window's own icon is built into the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
