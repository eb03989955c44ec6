option(CROPFIT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CROPFIT_FUZZ "Build the fuzz targets in fuzz/ (clang; with CROPFIT_SANITIZE)" OFF)
if(CROPFIT_SANITIZE)
  # GCC's "undefined" leaves out float-to-int overflows; they are named on their own.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
if(CROPFIT_FUZZ)
  # Coverage for the fuzzer over every layer; only the fuzz targets link its driver. Clang 14
  # cannot emit its coverage tables beside the function-type check in coroutines.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
