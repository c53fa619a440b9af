nalia_add_test_suite(characters_tests
    ArtFixture.cpp ArtFixture.h
    CharacterArtTest.cpp
    CharacterStoreTest.cpp
    CharacterTesting.h
    RosterTest.cpp
    WakeWordTest.cpp
)

nalia_add_test_suite(stage_tests
    ArtFixture.cpp ArtFixture.h
    CharacterTesting.h
    FigureDiskCacheTest.cpp
    FigureLayerTest.cpp
    MotionValueTest.cpp
    PhotoCacheTest.cpp
    StageGeometryTest.cpp
    StageRendererTest.cpp
    StageSceneTest.cpp
    StageSnapshotTest.cpp
    TileCoverTest.cpp
)

# The stage in a window: grabs of the test display.
nalia_add_test_suite(stage_view_tests NEEDS_DISPLAY
    StageViewTest.cpp
)

nalia_add_test_suite(picker_tests
    CharacterPickerTest.cpp
    CharacterTesting.h
)
