kova_add_bench(bench_dsp SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_dsp.cpp LIBS kova_audio)
