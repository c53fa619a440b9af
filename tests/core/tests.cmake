nalia_add_test_suite(core_tests
    ChatModelsTest.cpp
    ConfigStoreTest.cpp
    ConversationSaverTest.cpp
    PrivateStoresTest.cpp
    HttpsRequestTest.cpp
    LocalizedDatesTest.cpp
    PersonasThemesColoursTest.cpp
    SettingsTest.cpp
    StoreTest.cpp
    UserDefaultsTest.cpp
)
# The keys test reads the program's sources for reads and writes of the user defaults.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/UserDefaultsTest.cpp PROPERTIES
    COMPILE_DEFINITIONS NALIA_SOURCE_DIR="${CMAKE_SOURCE_DIR}/src")

# Tests that own the desktop's portal name on the shared bus.
nalia_add_test_suite(core_desktop_tests RESOURCE_LOCK nalia_shared_desktop
    SettingsAppearanceTest.cpp
)
