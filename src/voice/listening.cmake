pkg_check_modules(POCKETSPHINX REQUIRED pocketsphinx)
pkg_get_variable(POCKETSPHINX_MODELDIR pocketsphinx modeldir)
# Debian's pocketsphinx.pc names an include folder that the package does not ship.
set(pocketsphinx_includes)
foreach(folder ${POCKETSPHINX_INCLUDE_DIRS})
    if(EXISTS ${folder})
        list(APPEND pocketsphinx_includes ${folder})
    endif()
endforeach()

target_sources(nalia_lib PRIVATE
    DecoderInput.cpp DecoderInput.h
    MicCapture.cpp MicCapture.h
    MicInput.h
    MicTapBox.cpp MicTapBox.h
    MicTapWorker.cpp MicTapWorker.h
    NamePronunciation.cpp NamePronunciation.h
    PocketSphinxDecoder.cpp PocketSphinxDecoder.h
    PocketSphinxRecognizer.cpp PocketSphinxRecognizer.h
    RecognitionRequest.h
    RecordedRequest.cpp RecordedRequest.h
    SpeakingSide.h
    SpeechListening.cpp SpeechListening.h
    SpeechManagerListening.cpp
    SpeechRecognizer.h
    UtteranceText.cpp UtteranceText.h
    UtteranceTranscriber.h
    VoiceListener.cpp VoiceListener.h
    WakeKeyphrases.cpp WakeKeyphrases.h
    WakeSpot.cpp WakeSpot.h
)
target_link_libraries(nalia_lib PUBLIC ${POCKETSPHINX_LIBRARIES})
set_source_files_properties(PocketSphinxDecoder.cpp TARGET_DIRECTORY nalia_lib PROPERTIES
    INCLUDE_DIRECTORIES "${pocketsphinx_includes}"
    COMPILE_DEFINITIONS NALIA_POCKETSPHINX_MODELDIR="${POCKETSPHINX_MODELDIR}")
