kova_add_bench(bench_radio SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_radio.cpp LIBS kova_core)
