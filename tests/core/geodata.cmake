kova_add_test(tst_geodata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_geodata.cpp LIBS kova_core)
