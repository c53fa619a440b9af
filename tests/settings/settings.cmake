nalia_add_test_suite(settings_tests
    AppIconTest.cpp
    BackupVoiceTest.cpp
)
