# 77-bit message coding, the (174,91) channel code and the FT8/FT4/FT2
# transmit chain.
target_sources(kova_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/crc.cpp ${CMAKE_CURRENT_LIST_DIR}/crc.h
  ${CMAKE_CURRENT_LIST_DIR}/chkcall.cpp ${CMAKE_CURRENT_LIST_DIR}/chkcall.h
  ${CMAKE_CURRENT_LIST_DIR}/fillhash.cpp ${CMAKE_CURRENT_LIST_DIR}/fillhash.h
  ${CMAKE_CURRENT_LIST_DIR}/genft8.cpp ${CMAKE_CURRENT_LIST_DIR}/genft8.h
  ${CMAKE_CURRENT_LIST_DIR}/gen_ft8wave.cpp ${CMAKE_CURRENT_LIST_DIR}/gen_ft8wave.h
  ${CMAKE_CURRENT_LIST_DIR}/gfsk_synth.cpp ${CMAKE_CURRENT_LIST_DIR}/gfsk_synth.h
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/encode174_91.cpp ${CMAKE_CURRENT_LIST_DIR}/ft8v2/encode174_91.h
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/ldpc_generator.h
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77.h
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_state.h
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_tables.h
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_text.h
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_hash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_pack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_unpack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ft8v2/packjt77_remember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ft4/genft4.cpp ${CMAKE_CURRENT_LIST_DIR}/ft4/genft4.h
  ${CMAKE_CURRENT_LIST_DIR}/ft4/gen_ft4wave.cpp ${CMAKE_CURRENT_LIST_DIR}/ft4/gen_ft4wave.h
  ${CMAKE_CURRENT_LIST_DIR}/msk144/msk144_hash.cpp ${CMAKE_CURRENT_LIST_DIR}/msk144/msk144_hash.h
)
# The waveform loops are written for the vectoriser (OpenMP simd pragmas).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/gfsk_synth.cpp PROPERTIES COMPILE_OPTIONS "-fopenmp-simd")
endif()
