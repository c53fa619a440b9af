nalia_add_test_suite(notes_tests
    NotificationsListener.cpp NotificationsListener.h
    ParseReminderTest.cpp
    ReminderCenterTest.cpp
    StripWakeWordTest.cpp
)
