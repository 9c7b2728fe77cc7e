# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build folder writes
# kova_<version>_<arch>.deb from the install rules. The shared libraries the
# programs link are found by dpkg-shlibdeps; what is loaded at run time
# without being linked (Qt's audio plug-ins) is declared by hand.

# Debian orders "~" before anything, so a release candidate sorts below the
# release it leads to.
string(REPLACE "-" "~" KOVA_DEBIAN_VERSION "${PROJECT_VERSION}${KOVA_VERSION_SUFFIX}")

# The documents every Debian package carries: the copyright in the
# machine-readable format and the changelog, compressed without a time stamp
# so that two builds of one version give the same package.
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/changelog.in
  ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
find_program(KOVA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND ${KOVA_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/package/changelog
    > ${CMAKE_BINARY_DIR}/package/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
  COMMENT "Compressing the package's changelog")
add_custom_target(kova_package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz
  ${PROJECT_SOURCE_DIR}/resources/linux/copyright
  DESTINATION share/doc/kova)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kova)
set(CPACK_PACKAGE_VERSION "${KOVA_DEBIAN_VERSION}")
set(CPACK_PACKAGE_VENDOR "The KOVA authors")
set(CPACK_PACKAGE_CONTACT "KOVA developers <developers@kova-radio.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "station program for weak-signal digital amateur radio")
set(CPACK_PACKAGE_DESCRIPTION
  "KOVA runs a weak-signal digital amateur radio station: FT8, FT4, FT2, JT65,
JT9, T10, WSPR and MSK144 on a radio linked to the computer by a sound card
(or TCI) and a control link. It sequences contacts, keeps the logs (ADIF,
Cabrillo, ALL.TXT), controls the rig through Hamlib, TCI or HRD and talks to
companion programs and reporting services.
.
This build ships stand-ins for the decoder programs (zaruvu9, wsprd_kova):
they replay scripted lines and decode nothing received on the air.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kova-radio.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Sound devices are reached through Qt's multimedia plug-ins, which nothing
# links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5multimedia5-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
