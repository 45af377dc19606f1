# Replays each fuzz target's committed corpus as an ordinary test, so the
# regression inputs are checked in every build, sanitizers included.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(name ${PLOTSHOW_FUZZ_TARGETS})
  plotshow_fuzz_executable(${name}_replay ${name} ${PLOTSHOW_FUZZ_DIR}/replay_main.cpp)
  add_test(NAME fuzz_corpus_${name} COMMAND ${name}_replay ${PLOTSHOW_FUZZ_DIR}/corpus/${name})
  set_tests_properties(fuzz_corpus_${name} PROPERTIES ENVIRONMENT "GRAPHICS_DEVICE=null")
endforeach()
