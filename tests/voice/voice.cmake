nalia_add_test_suite(voice_tests
    BargeInTest.cpp
    ListeningRig.h
    LiveLoopTest.cpp
    PocketSphinxRecognizerTest.cpp
    PushToTalkTest.cpp
    SpokenAudio.cpp SpokenAudio.h
    UtteranceTextTest.cpp
)
