#pragma once

#include "voice/DecoderInput.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct cmd_ln_s;
struct ps_decoder_s;

// One PocketSphinx decoder with the US-English model. Loading takes a moment and a good deal of
// memory, so one decoder serves every utterance. Not thread-safe: one thread uses it.
class PocketSphinxDecoder {
public:
    struct Model {
        QString folder;  // holds en-us/ (the acoustic model), en-us.lm.bin, cmudict-en-us.dict
        QString grammar; // JSGF text to recognise instead of the general language model
        // JSGF text of the command sentences: a finished sentence is searched again for one of
        // them, which is taken in place of the general model's text when it fits the audio.
        QString commands;
    };

    // The model folder of the installed US-English model.
    static QString installedModelFolder();

    ~PocketSphinxDecoder();

    // Empty on success, else why the decoder could not be made. The words are added first.
    QString load(const Model &model, const QStringList &words);
    bool isLoaded() const { return m_decoder != nullptr; }

    // Makes the words recognisable; those missing from the dictionary get made-up phones.
    void addWords(const QStringList &words);

    // What an utterance is searched for: a sentence, or first a wake phrase and then a sentence.
    enum class Search { Sentence, WakePhrase };

    // Lets `Search::WakePhrase` spot these phrases; false (and no spotting) when none of them
    // can be spotted, as with a name the dictionary cannot spell.
    bool spotWakePhrases(const QStringList &phrases);
    // The dictionary spellings of a word: itself and its alternative pronunciations.
    QStringList spellings(const QString &word) const;

    void startUtterance(Search search = Search::Sentence);
    // Decodes more audio of the open utterance and returns the best transcription so far. While
    // a wake phrase is spotted that is nothing until the phrase has been heard; from there on it
    // is the phrase and the sentence that follows it.
    QString process(const qint16 *samples, qsizetype count);
    // Ends the open utterance and returns its final transcription.
    QString endUtterance();
    bool inUtterance() const { return m_inUtterance; }

private:
    struct Pass {
        QString text;
        int score = 0;
        int frames = 0;
    };

    // A wake phrase heard and where it ended, in frames from the utterance's start.
    struct Spot {
        QString phrase;
        int lastFrame = 0;
    };

    QString hypothesis(int *score = nullptr) const;
    bool useGrammar();
    bool useCommands(const QString &commands);
    std::optional<QString> heardCommand();
    Pass decodeAgain(const QByteArray &search);
    void useSearch(const QByteArray &name);
    std::optional<Spot> addressedSpot();
    void continueAfterWakePhrase(const Spot &spot);
    void endPass();
    QString withWakePhrase(const QString &sentence) const;

    cmd_ln_s *m_config = nullptr;
    ps_decoder_s *m_decoder = nullptr;
    QString m_grammar;
    QByteArray m_sentenceSearch;
    QByteArray m_keyphrases;
    bool m_canSpot = false;
    bool m_hasCommands = false;
    bool m_inUtterance = false;
    bool m_spotting = false;
    QString m_wakePhrase; // heard in this utterance; empty before
    // The spotter numbers frames from the start of the stream, on over every pass decoded
    // before; the passes' own counts add up to where the open utterance began in that numbering.
    int m_streamFrames = 0;
    int m_utteranceFirstFrame = 0;
    int m_judgedUntil = -1; // spotted phrases that ended up to here have been judged
    DecoderInput m_input;
    std::vector<qint16>
        m_heard; // the utterance's decoded audio; after a wake phrase, what followed it
};
