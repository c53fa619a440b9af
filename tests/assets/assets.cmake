nalia_add_test_suite(assets_tests
    GeneratedAssetsTest.cpp
)
# The suite checks the generated files, so they must exist before it runs; one case runs the
# generator again to compare its output byte for byte.
add_dependencies(assets_tests nalia_assets)
target_link_libraries(assets_tests PRIVATE PkgConfig::SNDFILE)
target_compile_definitions(assets_tests PRIVATE NALIA_ARTGEN="$<TARGET_FILE:nalia_artgen>")
