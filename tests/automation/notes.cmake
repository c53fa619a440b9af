nalia_add_test_suite(notes_tests
    NotesCenterTest.cpp
    NotesExportTest.cpp
    NotesScriptsTest.cpp
    ParseReminderTest.cpp
    StripWakeWordTest.cpp
)

# These own org.freedesktop.Notifications on the test session bus while they run.
nalia_add_test_suite(reminder_tests RESOURCE_LOCK nalia_notifications
    NotificationsListener.cpp NotificationsListener.h
    ReminderCenterTest.cpp
)
