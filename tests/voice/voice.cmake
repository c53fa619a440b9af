nalia_add_test_suite(voice_tests
    PocketSphinxRecognizerTest.cpp
    SpokenAudio.cpp SpokenAudio.h
)
