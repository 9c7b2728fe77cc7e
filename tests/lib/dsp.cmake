kova_add_test(tst_dsp SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dsp.cpp LIBS kova_lib)
kova_add_test(tst_wspr_downsample SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wspr_downsample.cpp LIBS kova_lib)
