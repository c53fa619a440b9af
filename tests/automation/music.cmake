nalia_add_test_suite(music_tests
    AppleMusicPlaybackTest.cpp
    ClipStreamTest.cpp
    MusicFixtures.cpp MusicFixtures.h
    MusicLibraryTest.cpp
    MusicRequestTest.cpp
    MusicScriptsTest.cpp
    RecordingOpener.cpp RecordingOpener.h
    StudioSynthesizerTest.cpp
)

# These drive the one MPRIS player of the test desktop and listen to the shared null sink,
# so ctest runs them one at a time.
set(desktop_sources ClipPlayerTest.cpp FakeMprisPlayer.cpp MusicCenterTest.cpp
    MusicFixtures.cpp MprisPlaybackTest.cpp RecordingOpener.cpp)
list(TRANSFORM desktop_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_executable(music_desktop_tests ${desktop_sources})
target_link_libraries(music_desktop_tests PRIVATE nalia_testsupport)
target_precompile_headers(music_desktop_tests REUSE_FROM nalia_testsupport)
gtest_discover_tests(music_desktop_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 RESOURCE_LOCK nalia_music_desktop ENVIRONMENT QT_QPA_PLATFORM=offscreen)
