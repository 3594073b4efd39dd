# How a program gets the engine and the game. SHARED loads the two libraries, as the test programs
# and developer builds do to save disk. STATIC links the libraries' own object files into the
# program, compiled once for both: the game's executables start faster so, with no symbols of ours
# for the dynamic loader to bind. Never both in one program, which would hold two copies of every
# registry; code a program shares with others reaches the headers through redoubt_game_headers.
#
# The engine's objects go first, so their statics are made before the game's, in the order the two
# libraries load in. The game library links nothing but the engine.
set(REDOUBT_PROGRAM_LINK_OPTIONS "LINKER:-O1")
if(REDOUBT_HAVE_PACKED_RELOCS)
  list(APPEND REDOUBT_PROGRAM_LINK_OPTIONS "LINKER:-z,pack-relative-relocs")
endif()

function(redoubt_link_game target how)
  if(how STREQUAL "SHARED")
    target_link_libraries(${target} PRIVATE redoubt_game)
  elseif(how STREQUAL "STATIC")
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:redoubt_engine> $<TARGET_OBJECTS:redoubt_game>)
    target_link_libraries(${target} PRIVATE redoubt_game_headers $<TARGET_PROPERTY:redoubt_engine,LINK_LIBRARIES>)
    target_link_options(${target} PRIVATE ${REDOUBT_PROGRAM_LINK_OPTIONS})
    add_dependencies(${target} redoubt_engine redoubt_game)
  else()
    message(FATAL_ERROR "redoubt_link_game(${target} ${how}): STATIC or SHARED")
  endif()
endfunction()
