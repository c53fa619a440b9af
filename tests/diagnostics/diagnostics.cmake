nalia_add_test_suite(diagnostics_tests
    DiagnosticReportsTest.cpp
    FeatureTestTest.cpp
    LaunchDispatchTest.cpp
    LipSyncAnalysisTest.cpp
    UiShotSceneTest.cpp
    UiShotTest.cpp
    SettingsModesTest.cpp
    ScreenshotEnvironmentTest.cpp
    NaliaProcess.cpp NaliaProcess.h
    SnapshotModeTest.cpp
    ../characters/ArtFixture.cpp ../characters/ArtFixture.h
)

# These run the program's desktop actions, which change the shared test desktop (its output
# volume), so they run one at a time with the other suites that do.
nalia_add_test_suite(diagnostics_desktop_tests RESOURCE_LOCK nalia_shared_desktop
    LipSyncHarnessTest.cpp
    NaliaProcess.cpp NaliaProcess.h
    SpeechModesTest.cpp
    ToolModesTest.cpp
    ../voice/VoiceFixtures.cpp ../voice/VoiceFixtures.h
)

# The launch modes are tested on the built program itself.
add_dependencies(diagnostics_tests nalia)
add_dependencies(diagnostics_desktop_tests nalia)
