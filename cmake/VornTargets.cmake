# Helpers shared by every module's CMakeLists.

# Warnings are errors in our own code; third-party headers come in as SYSTEM.
function(vorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A module's static library from every .cpp in its src folder.
function(vorn_module_library target src_dir)
  file(GLOB sources CONFIGURE_DEPENDS ${src_dir}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${src_dir})
  vorn_warnings(${target})
endfunction()

# A module's GoogleTest program from every .cpp in its tests folder,
# registered test by test with CTest. DATA_DIR is passed as VORN_TEST_DATA.
function(vorn_module_tests target tests_dir)
  if(NOT VORN_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${tests_dir}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE VORN_TEST_DATA="${tests_dir}/data")
  # Helpers every module's tests share (a log that records its entries).
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/externals/vorn/vorn/tests/support)
  vorn_warnings(${target})
  set(props "")
  if(ARG_LABELS)
    set(props PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${props})
endfunction()
