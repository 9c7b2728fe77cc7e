kova_add_test(tst_colours SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_colours.cpp LIBS kova_settings)
kova_add_test(tst_tiers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tiers.cpp LIBS kova_settings)
kova_add_test(tst_contest_frequencies SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_contest_frequencies.cpp LIBS kova_settings)
