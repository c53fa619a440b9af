nalia_add_test_suite(settings_tests
    CredentialSheetTest.cpp
)
