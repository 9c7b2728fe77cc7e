# Until the store's fragment lists it, the key helper the colour routines use
# is compiled into the tests directly.
set(_tables_extra)
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/settings/store.cmake)
  set(_tables_extra ${PROJECT_SOURCE_DIR}/settings/contest_profile.cpp)
endif()
kova_add_test(tst_colours SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_colours.cpp ${_tables_extra} LIBS kova_settings)
kova_add_test(tst_tiers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tiers.cpp LIBS kova_settings)
kova_add_test(tst_contest_frequencies SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_contest_frequencies.cpp LIBS kova_settings)
