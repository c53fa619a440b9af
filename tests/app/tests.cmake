nalia_add_test_suite(app_tests
    AppShortcutsTest.cpp
    CarouselPortraitTest.cpp
    ChatStreakTest.cpp
    DesignTokensTest.cpp
    EffectsTest.cpp
    KeyFilterTest.cpp
    MainViewTest.cpp
    MainWindowModelTest.cpp
    MainWindowTest.cpp
    ShellCommandsTest.cpp
    SymbolsTest.cpp
    TextFitTest.cpp
    ThemeTest.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SymbolsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesignTokensTest.cpp PROPERTIES
    COMPILE_DEFINITIONS NALIA_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")

# The main window on the test display: the settings window, the credential sheet, the mini form,
# quitting, the renderer it draws with and the frames it draws at rest.
nalia_add_test_suite(main_window_desktop_tests NEEDS_DISPLAY
    AppExitTest.cpp
    MainWindowFormsTest.cpp
    RendererChoiceTest.cpp
    RestingWindowTest.cpp
)

# Tests that play sounds, on a sink of their own.
nalia_add_test_suite(app_sound_tests
    ArcadeFXTest.cpp
)
