# Compiler flags shared by every target of the project.
add_library(emberfold_flags INTERFACE)
target_compile_options(emberfold_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${EMBERFOLD_WERROR}>:-Werror>)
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
