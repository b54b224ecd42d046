# Compiler and linker flags shared by every target of every build.

# The builds must agree to the bit wherever they do the same operations: no
# fused multiply-adds anywhere, and SSE2 arithmetic instead of x87 on 32-bit
# x86. Nothing here may change IEEE results (no -ffast-math and friends).
add_compile_options(-ffp-contract=off)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

add_compile_options(-Wall -Wextra)

if(CMAKE_BUILD_TYPE STREQUAL "" AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# Windows: the runtime libraries (libgcc, libstdc++, winpthread) go into each
# binary, so the DLL and the host need no mingw DLLs beside them.
if(WIN32)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# Sanitizer and fuzzing builds (LUMO_SANITIZE, LUMO_FUZZ).
include(${CMAKE_CURRENT_LIST_DIR}/sanitizers.cmake)
