# The desktop side of the game: its icon (drawn at build time), the menu entry, the AppStream
# metadata, the manual page, and the Debian package made by CPack.
set(HIDESEEK_APP_ID org.hideseek.HideSeek)
set(HIDESEEK_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${HIDESEEK_DESKTOP_OUT})

# Icons: a small program draws every size, so no picture is kept in the sources.
set(HIDESEEK_ICON_SIZES 16 24 32 48 64 128 256 512)
add_executable(hideseek_icon ${CMAKE_SOURCE_DIR}/tools/icon/MakeIcon.cpp)
target_link_libraries(hideseek_icon PRIVATE PkgConfig::STB)
set(icon_root ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size ${HIDESEEK_ICON_SIZES})
  list(APPEND icon_files ${icon_root}/${size}x${size}/apps/${HIDESEEK_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND hideseek_icon ${icon_root} ${HIDESEEK_APP_ID} ${HIDESEEK_ICON_SIZES}
  DEPENDS hideseek_icon
  COMMENT "Drawing the icons")

configure_file(${CMAKE_SOURCE_DIR}/desktop/${HIDESEEK_APP_ID}.metainfo.xml.in
               ${HIDESEEK_DESKTOP_OUT}/${HIDESEEK_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/hideseek.6 ${HIDESEEK_DESKTOP_OUT}/hideseek.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/changelog ${HIDESEEK_DESKTOP_OUT}/changelog @ONLY)
# Debian keeps manual pages and change logs compressed, without time stamps (-n).
set(gzipped)
foreach(name hideseek.6 changelog)
  add_custom_command(OUTPUT ${HIDESEEK_DESKTOP_OUT}/${name}.gz
    COMMAND sh -c "gzip -9n -c '${HIDESEEK_DESKTOP_OUT}/${name}' > '${HIDESEEK_DESKTOP_OUT}/${name}.gz'"
    DEPENDS ${HIDESEEK_DESKTOP_OUT}/${name} VERBATIM)
  list(APPEND gzipped ${HIDESEEK_DESKTOP_OUT}/${name}.gz)
endforeach()
# Language catalogues: po/<language>.po compiled by msgfmt into locale/<language>/LC_MESSAGES/,
# where the program (and the tests) read them from the build folder as from an install.
find_program(MSGFMT msgfmt REQUIRED)
set(HIDESEEK_LANGUAGES en)
set(catalogues)
foreach(language ${HIDESEEK_LANGUAGES})
  set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/hideseek.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
    COMMENT "Catalogue ${language}")
  list(APPEND catalogues ${mo})
  install(FILES ${mo} DESTINATION share/locale/${language}/LC_MESSAGES)
endforeach()
add_custom_target(catalogues ALL DEPENDS ${catalogues})
add_dependencies(hideseek catalogues)

add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${gzipped} catalogues)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/${HIDESEEK_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${HIDESEEK_DESKTOP_OUT}/${HIDESEEK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${HIDESEEK_ICON_SIZES})
  install(FILES ${icon_root}/${size}x${size}/apps/${HIDESEEK_APP_ID}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HIDESEEK_DESKTOP_OUT}/hideseek.6.gz DESTINATION share/man/man6)
# The program sits in bin/ (as cmake --install puts it), not in games/: said once, for lintian.
install(FILES ${CMAKE_SOURCE_DIR}/desktop/lintian-overrides DESTINATION share/lintian/overrides RENAME hideseek)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright ${HIDESEEK_DESKTOP_OUT}/changelog.gz
        DESTINATION share/doc/hideseek)

# cpack -G DEB (in the build folder): the package's dependencies come from the libraries the
# program links (dpkg-shlibdeps), plus the Chinese font (found through fontconfig) and the two
# icon fonts the widgets draw their pictures with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hideseek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Hide & Seek developers")
set(CPACK_PACKAGE_CONTACT "The Hide & Seek developers <maintainers@hideseek.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D game of hide-and-seek and chase")
set(CPACK_PACKAGE_DESCRIPTION "A campaign of short matches on four maps: collect the items a level
asks for, find every hider before the clock runs out, or hide from the
seekers until it does. In Chinese and English; played with the keyboard
and mouse, a game controller or on-screen sticks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-material-design-icons-iconfont, fonts-fork-awesome")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
