nalia_add_test_suite(platform_tests
    ChildProcessTest.cpp
    DesktopEntryIconTest.cpp
    PlatformWordsTest.cpp
    PreferencesTest.cpp
    SecretStoreTest.cpp
    StartupQueueTest.cpp
)
# The words test reads the program's sources for the texts that name the Mac.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/PlatformWordsTest.cpp PROPERTIES
    COMPILE_DEFINITIONS NALIA_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")
