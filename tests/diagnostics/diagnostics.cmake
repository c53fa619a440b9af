nalia_add_test_suite(diagnostics_tests
    ../automation/DesktopFixtures.cpp ../automation/DesktopFixtures.h
    DiagnosticReportsTest.cpp
    FeatureTestTest.cpp
    NaliaProcess.cpp NaliaProcess.h
    ToolModesTest.cpp
)
# The launch modes are tested on the built program itself.
add_dependencies(diagnostics_tests nalia)
