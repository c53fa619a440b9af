nalia_add_test_suite(ai_tests
    AIClientFixture.cpp AIClientFixture.h
    CappedTextTest.cpp
    CloudTranscriberTest.cpp
    GeminiStreamDecoderTest.cpp
    GeminiTextServiceTest.cpp
    NaliaAIClientTest.cpp
    NaliaAIClientStreamingTest.cpp
    PartialReplyFilterTest.cpp
    RawJsonTest.cpp
    ReplyTextTest.cpp
    ToolRoundTest.cpp
)

# A sentence played into the test desktop's one virtual microphone: one case at a time, like
# every suite that uses what the whole test desktop shares.
nalia_add_test_suite(ai_microphone_tests RESOURCE_LOCK nalia_shared_desktop
    AIClientFixture.cpp AIClientFixture.h
    SpokenTranscriptionTest.cpp
    ../voice/MicrophoneRig.cpp ../voice/MicrophoneRig.h
    ../voice/SpokenAudio.cpp ../voice/SpokenAudio.h
)
