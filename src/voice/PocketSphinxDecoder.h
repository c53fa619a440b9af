#pragma once

#include <QString>
#include <QStringList>
#include <memory>

struct cmd_ln_s;
struct ps_decoder_s;

// One PocketSphinx decoder with the US-English model. Loading takes a moment and a good deal of
// memory, so one decoder serves every utterance. Not thread-safe: one thread uses it.
class PocketSphinxDecoder {
public:
    struct Model {
        QString folder;  // holds en-us/ (the acoustic model), en-us.lm.bin, cmudict-en-us.dict
        QString grammar; // JSGF text to recognise instead of the general language model
    };

    // The model folder of the installed US-English model.
    static QString installedModelFolder();

    ~PocketSphinxDecoder();

    // Empty on success, else why the decoder could not be made. The words are added first.
    QString load(const Model &model, const QStringList &words);
    bool isLoaded() const { return m_decoder != nullptr; }

    // Makes the words recognisable; those missing from the dictionary get made-up phones.
    void addWords(const QStringList &words);

    void startUtterance();
    // Decodes more audio of the open utterance and returns the best transcription so far.
    QString process(const qint16 *samples, qsizetype count);
    // Ends the open utterance and returns its final transcription.
    QString endUtterance();
    bool inUtterance() const { return m_inUtterance; }

private:
    QString hypothesis() const;
    bool useGrammar();

    cmd_ln_s *m_config = nullptr;
    ps_decoder_s *m_decoder = nullptr;
    QString m_grammar;
    bool m_inUtterance = false;
};
