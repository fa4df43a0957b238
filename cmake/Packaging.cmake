# The Debian package of Helixpane itself, for authors: the player, the publishing tool, the
# inspector and the headless runner, a manual page for each, and the README.
# cpack -G DEB in the build folder writes it.

include(GNUInstallDirs)

install(TARGETS helixpane-player helixpane-publish helixpane-inspect helixpane-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/helixpane)

# The tools' manual pages come from their --help. The player has no help text, since every
# argument it does not know must pass unremarked, so its page is written by hand.
find_program(HELP2MAN help2man REQUIRED)
set(man_pages ${CMAKE_SOURCE_DIR}/docs/helixpane-player.1)
set(tool_summaries
  "publish|make a published application: one executable, a self-contained folder or a Debian package"
  "inspect|show the records of a document or a published application"
  "run|run a published application without a user, on a fixed clock, for tests")
foreach(entry ${tool_summaries})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 tool)
  list(GET parts 1 summary)
  set(page ${CMAKE_BINARY_DIR}/man/helixpane-${tool}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION} --name=${summary}
      --output=${page} $<TARGET_FILE:helixpane-${tool}>
    DEPENDS helixpane-${tool}
    COMMENT "Writing the manual page of helixpane-${tool}"
    VERBATIM)
  list(APPEND man_pages ${page})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME helixpane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player and publishing tools for interactive 3D applications")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Helixpane plays interactive 3D applications and games built in a scene editor,
and publishes them as one executable, a self-contained folder or a Debian package.
This package holds the player, the publishing tool, the document inspector and the
headless runner that plays applications in tests.")
set(HELIXPANE_PACKAGE_MAINTAINER "Helixpane developers <helixpane@localhost>" CACHE STRING
  "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HELIXPANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link decide the dependencies. Besides them: libcurl, which the
# player loads at the first HTTP request, and patchelf, which publishing a bundle runs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, patchelf")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
