# Helpers for test programs: every test binary lands in build/tests/ and runs
# headless (offscreen Qt platform, null audio device unless a test says otherwise).
include(GoogleTest)
find_package(GTest QUIET)

set(VORNACLE_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "VORNACLE_AUDIO_DEVICE=null"
    "VORNACLE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "VORNACLE_BUILD_DIR=${CMAKE_BINARY_DIR}")

# vornacle_gtest(name SOURCES a.cpp ... LIBS lib ...)
function(vornacle_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(VORNACLE_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock ${ARG_LIBS})
  # gtest_discover_tests keeps only the first item of a list-valued property
  # (and drops the properties after it), so the environment is set by running
  # the test, and its discovery, through `cmake -E env`.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${VORNACLE_TEST_ENV}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES TIMEOUT 300)
endfunction()

# vornacle_qtest(name SOURCES a.cpp ... LIBS lib ...): a Qt Test program.
function(vornacle_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VORNACLE_TEST_ENV}" TIMEOUT 300)
endfunction()

# vornacle_fuzzer(name SOURCES a.cpp ... LIBS lib ... SECONDS n): a libFuzzer
# target, run for a bounded time as a test in the fuzzing build.
function(vornacle_fuzzer name)
  cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT VORNACLE_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 30)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048
           -timeout=10 ${corpus} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()
