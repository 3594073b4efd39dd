# Precompiled headers. Every source includes a dozen standard headers, most of what a source
# preprocesses to; each target that compiles many sources parses them once. Only headers from
# outside the project go in, so editing one of ours does not rebuild every source, and
# REDOUBT_PCH=OFF checks that each file includes what it uses. The JSON library stays out: only
# the sources that read or write JSON include it, they spend their time instantiating it rather
# than parsing it, and every other source would pay for loading a header a quarter larger.
#
# ccache skips a source compiled against a precompiled header unless it is told that is safe:
#   CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
set(REDOUBT_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <vector>)

# Gives `target` the precompiled headers, or the ones `owner` built if named: the two must be
# compiled with the same options, or the compiler refuses the header (-Winvalid-pch).
function(redoubt_precompile target)
  cmake_parse_arguments(PCH "" "REUSE_FROM" "EXTRA" ${ARGN})
  if(NOT REDOUBT_PCH)
    return()
  endif()
  # GCC keeps quiet about its own false alarms inside the standard headers, but not when those
  # come from a precompiled header (std::string's copies inlined at -O2 set off these four).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                                             -Wno-stringop-overread -Wno-restrict)
  endif()
  if(PCH_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${PCH_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${REDOUBT_PCH_HEADERS} ${PCH_EXTRA})
  endif()
endfunction()
