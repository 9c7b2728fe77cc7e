kova_add_bench(bench_codec77 SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_codec77.cpp LIBS kova_lib)
