kova_add_test(tst_textrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textrules.cpp LIBS kova_core)
