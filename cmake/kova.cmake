# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for the KOVA build.

# Compiler options that every target shares: warnings as errors and the
# sanitizers chosen by the presets. A request that this compiler cannot honour
# is a configure error, never a silent plain build.
macro(kova_apply_build_options)
  if(KOVA_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
    # An override written without the word silently stops overriding when the
    # base's signature changes; GCC can name every such place.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>)
    endif()
  endif()
  if(KOVA_SANITIZE)
    list(JOIN KOVA_SANITIZE "," _kova_sanitize)
    if(NOT _kova_sanitize MATCHES "^(address|undefined|thread)(,(address|undefined))*$")
      message(FATAL_ERROR "KOVA_SANITIZE: unknown sanitizer list \"${KOVA_SANITIZE}\"")
    endif()
    if("thread" IN_LIST KOVA_SANITIZE AND "address" IN_LIST KOVA_SANITIZE)
      message(FATAL_ERROR "KOVA_SANITIZE: thread and address cannot be combined")
    endif()
    add_compile_options(-fsanitize=${_kova_sanitize} -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${_kova_sanitize})
  endif()
  if(KOVA_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "KOVA_BUILD_FUZZ needs clang (CXX=clang++ or the fuzz preset)")
    endif()
    # Everything is instrumented for coverage; only the fuzz programs link
    # libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endmacro()

# kova_add_test(<name> SOURCES ... LIBS ... [TIMEOUT s]): one QtTest program,
# registered with CTest and run on the offscreen platform.
function(kova_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  kova_test_timeout(T_TIMEOUT ${T_TIMEOUT})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOVA_SOURCE_DIR=${PROJECT_SOURCE_DIR};KOVA_BINARY_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT ${T_TIMEOUT})
  kova_test_stays_local(${name})
endfunction()

# kova_test_stays_local(<name>): every test, however it is registered, reaches
# nothing beyond this machine. The program's servers known by name stand at a
# closed port on 127.0.0.2 (KOVA_OUTSIDE_NAMES_AT: not 127.0.0.1, where the
# tests' companions listen and which the PSK Reporter address would then
# close to them), and, except under the
# sanitizers, whose runtime must come first, the network guard is preloaded:
# an outside name lookup, connection or datagram fails and is written to
# network-guard.log in the build folder, which tools/check_test_network.sh
# reads after the suite.
function(kova_test_stays_local name)
  set(environment "KOVA_OUTSIDE_NAMES_AT=127.0.0.2:1" "KOVA_TEST_NAME=${name}")
  if(NOT KOVA_SANITIZE AND NOT KOVA_BUILD_FUZZ)
    list(APPEND environment "LD_PRELOAD=$<TARGET_FILE:kova_network_guard>"
      "KOVA_NETWORK_GUARD_LOG=${PROJECT_BINARY_DIR}/network-guard.log")
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${environment})
endfunction()

# kova_test_timeout(<var> <seconds>): a test's time limit in this build. The
# limits are set for the plain build on a busy machine, at least five times a
# program's time alone; the sanitizers make every program several times
# slower, so their builds give it three times as long.
function(kova_test_timeout var seconds)
  if(KOVA_SANITIZE)
    math(EXPR seconds "${seconds} * 3")
  endif()
  set(${var} ${seconds} PARENT_SCOPE)
endfunction()

# kova_add_xcb_test(<name> <timeout> <command>...): a test on a real X screen
# (the command starts its own, e.g. through xvfb-run). Under AddressSanitizer
# the X keyboard library's own over-read is left out by the asan preset's
# suppressions (tests/sanitizer/asan.supp), for these tests and for every
# program a test starts on an X server of its own.
function(kova_add_xcb_test name timeout)
  add_test(NAME ${name} COMMAND ${ARGN})
  kova_test_timeout(timeout ${timeout})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT ${timeout})
  kova_test_stays_local(${name})
endfunction()

# kova_add_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program.
function(kova_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# kova_add_fuzz(<name> SOURCES ... LIBS ...): a libFuzzer program (fuzz builds);
# the target kova_fuzz builds them all.
function(kova_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(kova_fuzz ${name})
endfunction()
