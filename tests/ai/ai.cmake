nalia_add_test_suite(ai_tests
    AIClientFixture.cpp AIClientFixture.h
    CappedTextTest.cpp
    GeminiStreamDecoderTest.cpp
    GeminiTextServiceTest.cpp
    NaliaAIClientTest.cpp
    NaliaAIClientStreamingTest.cpp
    PartialReplyFilterTest.cpp
    RawJsonTest.cpp
    ReplyTextTest.cpp
    ToolRoundTest.cpp
)
