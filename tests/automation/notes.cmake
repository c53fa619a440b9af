nalia_add_test_suite(notes_tests
    NotesCenterTest.cpp
    NotesExportTest.cpp
    NotesScriptsTest.cpp
    NotificationsListener.cpp NotificationsListener.h
    ParseReminderTest.cpp
    ReminderCenterTest.cpp
    StripWakeWordTest.cpp
)
