nalia_add_test_suite(voice_tests
    CloudVoiceTest.cpp
    VoiceFixtures.cpp VoiceFixtures.h
    VoicePartsTest.cpp
)

# These play into and record from the test desktop's shared null sink, so ctest runs them one
# at a time.
nalia_add_test_suite(voice_desktop_tests RESOURCE_LOCK nalia_shared_desktop
    ClipPlayerOutputTest.cpp
    SpeechOutputTest.cpp
    VoiceFixtures.cpp VoiceFixtures.h
)
