nalia_add_test_suite(music_tests
    AppleMusicPlaybackTest.cpp
    ClipStreamTest.cpp
    MusicFixtures.cpp MusicFixtures.h
    MusicLibraryTest.cpp
    MusicRequestTest.cpp
    MusicScriptsTest.cpp
    StudioSynthesizerTest.cpp
)

# These drive the one MPRIS player of the test desktop and listen to the shared null sink,
# so ctest runs them one at a time.
nalia_add_test_suite(music_desktop_tests RESOURCE_LOCK nalia_shared_desktop
    ClipPlayerTest.cpp
    FakeMprisPlayer.cpp FakeMprisPlayer.h
    MusicCenterTest.cpp
    MusicFixtures.cpp MusicFixtures.h
    MprisPlaybackTest.cpp
)
