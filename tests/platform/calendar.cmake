nalia_add_test_suite(calendar_file_tests
    ICalendarFormatTest.cpp
)
