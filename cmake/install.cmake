# Installing: the four programs in bin/, a manual page for each in
# share/man/man1, HUEUP.COM and the web page in share/graflip, and
# `cpack -G DEB` for a Debian package of them.
include(GNUInstallDirs)

set(GRAFLIP_PROGRAMS graflip graflip-preview)
set(GRAFLIP_MAN_PAGES graflip.1 graflip-preview.1)
foreach(program graflip-import graflip-sprites)
  if(TARGET ${program})
    list(APPEND GRAFLIP_PROGRAMS ${program})
    list(APPEND GRAFLIP_MAN_PAGES ${program}.1)
  endif()
endforeach()
install(TARGETS ${GRAFLIP_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages and the changelog are installed gzipped, as Debian wants
# them, wherever gzip is there to do it.
find_program(GRAFLIP_GZIP gzip)
mark_as_advanced(GRAFLIP_GZIP)
# Sets out_var to the file to install: file.gz beside file, or file itself.
function(graflip_gzipped file out_var)
  if(NOT GRAFLIP_GZIP)
    set(${out_var} ${file} PARENT_SCOPE)
    return()
  endif()
  # -n keeps the name and time out of the archive, so the bytes only change
  # with the file.
  execute_process(COMMAND ${GRAFLIP_GZIP} -9nf -k ${file} RESULT_VARIABLE gzip_status)
  if(NOT gzip_status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
  set(${out_var} ${file}.gz PARENT_SCOPE)
endfunction()

# The pages carry the project's version.
foreach(page IN LISTS GRAFLIP_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  graflip_gzipped(${PROJECT_BINARY_DIR}/man/${page} man_page)
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# HUEUP.COM, where nasm has built it, into share/graflip/dos: for the DOS
# disk, beside the files graflip writes.
if(TARGET hueup)
  get_target_property(hueup_com hueup GRAFLIP_COM)
  install(FILES ${hueup_com} DESTINATION ${CMAKE_INSTALL_DATADIR}/graflip/dos)
endif()

# The web page, where it was built (cmake/web.cmake): one file, which a
# browser opens from share/graflip/web as it is.
if(GRAFLIP_WEB_BUILT)
  install(FILES ${PROJECT_BINARY_DIR}/web/dist/index.html DESTINATION ${CMAKE_INSTALL_DATADIR}/graflip/web)
endif()

# The papers: the copyright file, the README, the changelog made from
# CHANGES.md, and the sample pictures, in share/doc/graflip.
set(GRAFLIP_MAINTAINER "GRAFLIP developers <graflip@example.org>")
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
set(GRAFLIP_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/graflip)
graflip_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGES.md "${GRAFLIP_MAINTAINER}" ${PROJECT_BINARY_DIR}/doc/changelog)
graflip_gzipped(${PROJECT_BINARY_DIR}/doc/changelog changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/README.md ${changelog}
        DESTINATION ${GRAFLIP_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/SUNSET.PCX ${PROJECT_SOURCE_DIR}/examples/PLASMA.PCX
        DESTINATION ${GRAFLIP_DOC_DIR}/examples)

# The Debian package. Its dependencies come from dpkg-shlibdeps (package
# dpkg-dev), which reads them off the programs; without it they are named
# here, unversioned (the programs carry libstdc++ and libgcc in them).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME graflip)
set(CPACK_PACKAGE_VENDOR "GRAFLIP")
# An address under example.org, a domain kept for examples (see CHANGES.md);
# whoever publishes the package names themselves with
# -DCPACK_PACKAGE_CONTACT.
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "${GRAFLIP_MAINTAINER}")
endif()
# The emulator that runs what graflip makes, with HUEUP.COM and QBasic.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS dosbox)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert PCX pictures into BSAVE files for QBasic")
# It names the programs the package holds.
set(CPACK_PACKAGE_DESCRIPTION
  "graflip turns a 16-colour PCX picture of up to 640 x 480 into four BSAVE\n"
  "files, one per VGA plane, for SCREEN 12, and a 256-colour one of up to\n"
  "320 x 200 into one BSAVE file for SCREEN 13, and with --screen a picture\n"
  "for QBasic's other graphics screens: SCREEN 1 and 2 (CGA), 7, 8 and 9\n"
  "(EGA) and 11; each with a palette file for the HUEUP loader and, on\n"
  "request, an example QBasic program.\n"
  "graflip-preview shows the screen such files put up as a PNG picture.")
if(TARGET graflip-import)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
    "\ngraflip-import turns a PNG, JPEG, GIF, BMP, TGA, PNM or PCX picture of\n"
    "any layout into a PCX file graflip converts, scaled to fit the screen\n"
    "and in the colours it can show.")
endif()
if(TARGET graflip-sprites)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
    "\ngraflip-sprites turns a sprite sheet into QBasic's GET/PUT arrays, with\n"
    "masks for transparent parts, in BSAVE files that a program BLOADs.")
endif()
if(TARGET web)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
    "\nA web page does all of it in the browser, on the user's own machine.")
endif()
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps works out the libraries the programs need, where it is
# installed together with file, which CPack asks of each file first;
# without either (npm brings dpkg-dev, not file) the package names them.
find_program(GRAFLIP_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(GRAFLIP_FILE file)
mark_as_advanced(GRAFLIP_DPKG_SHLIBDEPS GRAFLIP_FILE)
if(GRAFLIP_DPKG_SHLIBDEPS AND GRAFLIP_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, zlib1g")
endif()
include(CPack)
