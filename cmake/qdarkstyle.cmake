# SPDX-License-Identifier: GPL-3.0-or-later
# The dark style's sheet and icons come from QDarkStyleSheet as Debian's
# python3-qdarkstyle installs it: nothing of it is kept in this tree. The
# sheet refers to its icons as ":/qss_icons/dark/rc/NAME", so the generated
# resource file places them there and the sheet itself at
# ":/qdarkstyle/dark/darkstyle.qss".
#
# kova_vendor_qdarkstyle(<target>) compiles both into <target> (initialise
# with Q_INIT_RESOURCE(qdarkstyle)) and installs the package's licence text
# beside the program's documentation. KOVA_QDARKSTYLE_DIR may name the
# package's "qdarkstyle" folder where dpkg cannot find it.

set(KOVA_QDARKSTYLE_DIR "" CACHE PATH
  "The installed qdarkstyle package folder (holding dark/darkstyle.qss); found through dpkg when empty")

function(_kova_qdarkstyle_locate out_dir out_licence)
  set(dir "${KOVA_QDARKSTYLE_DIR}")
  set(licence "")
  find_program(_kova_dpkg dpkg)
  if(_kova_dpkg)
    execute_process(COMMAND ${_kova_dpkg} -L python3-qdarkstyle
      OUTPUT_VARIABLE listing ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0)
      string(REPLACE "\n" ";" listing "${listing}")
      foreach(path IN LISTS listing)
        if(NOT dir AND path MATCHES "^(.*/qdarkstyle)/dark/darkstyle\\.qss$")
          set(dir "${CMAKE_MATCH_1}")
        elseif(path MATCHES "/doc/python3-qdarkstyle/copyright$")
          set(licence "${path}")
        endif()
      endforeach()
    endif()
  endif()
  if(NOT dir OR NOT EXISTS "${dir}/dark/darkstyle.qss" OR NOT IS_DIRECTORY "${dir}/dark/rc")
    message(FATAL_ERROR
      "The dark style needs QDarkStyleSheet's dark/darkstyle.qss and dark/rc/ icons, "
      "which Debian's package python3-qdarkstyle installs; it was not found. "
      "Install it with: bash tools/install-deps.sh "
      "(or set KOVA_QDARKSTYLE_DIR to the folder holding dark/darkstyle.qss).")
  endif()
  if(NOT licence AND EXISTS "${dir}/../QDarkStyle.egg-info/LICENSE")
    set(licence "${dir}/../QDarkStyle.egg-info/LICENSE")
  endif()
  if(NOT licence OR NOT EXISTS "${licence}")
    message(FATAL_ERROR
      "QDarkStyleSheet's licence text was not found beside ${dir}: it must ship with the program.")
  endif()
  set(${out_dir} "${dir}" PARENT_SCOPE)
  set(${out_licence} "${licence}" PARENT_SCOPE)
endfunction()

function(kova_vendor_qdarkstyle target)
  _kova_qdarkstyle_locate(dir licence)
  message(STATUS "QDarkStyleSheet: ${dir}")
  file(GLOB icons RELATIVE "${dir}/dark/rc" "${dir}/dark/rc/*.png")
  list(SORT icons)
  if(NOT icons)
    message(FATAL_ERROR "QDarkStyleSheet's icons are missing from ${dir}/dark/rc")
  endif()
  set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/qdarkstyle/dark\">\n")
  string(APPEND qrc "    <file alias=\"darkstyle.qss\">${dir}/dark/darkstyle.qss</file>\n")
  string(APPEND qrc "  </qresource>\n  <qresource prefix=\"/qss_icons/dark\">\n")
  foreach(icon IN LISTS icons)
    string(APPEND qrc "    <file alias=\"rc/${icon}\">${dir}/dark/rc/${icon}</file>\n")
  endforeach()
  string(APPEND qrc "  </qresource>\n</RCC>\n")
  set(qrc_file "${CMAKE_CURRENT_BINARY_DIR}/qdarkstyle.qrc")
  # Written only when it changes, so that a reconfigure does not rebuild it.
  file(WRITE "${qrc_file}.in" "${qrc}")
  configure_file("${qrc_file}.in" "${qrc_file}" COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dir}/dark/darkstyle.qss")
  set_source_files_properties("${qrc_file}" PROPERTIES SKIP_AUTORCC ON)
  qt5_add_resources(sources "${qrc_file}")
  target_sources(${target} PRIVATE ${sources})
  install(FILES "${licence}" DESTINATION share/doc/kova RENAME QDarkStyleSheet-copyright.txt)
endfunction()
