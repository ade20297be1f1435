# Installing: the four programs in bin/, a manual page for each in
# share/man/man1, and `cpack -G DEB` for a Debian package of them.
include(GNUInstallDirs)

install(TARGETS graflip graflip-preview graflip-import graflip-sprites RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pages carry the project's version. They are installed gzipped, as
# Debian wants them, wherever gzip is there to do it.
find_program(GRAFLIP_GZIP gzip)
mark_as_advanced(GRAFLIP_GZIP)
set(GRAFLIP_MAN_PAGES graflip.1 graflip-preview.1 graflip-import.1 graflip-sprites.1)
foreach(page IN LISTS GRAFLIP_MAN_PAGES)
  set(man_page ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${man_page} @ONLY)
  if(GRAFLIP_GZIP)
    # -n keeps the name and time out of the archive, so the bytes only
    # change with the page.
    execute_process(COMMAND ${GRAFLIP_GZIP} -9nf -k ${man_page} RESULT_VARIABLE gzip_status)
    if(NOT gzip_status EQUAL 0)
      message(FATAL_ERROR "gzip could not compress ${man_page}")
    endif()
    set(man_page ${man_page}.gz)
  endif()
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# HUEUP.COM, where nasm has built it, into share/graflip/dos: for the DOS
# disk, beside the files graflip writes.
if(TARGET hueup)
  get_target_property(hueup_com hueup GRAFLIP_COM)
  install(FILES ${hueup_com} DESTINATION ${CMAKE_INSTALL_DATADIR}/graflip/dos)
endif()

# The Debian package. Its dependencies come from dpkg-shlibdeps (package
# dpkg-dev), which reads them off the programs; without it they are named
# here, unversioned.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME graflip)
set(CPACK_PACKAGE_VENDOR "GRAFLIP")
# Whoever publishes the package names themselves with -DCPACK_PACKAGE_CONTACT.
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "GRAFLIP maintainers <graflip@example.org>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert PCX pictures into BSAVE files for QBasic")
set(CPACK_PACKAGE_DESCRIPTION
  "graflip turns a 16-colour PCX picture of up to 640 x 480 into four BSAVE\n"
  "files, one per VGA plane, for SCREEN 12, and a 256-colour one of up to\n"
  "320 x 200 into one BSAVE file for SCREEN 13, each with a palette file\n"
  "for the HUEUP loader and, on request, an example QBasic program.\n"
  "graflip-preview shows the screen such files put up as a PNG picture.\n"
  "graflip-import turns a PNG, JPEG, GIF, BMP, TGA, PNM or PCX picture of\n"
  "any layout into a PCX file graflip converts, scaled to fit the screen\n"
  "and in the VGA's colours.\n"
  "graflip-sprites turns a sprite sheet into QBasic's GET/PUT arrays, with\n"
  "masks for transparent parts, in BSAVE files that a program BLOADs.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
find_program(GRAFLIP_DPKG_SHLIBDEPS dpkg-shlibdeps)
mark_as_advanced(GRAFLIP_DPKG_SHLIBDEPS)
if(GRAFLIP_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, zlib1g")
endif()
include(CPack)
