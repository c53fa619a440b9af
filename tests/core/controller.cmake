nalia_add_test_suite(chat_model_tests
    ChatListModelsTest.cpp
    ControllerQmlTest.cpp
)
nalia_add_test_suite(controller_tests
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    ControllerChatsTest.cpp
    ControllerCommandsTest.cpp
    ControllerExportTest.cpp
    ControllerFixture.cpp ControllerFixture.h
    ControllerMessageRoadTest.cpp
)

# Music plays into the shared sink and the voice engine listens to the one microphone, so these
# take turns with the other suites that use them.
nalia_add_test_suite(controller_desktop_tests RESOURCE_LOCK nalia_shared_desktop
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    CommandGrammarTest.cpp
    ControllerDesktopTest.cpp
    ControllerFixture.cpp ControllerFixture.h
    ControllerVoiceTest.cpp
    LiveTurnsTest.cpp
    SpokenCommandsTest.cpp
    ../voice/SpokenAudio.cpp ../voice/SpokenAudio.h
)
nalia_add_test_suite(controller_reminder_tests RESOURCE_LOCK nalia_notifications
    ../ai/AIClientFixture.cpp ../ai/AIClientFixture.h
    ControllerFixture.cpp ControllerFixture.h
    ControllerReminderTest.cpp
)
