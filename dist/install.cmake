# Installing the game like a Linux game, and its Debian package: the executable in games/,
# the data in share/games/mrowlix, a desktop entry, icons, a man page, AppStream metadata,
# the licence and the README. Included by the top-level CMakeLists.txt after the game's targets.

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

install(TARGETS mrowlix RUNTIME DESTINATION ${MROWLIX_INSTALL_GAMEDIR})
if(MROWLIX_GENERATOR)
  # The generated pictures and sounds and the window icon, without the generator's stamp.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/Data DESTINATION ${MROWLIX_INSTALL_DATADIR} PATTERN .generated EXCLUDE)
  foreach(size 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/icons/mrowlix-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME mrowlix.png)
  endforeach()
  install(FILES ${CMAKE_BINARY_DIR}/icons/mrowlix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/dist/mrowlix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MROWLIX_DIST}/io.github.mrowlix.mrowlix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MROWLIX_DIST}/mrowlix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/dist/copyright
              ${MROWLIX_DIST}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN *.png)

# The Debian package: `cpack -G DEB` in the build folder after a build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mrowlix)
set(CPACK_PACKAGE_VENDOR "the Mrowlix team")
set(CPACK_PACKAGE_CONTACT "the Mrowlix team <mrowlix@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view fighting game of two street cats")
set(CPACK_PACKAGE_DESCRIPTION "Two street cats fight in one arena. One player climbs a ladder of ten\n\
CPU levels up to a mutant boss and an ending; two players can fight each\n\
other on one keyboard. All pictures and sounds are made by the game's own\n\
generator.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries the executable links (Allegro, the C and C++ libraries), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
