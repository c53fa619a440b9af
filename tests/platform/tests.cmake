nalia_add_test_suite(platform_tests
    ChildProcessTest.cpp
    PreferencesTest.cpp
    SecretStoreTest.cpp
)
