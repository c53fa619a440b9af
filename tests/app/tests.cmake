nalia_add_test_suite(app_tests
    MainWindowTest.cpp
)
