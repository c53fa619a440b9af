nalia_add_test_suite(voice_tests
    BargeInTest.cpp
    CloudVoiceTest.cpp
    ListeningRig.h
    LiveLoopTest.cpp
    PocketSphinxRecognizerTest.cpp
    PushToTalkTest.cpp
    SpokenAudio.cpp SpokenAudio.h
    UtteranceTextTest.cpp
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

# Sentences played into the test desktop's one virtual microphone: one case at a time.
nalia_add_test_suite(voice_microphone_tests RESOURCE_LOCK nalia_microphone
    MicrophoneEndToEndTest.cpp
    SpokenAudio.cpp SpokenAudio.h
)
