nalia_add_test_suite(platform_tests
    PreferencesTest.cpp
    SecretStoreTest.cpp
)
