nalia_add_test_suite(voice_tests
    BargeInTest.cpp
    ListeningRig.h
    LiveLoopTest.cpp
    PocketSphinxRecognizerTest.cpp
    PushToTalkTest.cpp
    SpokenAudio.cpp SpokenAudio.h
    UtteranceTextTest.cpp
)

# Sentences played into the test desktop's one virtual microphone: one case at a time.
nalia_add_test_suite(voice_microphone_tests RESOURCE_LOCK nalia_microphone
    MicrophoneEndToEndTest.cpp
    SpokenAudio.cpp SpokenAudio.h
)
