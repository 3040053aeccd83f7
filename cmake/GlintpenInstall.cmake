# Installation and the Debian package. Executables install themselves where
# they are defined; this file adds the program and its desktop integration.
include(GNUInstallDirs)

set(GLINTPEN_APP_ID "example.glintpen.Glintpen")
set(GLINTPEN_PACKAGE_NAME "glintpen")
set(resources ${PROJECT_SOURCE_DIR}/resources)
set(generated ${PROJECT_BINARY_DIR}/install)

install(TARGETS glintpen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${resources}/desktop/${GLINTPEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${resources}/desktop/${GLINTPEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The PNGs are rendered from the SVG by scripts/render-icons.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${resources}/icons/glintpen-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME glintpen.png)
endforeach()
install(FILES ${resources}/icons/glintpen.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page and the package's changelog carry the version; Debian wants both compressed.
configure_file(${resources}/man/glintpen.1 ${generated}/glintpen.1 @ONLY)
configure_file(${resources}/package/changelog.in ${generated}/changelog @ONLY)
add_custom_command(
  OUTPUT ${generated}/glintpen.1.gz ${generated}/changelog.gz
  COMMAND gzip -9nkf ${generated}/glintpen.1 ${generated}/changelog
  DEPENDS ${generated}/glintpen.1 ${generated}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(glintpen_install_docs ALL DEPENDS ${generated}/glintpen.1.gz ${generated}/changelog.gz)
install(FILES ${generated}/glintpen.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${GLINTPEN_PACKAGE_NAME})
install(FILES ${resources}/package/copyright ${generated}/changelog.gz DESTINATION ${docdir})

# cpack -G DEB
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME ${GLINTPEN_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Lumorasoft")
set(CPACK_PACKAGE_CONTACT "Lumorasoft <support@glintpen.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw on the screen over every window")
# Debian's description lines stay below 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Glintpen lets you draw straight onto the screen, over every window, while a
global hotkey is held or toggled: freehand strokes, or a frame or fill around
the window under the mouse, with an opaque or a see-through highlighter pen.
Another hotkey wipes the drawing away. Command-line switches drive the running
program from scripts, desktop shortcuts and presenter remotes.
It needs an X11 session.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "x11")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLINTPEN_WEBSITE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
