nalia_add_test_suite(platform_tests
    ChildProcessTest.cpp
    DesktopEntryIconTest.cpp
    PreferencesTest.cpp
    SecretStoreTest.cpp
    StartupQueueTest.cpp
)
