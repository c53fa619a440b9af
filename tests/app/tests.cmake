nalia_add_test_suite(app_tests
    MainWindowTest.cpp
    SymbolsTest.cpp
    ThemeTest.cpp
)
target_compile_definitions(app_tests PRIVATE NALIA_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
