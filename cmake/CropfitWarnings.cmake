# Warnings on every target; with CI set in the environment they fail the build.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
if(DEFINED ENV{CI})
  add_compile_options(-Werror)
endif()
