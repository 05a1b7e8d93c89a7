# Helpers shared by every module's CMakeLists.

# Warnings are errors in our own code; third-party headers come in as SYSTEM.
function(vorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The include prefixes a library may name: its own and those of every library
# it uses, directly or through another.
function(_vorn_allowed_prefixes out)
  set(result "")
  foreach(used IN LISTS ARGN)
    if(TARGET ${used})
      get_target_property(prefix ${used} VORN_INCLUDE_PREFIX)
      get_target_property(allowed ${used} VORN_ALLOWED_PREFIXES)
      if(prefix)
        list(APPEND result ${prefix})
      endif()
      if(allowed)
        list(APPEND result ${allowed})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# A library of our own: every .cpp of DIR, included as "<PREFIX>/file.h" from
# the folder above PREFIX. USES names the libraries of ours it may include and
# links them publicly; a build step fails when a file of DIR includes any other
# of our folders, so dependencies keep pointing one way. SHARED makes a shared
# library (default static); a DIR without .cpp files makes a header-only one.
function(vorn_library target)
  cmake_parse_arguments(ARG "SHARED" "DIR;PREFIX" "USES" ${ARGN})
  string(LENGTH "${ARG_DIR}" dir_length)
  string(LENGTH "/${ARG_PREFIX}" prefix_length)
  math(EXPR root_length "${dir_length} - ${prefix_length}")
  string(SUBSTRING "${ARG_DIR}" ${root_length} -1 tail)
  if(NOT tail STREQUAL "/${ARG_PREFIX}")
    message(FATAL_ERROR "${target}: ${ARG_DIR} does not end in ${ARG_PREFIX}")
  endif()
  string(SUBSTRING "${ARG_DIR}" 0 ${root_length} root)

  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  if(sources)
    if(ARG_SHARED)
      add_library(${target} SHARED ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_USES})
    vorn_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARG_USES})
  endif()

  _vorn_allowed_prefixes(allowed ${ARG_USES})
  set_target_properties(${target} PROPERTIES VORN_INCLUDE_PREFIX "${ARG_PREFIX}" VORN_ALLOWED_PREFIXES "${allowed}")

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DROOT=${root} -DOWN=${ARG_PREFIX} "-DALLOWED=${allowed}"
            "-DFILES=${sources};${headers}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${headers} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# A GoogleTest program from every .cpp of DIR, registered test by test with
# CTest; none while DIR has no .cpp yet. It links the test support (its main
# gives every test program its own user, cache and temporary folders) and
# LIBS; DIR/data is VORN_TEST_DATA.
# Nothing is made when tests are off, so all it needs comes as arguments.
function(vorn_tests target)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;INCLUDES;DEFINITIONS;DEPENDS;LABELS" ${ARGN})
  if(NOT VORN_TESTS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} testsupport)
  target_include_directories(${target} PRIVATE ${ARG_INCLUDES})
  target_compile_definitions(${target} PRIVATE VORN_TEST_DATA="${ARG_DIR}/data" ${ARG_DEFINITIONS})
  if(ARG_DEPENDS)
    add_dependencies(${target} ${ARG_DEPENDS})
  endif()
  vorn_warnings(${target})
  set(props "")
  if(ARG_LABELS)
    set(props PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${props})
endfunction()
