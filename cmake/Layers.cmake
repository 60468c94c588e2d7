# One static library per layer. Sources are collected from the layer's folder,
# so adding a file to a layer needs no change here.
function(emberfold_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC emberfold_flags ${ARGN})
  else()
    add_library(${name} INTERFACE)  # a layer with no code yet
    target_link_libraries(${name} INTERFACE emberfold_flags ${ARGN})
  endif()
endfunction()

# One test program per layer, every test registered with CTest.
function(emberfold_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} emberfold_test_support GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
