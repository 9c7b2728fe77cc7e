kova_add_test(tst_packjt77 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_packjt77.cpp LIBS kova_lib)
kova_add_test(tst_ft8tx SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ft8tx.cpp LIBS kova_lib)
kova_add_test(tst_hashtables SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_hashtables.cpp LIBS kova_lib)

# libFuzzer target for the 77-bit unpacker; clang only, off by default:
#   CXX=clang++ cmake -DKOVA_BUILD_FUZZ=ON ... && ./fuzz_unpack77 -max_total_time=60
option(KOVA_BUILD_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(KOVA_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(_codec77 ${PROJECT_SOURCE_DIR}/lib)
  add_executable(fuzz_unpack77 ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_unpack77.cpp
    ${_codec77}/chkcall.cpp ${_codec77}/contract.cpp
    ${_codec77}/ft8v2/packjt77_fields.cpp ${_codec77}/ft8v2/packjt77_hash.cpp
    ${_codec77}/ft8v2/packjt77_pack.cpp ${_codec77}/ft8v2/packjt77_unpack.cpp
    ${_codec77}/ft8v2/packjt77_remember.cpp)
  target_include_directories(fuzz_unpack77 PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(fuzz_unpack77 PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_unpack77 PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
