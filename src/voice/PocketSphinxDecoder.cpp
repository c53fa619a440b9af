#include "voice/PocketSphinxDecoder.h"

#include "voice/NamePronunciation.h"

#include <QFileInfo>
#include <pocketsphinx.h>
#include <sphinxbase/err.h>

namespace {

constexpr char grammarSearch[] = "nalia_grammar";

} // namespace

QString PocketSphinxDecoder::installedModelFolder() {
    return QStringLiteral(NALIA_POCKETSPHINX_MODELDIR "/en-us");
}

PocketSphinxDecoder::~PocketSphinxDecoder() {
    if (m_decoder) {
        if (m_inUtterance)
            ps_end_utt(m_decoder);
        ps_free(m_decoder);
    }
    if (m_config)
        cmd_ln_free_r(m_config);
}

QString PocketSphinxDecoder::load(const Model &model, const QStringList &words) {
    const QString acoustic = model.folder + u"/en-us";
    const QString language = model.folder + u"/en-us.lm.bin";
    const QString dictionary = model.folder + u"/cmudict-en-us.dict";
    for (const QString &path : {acoustic, language, dictionary})
        if (!QFileInfo::exists(path))
            return u"The speech model is missing: " + path;
    // The library logs every step of its work to standard error unless told otherwise.
    err_set_logfp(nullptr);
    m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", qPrintable(acoustic), "-lm",
                           qPrintable(language), "-dict", qPrintable(dictionary), "-samprate",
                           "16000", "-logfn", "/dev/null", nullptr);
    if (m_config)
        m_decoder = ps_init(m_config);
    if (!m_decoder)
        return QStringLiteral("The speech model could not be loaded");
    // The grammar may name the words, so they are known first.
    addWords(words);
    m_grammar = model.grammar;
    if (!m_grammar.isEmpty() && !useGrammar()) {
        ps_free(m_decoder);
        m_decoder = nullptr;
        return QStringLiteral("The recognition grammar is not valid");
    }
    return {};
}

bool PocketSphinxDecoder::useGrammar() {
    const QByteArray grammar = m_grammar.toUtf8();
    return ps_set_jsgf_string(m_decoder, grammarSearch, grammar.constData()) == 0 &&
           ps_set_search(m_decoder, grammarSearch) == 0;
}

void PocketSphinxDecoder::addWords(const QStringList &words) {
    bool added = false;
    for (const QString &word : words) {
        const QByteArray spelled = word.toUtf8();
        if (char *known = ps_lookup_word(m_decoder, spelled.constData())) {
            ckd_free(known);
            continue;
        }
        const QString phones = NamePronunciation::phones(word);
        if (phones.isEmpty())
            continue;
        added |= ps_add_word(m_decoder, spelled.constData(), qPrintable(phones), TRUE) >= 0;
    }
    // A grammar is compiled against the dictionary it was given: compile it again.
    if (added && !m_grammar.isEmpty())
        useGrammar();
}

void PocketSphinxDecoder::startUtterance() {
    if (m_inUtterance)
        ps_end_utt(m_decoder);
    m_inUtterance = ps_start_utt(m_decoder) == 0;
}

QString PocketSphinxDecoder::process(const qint16 *samples, qsizetype count) {
    if (!m_inUtterance)
        return {};
    ps_process_raw(m_decoder, samples, size_t(count), FALSE, FALSE);
    return hypothesis();
}

QString PocketSphinxDecoder::endUtterance() {
    if (!m_inUtterance)
        return {};
    ps_end_utt(m_decoder);
    m_inUtterance = false;
    return hypothesis();
}

QString PocketSphinxDecoder::hypothesis() const {
    int32 score = 0;
    const char *text = ps_get_hyp(m_decoder, &score);
    return text ? QString::fromUtf8(text) : QString();
}
