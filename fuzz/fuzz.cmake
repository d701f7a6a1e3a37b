# Fuzzing harnesses: the scene loader, the input-script reader, the replay reader and the saved-state store's open
# path. With HS_FUZZ (the `fuzz` preset: clang with libFuzzer, ASan and UBSan) each is a fuzzer;
# in every other build each replays the inputs kept in fuzz/corpus/<name>/ as a test, so a crash
# once found stays fixed (under the sanitizers too, in the asan build).
get_filename_component(HS_FUZZ_DIR "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
foreach(h scene script store replay)
    if(HS_FUZZ)
        set(target hs_fuzz_${h})
        add_executable(${target} ${HS_FUZZ_DIR}/${h}_fuzz.cpp)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        set(target hs_fuzz_${h}_replay)
        add_executable(${target} ${HS_FUZZ_DIR}/${h}_fuzz.cpp ${HS_FUZZ_DIR}/replay_main.cpp)
        add_test(NAME FuzzCorpus.${h}_inputs_found_by_fuzzing_run_clean
                 COMMAND ${target} ${HS_FUZZ_DIR}/corpus/${h})
    endif()
    target_link_libraries(${target} PRIVATE hs_game)
    target_compile_definitions(${target} PRIVATE HS_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/tests/content")
endforeach()
