# Installing like a desktop game: the binary, its content, a menu entry and an icon in their
# standard places, and a Debian package made by CPack.
include(GNUInstallDirs)

# Debian keeps games in games/ beside bin/ (on every player's PATH; lintian holds a games
# package to it).
install(TARGETS sugarspin RUNTIME DESTINATION games)
# The game finds this folder relative to its executable (app/ContentRoot.cpp); content tools
# (scripts that generate content) stay in the source tree.
install(DIRECTORY ${SUGAR_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sugarspin/content
        PATTERN "*.py" EXCLUDE
        PATTERN "__pycache__" EXCLUDE)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/sugarspin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/sugarspin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The software centre's entry, named after its component id, with this version in it.
set(SUGAR_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/sugarspin.metainfo.xml
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/example.puffcloud.SugarSpin.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/example.puffcloud.SugarSpin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# PNG renders of the icon for menus that do not draw SVG, when rsvg-convert is there.
find_program(SUGAR_RSVG_CONVERT rsvg-convert)
if(SUGAR_RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 64 128 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/sugarspin.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${SUGAR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
              ${CMAKE_CURRENT_SOURCE_DIR}/packaging/sugarspin.svg
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/sugarspin.svg
      COMMENT "Rendering the ${size}px icon" VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(sugarspin_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found: installing the SVG icon only")
endif()

# --- Debian package: cpack -G DEB ---------------------------------------------------------------
# Every Debian package carries its copyright and its changelog, a program its manual page
# (compressed without a timestamp, so the package is the same from build to build).
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
find_program(SUGAR_GZIP gzip REQUIRED)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${SUGAR_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog VERBATIM)
set(manpage ${CMAKE_CURRENT_BINARY_DIR}/packaging/sugarspin.6.gz)
add_custom_command(OUTPUT ${manpage}
  COMMAND ${SUGAR_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/sugarspin.6 > ${manpage}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/sugarspin.6 VERBATIM)
add_custom_target(sugarspin_changelog ALL DEPENDS ${changelog} ${manpage})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(CPACK_PACKAGE_NAME sugarspin)
set(CPACK_PACKAGE_VENDOR "Puffcloud Studio")
set(CPACK_PACKAGE_CONTACT "Puffcloud Studio <games@puffcloud.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sugar Spin, a casual cotton-candy stand game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY sugarspin)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_NAME sugarspin)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Puffcloud Studio <games@puffcloud.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pick the goods, choose a sugar, spin the candy onto the chopsticks, decorate it\nand hand it over. Five stands, each with its own goods and customers.")
# Libraries from dpkg-shlibdeps; the fonts the texts are drawn with are found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
# Loaded at run time rather than linked: the OpenGL driver SDL draws with, and the link opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl1, libgl1-mesa-dri, xdg-utils")
include(CPack)
