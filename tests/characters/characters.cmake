nalia_add_test_suite(characters_tests
    ArtFixture.cpp ArtFixture.h
    CharacterArtTest.cpp
    CharacterStoreTest.cpp
    CharacterTesting.h
    RosterTest.cpp
    WakeWordTest.cpp
)
