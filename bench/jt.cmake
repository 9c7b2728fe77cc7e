kova_add_bench(bench_jt SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_jt.cpp LIBS kova_lib)
