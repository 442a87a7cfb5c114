# Installing like a desktop game: the game in bin/, its content in share/hollowtide/assets (where it looks when
# there is none beside it), a desktop entry, icons and AppStream metadata; and the Debian packages built by CPack
# (scripts/package): "hollowtide", the game, and "hollowtide-lab-server", the lab's community server.
# The paths are fixed, not GNUInstallDirs', because the game finds its content at ../share/hollowtide from bin/.
set(HT_APP_ID org.hollowtide.Hollowtide2)
set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)

install(TARGETS hollowtide RUNTIME DESTINATION bin COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/hollowtide/assets COMPONENT game)
install(FILES ${linux}/${HT_APP_ID}.desktop DESTINATION share/applications COMPONENT game)
install(FILES ${linux}/${HT_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)
foreach(size 48 64 128 256)
  install(FILES ${linux}/icons/${size}x${size}/hollowtide.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

install(TARGETS hollowtide-lab-server RUNTIME DESTINATION bin COMPONENT server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hollowtide)
set(CPACK_PACKAGE_VENDOR "Hollowtide 2 developers")
set(CPACK_PACKAGE_CONTACT "Hollowtide 2 developers <dev@hollowtide.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY hollowtide)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries the binaries link, as dpkg-shlibdeps finds them
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hollowtide.example/")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME hollowtide)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The lab's "choose a picture" opens the desktop's own file dialog when one of these is there.
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "zenity | kdialog")
set(CPACK_COMPONENT_GAME_DESCRIPTION "survival-horror night watch
 Keep watch over an office from midnight to six in the morning while seven
 animatronics close in, with a flashlight, a mask, the office's lights and a
 camera monitor. Seven story nights at three difficulties unlock an Endless and
 a Custom Nightmare; the Creative Animatronics Lab shares players' creations.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME hollowtide-lab-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "community server of Hollowtide 2's Creative Animatronics Lab
 Serves the lab's HTTP API, its share pages and pictures from one SQLite file.")

include(CPack)
