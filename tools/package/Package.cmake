# The install and the Debian package made from it: the program where Debian puts a game, its
# assets beside it (found from the program's own place, see app/lib/CommandLine.cpp), and what
# a desktop needs to offer it: a menu entry, the icon in the hicolor sizes, AppStream
# metadata and a manual page made from --help. `cmake --build --preset release --target
# package` writes build/release/heartstrings_VERSION_ARCH.deb.
set(HEARTSTRINGS_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
set(package_source ${CMAKE_CURRENT_LIST_DIR})

add_custom_command(OUTPUT ${HEARTSTRINGS_PACKAGE_FILES}/heartstrings.6.gz
  COMMAND python3 ${package_source}/manpage.py $<TARGET_FILE:heartstrings> ${HEARTSTRINGS_PACKAGE_FILES}/heartstrings.6.gz
  DEPENDS heartstrings ${package_source}/manpage.py
  COMMENT "Manual page from heartstrings --help")
set(heart ${PROJECT_SOURCE_DIR}/assets/art/ui/MS_heart.svg)
add_custom_command(OUTPUT ${HEARTSTRINGS_PACKAGE_FILES}/icons/hicolor/scalable/apps/heartstrings.svg
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${HEARTSTRINGS_PACKAGE_FILES}/icons
  COMMAND ${package_source}/make-icons.sh ${heart} ${HEARTSTRINGS_PACKAGE_FILES}/icons
  DEPENDS ${heart} ${package_source}/make-icons.sh
  COMMENT "Desktop icons from the main screen's heart")
# The day this version was released, for the AppStream metadata.
set(HEARTSTRINGS_RELEASE_DATE 2027-01-02)
configure_file(${package_source}/heartstrings.metainfo.xml ${HEARTSTRINGS_PACKAGE_FILES}/heartstrings.metainfo.xml @ONLY)
add_custom_target(package_files ALL DEPENDS
  ${HEARTSTRINGS_PACKAGE_FILES}/heartstrings.6.gz
  ${HEARTSTRINGS_PACKAGE_FILES}/icons/hicolor/scalable/apps/heartstrings.svg)

install(TARGETS heartstrings RUNTIME DESTINATION ${HEARTSTRINGS_INSTALL_BINDIR})
# The asset folder is also the asset build's CMake folder: only the assets go.
install(DIRECTORY ${HEARTSTRINGS_ASSET_DIR}/ DESTINATION ${HEARTSTRINGS_INSTALL_DATADIR}
  PATTERN CMakeFiles EXCLUDE PATTERN "*.cmake" EXCLUDE)
install(FILES ${package_source}/heartstrings.desktop DESTINATION share/applications)
install(FILES ${HEARTSTRINGS_PACKAGE_FILES}/heartstrings.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${HEARTSTRINGS_PACKAGE_FILES}/icons/hicolor DESTINATION share/icons)
install(FILES ${HEARTSTRINGS_PACKAGE_FILES}/heartstrings.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME heartstrings)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Heartstrings developers <dev@heartstrings.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "story game: an interactive puppet cartoon in ten levels")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two friends quarrel over the new boy in class, make up, and find him with a
third girl. Seven levels are voiced dialogue scenes played by self-animating
puppets; three are mini-games in which the player drags tools onto a target:
a spa treatment, breaking a scooter and repairing it.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the program links come from dpkg-shlibdeps; these it opens itself at run time:
# the mixer at the first sound, and OpenGL (SDL loads libGL, which loads Mesa's drivers).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libgl1, libgl1-mesa-dri")
# The more-apps and privacy pages open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
