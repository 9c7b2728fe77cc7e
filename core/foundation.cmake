# Values, the program clock, message box and small shared utilities.
target_sources(kova_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/radio.cpp ${CMAKE_CURRENT_LIST_DIR}/radio.h
  ${CMAKE_CURRENT_LIST_DIR}/kovadatetime.cpp ${CMAKE_CURRENT_LIST_DIR}/kovadatetime.h
  ${CMAKE_CURRENT_LIST_DIR}/kovamessagebox.cpp ${CMAKE_CURRENT_LIST_DIR}/kovamessagebox.h
  ${CMAKE_CURRENT_LIST_DIR}/tooltips.cpp ${CMAKE_CURRENT_LIST_DIR}/tooltips.h
  ${CMAKE_CURRENT_LIST_DIR}/version.cpp ${CMAKE_CURRENT_LIST_DIR}/version.h
  ${CMAKE_CURRENT_LIST_DIR}/network_server_lookup.cpp ${CMAKE_CURRENT_LIST_DIR}/network_server_lookup.h
  ${CMAKE_CURRENT_LIST_DIR}/helptextwindow.cpp ${CMAKE_CURRENT_LIST_DIR}/helptextwindow.h
  ${CMAKE_CURRENT_LIST_DIR}/fontstyle.cpp ${CMAKE_CURRENT_LIST_DIR}/fontstyle.h
  ${CMAKE_CURRENT_LIST_DIR}/noninheritingprocess.cpp ${CMAKE_CURRENT_LIST_DIR}/noninheritingprocess.h
)
