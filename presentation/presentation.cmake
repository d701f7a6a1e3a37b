# The game window: SDL2 and OpenGL 3.3 (libepoxy) for the 3D view, Dear ImGui's draw lists for
# the HUD, SDL2_mixer for sound. Only the executable, the display tests and the render benchmark
# link it; headless runs and hs_tests never do.
get_filename_component(HS_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
pkg_check_modules(HS_WINDOW_DEPS REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer epoxy imgui stb)

file(GLOB HS_PRESENTATION_SOURCES CONFIGURE_DEPENDS ${HS_ROOT}/presentation/*.cpp)
add_library(hs_presentation STATIC ${HS_PRESENTATION_SOURCES})
target_include_directories(hs_presentation PUBLIC ${HS_ROOT})
target_link_libraries(hs_presentation PUBLIC hs_game PkgConfig::HS_WINDOW_DEPS)

# Synthesises the short sound clips listed in content/assets/clips.json into content/audio/.
# The WAV files are kept in the repository; run `cmake --build <dir> --target sounds` after
# adding a clip.
add_executable(make_sounds ${HS_ROOT}/tools/make_sounds/make_sounds.cpp)
target_link_libraries(make_sounds PRIVATE nlohmann_json::nlohmann_json)
add_custom_target(sounds COMMAND make_sounds ${HS_ROOT}/content
    COMMENT "Synthesising the sound clips into content/audio" VERBATIM)

# Paints the surface textures of content/assets/textures.json into content/textures/. The PNG
# files are kept in the repository; run `cmake --build <dir> --target textures` after changing
# the table.
pkg_check_modules(HS_STB REQUIRED IMPORTED_TARGET stb)
add_executable(make_textures ${HS_ROOT}/tools/make_textures/make_textures.cpp
    ${HS_ROOT}/tools/make_textures/recipes.cpp)
target_link_libraries(make_textures PRIVATE nlohmann_json::nlohmann_json PkgConfig::HS_STB)
add_custom_target(textures COMMAND make_textures ${HS_ROOT}/content
    COMMENT "Painting the surface textures into content/textures" VERBATIM)

# Draws the HUD's pictures listed in content/assets/sprites.json into content/sprites/. The PNG
# files are kept in the repository; run `cmake --build <dir> --target icons` after adding one.
add_executable(make_icons ${HS_ROOT}/tools/make_icons/make_icons.cpp)
target_link_libraries(make_icons PRIVATE nlohmann_json::nlohmann_json PkgConfig::HS_STB)
add_custom_target(icons COMMAND make_icons ${HS_ROOT}/content
    COMMENT "Drawing the HUD's pictures into content/sprites" VERBATIM)

# Display tests: they render through Mesa (llvmpipe) with SDL's offscreen driver, or under
# `xvfb-run -a` when SDL_VIDEODRIVER=x11 is set; once on OpenGL 3.3 core and once on ES 3.0.
enable_testing()
include(GoogleTest)
file(GLOB_RECURSE HS_DISPLAY_TEST_SOURCES CONFIGURE_DEPENDS ${HS_ROOT}/tests/presentation/*.cpp)
if(HS_DISPLAY_TEST_SOURCES)
    add_executable(hs_display_tests ${HS_DISPLAY_TEST_SOURCES})
    target_link_libraries(hs_display_tests PRIVATE hs_presentation GTest::gtest_main
        nlohmann_json::nlohmann_json)
    # The executable's own screenshot run is tested too (homestead is defined after this file).
    target_compile_definitions(hs_display_tests PRIVATE HS_HOMESTEAD_EXE="$<TARGET_FILE:homestead>")
    add_dependencies(hs_display_tests homestead)
    # Mesa's GL driver keeps allocations past exit from code it has already unloaded, which
    # LeakSanitizer can only report as unknown modules: leak checks are off for display tests.
    set(HS_DISPLAY_TEST_ENV "")
    if(HS_SANITIZE)
        set(HS_DISPLAY_TEST_ENV ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    endif()
    gtest_discover_tests(hs_display_tests DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300 LABELS display ${HS_DISPLAY_TEST_ENV})
    # Again on OpenGL ES 3.0, as a phone draws (the fixture reads HS_DISPLAY_GLES).
    gtest_discover_tests(hs_display_tests DISCOVERY_TIMEOUT 60 TEST_PREFIX gles.
        PROPERTIES TIMEOUT 300 LABELS display ENVIRONMENT_MODIFICATION HS_DISPLAY_GLES=set:1
        ${HS_DISPLAY_TEST_ENV})
endif()

# Frame time and draw calls of the example scene in software rendering.
if(EXISTS ${HS_ROOT}/bench/render_bench.cpp)
    add_executable(hs_render_bench ${HS_ROOT}/bench/render_bench.cpp
        ${HS_ROOT}/bench/alloc_counter.cpp)
    target_link_libraries(hs_render_bench PRIVATE hs_presentation benchmark::benchmark_main)
endif()
