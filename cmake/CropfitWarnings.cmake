# Warnings on every target; with CI set in the environment they fail the build.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
# GCC 12 reports overlaps and overflows inside the standard library's own string and vector
# code once it inlines them (optimised builds); they are not in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-restrict> $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow>)
endif()
if(DEFINED ENV{CI})
  add_compile_options(-Werror)
endif()
