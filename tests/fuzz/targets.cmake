# The fuzz targets: name, sources, and what each links. Shared by the
# libFuzzer build (CMakeLists.txt here) and the corpus replay of the
# ordinary test build (replay.cmake).
set(PLOTSHOW_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PLOTSHOW_FUZZ_TARGETS api_sequence flood_fill video_mode image_file)
set(PLOTSHOW_FUZZ_SOURCES_api_sequence
  ${PLOTSHOW_FUZZ_DIR}/api_sequence_fuzzer.cpp
  ${PLOTSHOW_FUZZ_DIR}/fuzz_graphics_calls.cpp
  ${PLOTSHOW_FUZZ_DIR}/fuzz_chart_calls.cpp)
set(PLOTSHOW_FUZZ_SOURCES_flood_fill ${PLOTSHOW_FUZZ_DIR}/flood_fill_fuzzer.cpp)
set(PLOTSHOW_FUZZ_SOURCES_video_mode ${PLOTSHOW_FUZZ_DIR}/video_mode_fuzzer.cpp ${PROJECT_SOURCE_DIR}/demo/video_mode.cpp)
set(PLOTSHOW_FUZZ_SOURCES_image_file ${PLOTSHOW_FUZZ_DIR}/image_file_fuzzer.cpp)

# A fuzz target's executable from its sources plus extra ones (the
# fuzzer's own main or the replay main).
function(plotshow_fuzz_executable target name)
  add_executable(${target} ${PLOTSHOW_FUZZ_SOURCES_${name}} ${ARGN})
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/chart ${PROJECT_SOURCE_DIR}/demo
    ${PROJECT_SOURCE_DIR}/tests/support ${PLOTSHOW_FUZZ_DIR})
  target_link_libraries(${target} PRIVATE plotshow_chart plotshow_graphics plotshow_options)
endfunction()
