# Compiler flags shared by every target of the project.
add_library(emberfold_flags INTERFACE)
target_compile_options(emberfold_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${EMBERFOLD_WERROR}>:-Werror>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(emberfold_flags INTERFACE
    -Wshadow=local
    # GCC 12 reports these from inside the standard library at -O2/-O3 and under sanitizers for code that
    # is fine (string concatenation, optional, variant); they stay visible as warnings.
    -Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=stringop-overread
    -Wno-error=maybe-uninitialized -Wno-error=free-nonheap-object -Wno-error=use-after-free
    -Wno-error=dangling-pointer)
endif()
target_include_directories(emberfold_flags INTERFACE
  "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
if(EMBERFOLD_SANITIZE)
  target_compile_options(emberfold_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(emberfold_flags INTERFACE -fsanitize=address,undefined)
endif()
if(EMBERFOLD_TSAN)
  target_compile_options(emberfold_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(emberfold_flags INTERFACE -fsanitize=thread)
endif()
