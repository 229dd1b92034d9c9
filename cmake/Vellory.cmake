# Helpers that turn the folder layout into targets, so that adding a source file
# never needs an edit here: every .cpp under a system folder joins its library,
# every .cpp under tests/<folder> joins that folder's test executable.

set(VELLORY_SYSTEM_TARGETS "" CACHE INTERNAL "")

# Precompiled headers (cmake/pch/): the standard and platform headers that nearly every
# file includes are parsed once per build instead of once per file, which halves the time
# of a build from scratch. One target compiles the libraries' set and one the tests' set;
# the libraries and test programs reuse them, so each is compiled once. The fuzz build
# (clang, its own flags) compiles every file on its own.
if(VELLORY_FUZZ)
  set(vellory_pch_default OFF)
else()
  set(vellory_pch_default ON)
endif()
option(VELLORY_PCH "Compile the headers every file includes once per build" ${vellory_pch_default})

# A target that only compiles the precompiled header `header` with the usage requirements
# of the libraries given after it, so that its flags are the ones of its users.
function(vellory_add_pch_target target header)
  add_library(${target} OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch/anchor.cpp")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARGN})
  target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/${header}")
endfunction()

# `target` takes the precompiled header of `pch_target`, when precompiled headers are on.
# GCC before 13 forgets, for code inlined from a precompiled header, that it came from a
# system header, and then warns of libstdc++'s own string concatenation as out of bounds
# (known false reports of -Warray-bounds and -Wstringop-overflow/-overread about the short-string
# buffer); the tests concatenate strings everywhere.
function(vellory_use_pch target pch_target)
  if(VELLORY_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch_target})
    if(pch_target STREQUAL "vellory_pch_tests" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
  endif()
endfunction()

function(vellory_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "vellory_${name}" PARENT_SCOPE)
endfunction()

function(vellory_add_system_libraries)
  set(below vellory_platform)
  set(made "")
  if(VELLORY_PCH)
    vellory_add_pch_target(vellory_pch_system cmake/pch/system.h vellory_platform)
  endif()
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    if(NOT sources)
      continue()
    endif()
    vellory_target_name("${folder}" target)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${below})
    vellory_use_pch(${target} vellory_pch_system)
    list(PREPEND below ${target})
    list(APPEND made ${target})
  endforeach()
  set(VELLORY_SYSTEM_TARGETS "${made}" CACHE INTERNAL "")
  set(VELLORY_ALL_LIBRARIES "${below}" CACHE INTERNAL "")
endfunction()

# One test executable per folder of tests/, linked to that folder's library
# (and through it to everything below) plus the shared test support.
function(vellory_add_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  vellory_target_name("${folder}" lib)
  set(exe "${lib}_tests")
  add_executable(${exe} ${sources})
  if(TARGET ${lib})
    target_link_libraries(${exe} PRIVATE ${lib})
  endif()
  target_link_libraries(${exe} PRIVATE vellory_test_support GTest::gtest GTest::gmock)
  vellory_use_pch(${exe} vellory_pch_tests)
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${VELLORY_LSAN_OPTIONS}" TIMEOUT 120
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}/tests")
endfunction()
