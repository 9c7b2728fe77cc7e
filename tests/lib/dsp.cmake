kova_add_test(tst_dsp SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dsp.cpp LIBS kova_lib)
kova_add_test(tst_wspr SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wspr.cpp LIBS kova_lib)
