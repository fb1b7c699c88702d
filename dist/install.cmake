# Installing the game like a Linux game, and its Debian packages: the executable in games/,
# the data in share/games/mrowlix, a desktop entry, icons, a man page, AppStream metadata,
# the README and the copyright. Included by the top-level CMakeLists.txt after the game's targets.

# games/ where the FHS has it and Debian's PATH holds it (under /usr and /usr/local); bin/
# under any other prefix, such as ~/.local, whose games/ no PATH holds.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
  set(MROWLIX_DEFAULT_GAMEDIR games)
else()
  set(MROWLIX_DEFAULT_GAMEDIR ${CMAKE_INSTALL_BINDIR})
endif()
set(MROWLIX_INSTALL_GAMEDIR ${MROWLIX_DEFAULT_GAMEDIR} CACHE STRING "Folder for the game's executable, under the prefix")
set(MROWLIX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/mrowlix CACHE STRING
    "Folder that receives the game's Data/, under the prefix")

# The game looks for the installed data relative to its own folder when both folders are
# under the prefix, so `cmake --install --prefix` anywhere and the package both work.
if(IS_ABSOLUTE "${MROWLIX_INSTALL_DATADIR}")
  set(MROWLIX_INSTALLED_DATA "${MROWLIX_INSTALL_DATADIR}")
elseif(IS_ABSOLUTE "${MROWLIX_INSTALL_GAMEDIR}")
  set(MROWLIX_INSTALLED_DATA "${CMAKE_INSTALL_PREFIX}/${MROWLIX_INSTALL_DATADIR}")
else()
  file(RELATIVE_PATH MROWLIX_INSTALLED_DATA "/prefix/${MROWLIX_INSTALL_GAMEDIR}" "/prefix/${MROWLIX_INSTALL_DATADIR}")
endif()
if(IS_ABSOLUTE "${MROWLIX_INSTALLED_DATA}")
  set(MROWLIX_MAN_INSTALLED_DATA "\\fI${MROWLIX_INSTALLED_DATA}/Data\\fP")
else()
  set(MROWLIX_MAN_INSTALLED_DATA "\\fIgame-folder/${MROWLIX_INSTALLED_DATA}/Data\\fP")
endif()
configure_file(${CMAKE_SOURCE_DIR}/src/build_info.h.in ${CMAKE_BINARY_DIR}/generated/build_info.h @ONLY)
target_include_directories(mrowlix_core PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The man page and the metadata carry the version and the release date; the man page and
# the changelog are installed compressed, as Debian wants them.
set(MROWLIX_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/mrowlix.6.in ${MROWLIX_DIST}/mrowlix.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/io.github.mrowlix.mrowlix.metainfo.xml.in ${MROWLIX_DIST}/io.github.mrowlix.mrowlix.metainfo.xml @ONLY)
foreach(doc mrowlix.6 changelog)
  if(doc STREQUAL "changelog")
    set(doc_source ${CMAKE_SOURCE_DIR}/dist/changelog)
  else()
    set(doc_source ${MROWLIX_DIST}/${doc})
  endif()
  add_custom_command(OUTPUT ${MROWLIX_DIST}/${doc}.gz
                     COMMAND gzip -9 -n -c ${doc_source} > ${MROWLIX_DIST}/${doc}.gz
                     DEPENDS ${doc_source} VERBATIM)
  list(APPEND MROWLIX_COMPRESSED ${MROWLIX_DIST}/${doc}.gz)
endforeach()
add_custom_target(install_docs ALL DEPENDS ${MROWLIX_COMPRESSED})

# Two packages, as Debian splits a game: the game (built for one architecture: the executable,
# the desktop entry, the icons, the man page, the metadata) and its data (the same on every
# architecture). An install without a component installs both.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
install(TARGETS mrowlix RUNTIME DESTINATION ${MROWLIX_INSTALL_GAMEDIR} COMPONENT game)
# A stripped install (the package's) also drops the compiler's note in .comment, as Debian's
# own stripping does.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MROWLIX_INSTALL_GAMEDIR}/mrowlix\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT game)
if(MROWLIX_GENERATOR)
  # The generated pictures and sounds and the window icon, without the generator's stamp and
  # its mark: the mark tells a build's Data/ in the current folder from a stray one, and the
  # installed game finds its data by their place.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/Data DESTINATION ${MROWLIX_INSTALL_DATADIR} COMPONENT data
          PATTERN .generated EXCLUDE PATTERN mrowlix-data.txt EXCLUDE)
  foreach(size 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/icons/mrowlix-${size}.png COMPONENT game
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME mrowlix.png)
  endforeach()
  install(FILES ${CMAKE_BINARY_DIR}/icons/mrowlix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT game)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/dist/mrowlix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${MROWLIX_DIST}/io.github.mrowlix.mrowlix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
install(FILES ${MROWLIX_DIST}/mrowlix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
# The licence is in copyright, where Debian looks for it; the README for players, with its
# two pictures. Each package carries its own copyright and changelog.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/dist/copyright ${MROWLIX_DIST}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/docs/menu.png ${CMAKE_SOURCE_DIR}/docs/fight.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${MROWLIX_DIST}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/mrowlix-data COMPONENT data)

# The Debian packages: `cpack -G DEB` in the build folder after a build makes
# mrowlix_VERSION_ARCH.deb and mrowlix-data_VERSION_all.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mrowlix)
set(CPACK_PACKAGE_VENDOR "the Mrowlix team")
set(CPACK_PACKAGE_CONTACT "the Mrowlix team <mrowlix@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MROWLIX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME mrowlix)
set(CPACK_DEBIAN_GAME_DESCRIPTION "side-view fighting game of two street cats
Two street cats fight in one arena. One player climbs a ladder of ten
CPU levels up to a mutant boss and an ending; two players can fight each
other on one keyboard, or over the network. All pictures and sounds are
made by the game's own generator.")
# The run-time libraries the executable links (Allegro, the C and C++ libraries), as
# dpkg-shlibdeps finds them, and the data of this very version.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "mrowlix-data (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME mrowlix-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "pictures and sounds of the fighting game Mrowlix
The picture sheets and samples of Mrowlix, a side-view fighting game of
two street cats, as the game's own generator makes them. They are the
same on every architecture.")
include(CPack)
