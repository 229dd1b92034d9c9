# Helpers that turn the folder layout into targets, so that adding a source file
# never needs an edit here: every .cpp under a system folder joins its library,
# every .cpp under tests/<folder> joins that folder's test executable.

set(VELLORY_SYSTEM_TARGETS "" CACHE INTERNAL "")

function(vellory_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "vellory_${name}" PARENT_SCOPE)
endfunction()

function(vellory_add_system_libraries)
  set(below vellory_platform)
  set(made "")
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
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${VELLORY_LSAN_OPTIONS}" TIMEOUT 120
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}/tests")
endfunction()
