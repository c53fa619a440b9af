nalia_add_test_suite(chat_model_tests
    ChatListModelsTest.cpp
)
nalia_add_test_suite(controller_tests
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    ControllerFixture.cpp ControllerFixture.h
    ControllerMessageRoadTest.cpp
)
