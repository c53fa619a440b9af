nalia_add_test_suite(settings_tests
    ../characters/ArtFixture.cpp
    AppIconTest.cpp
    AppearanceTabTest.cpp
    BackupVoiceTest.cpp
    CharacterTabTest.cpp
    VoiceChoiceTest.cpp
)
