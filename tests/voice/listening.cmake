nalia_add_test_suite(listening_tests
    BargeInTest.cpp
    ListeningRig.h
    ListenerPropertiesTest.cpp
    LiveLoopTest.cpp
    PocketSphinxDecoderTest.cpp
    PocketSphinxRecognizerTest.cpp
    PushToTalkTest.cpp
    SpokenAudio.cpp SpokenAudio.h
    TranscribedUtteranceTest.cpp
    UtteranceTextTest.cpp
    WakeKeyphrasesTest.cpp
    WakeSpotTest.cpp
)

# Sentences played into the test desktop's one virtual microphone and, through the speech
# manager, its output sink: one case at a time, like every suite that uses what the whole test
# desktop shares.
nalia_add_test_suite(voice_microphone_tests RESOURCE_LOCK nalia_shared_desktop
    ListeningRig.h
    MicrophoneEndToEndTest.cpp
    MicrophoneRig.cpp MicrophoneRig.h
    SpeechManagerListeningTest.cpp
    SpokenAudio.cpp SpokenAudio.h
    VoiceFixtures.cpp VoiceFixtures.h
)
