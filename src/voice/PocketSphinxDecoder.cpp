#include "voice/PocketSphinxDecoder.h"

#include "voice/DecoderInput.h"
#include "voice/NamePronunciation.h"
#include "voice/WakeKeyphrases.h"
#include "voice/WakeSpot.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <limits>
#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>

namespace {

constexpr char grammarSearch[] = "nalia_grammar";
constexpr char wakeSearch[] = "nalia_wake";
constexpr qsizetype frameSamples = DecoderInput::frameSamples;
constexpr char commandSearch[] = "nalia_commands";
constexpr char phoneLoopSearch[] = "nalia_phones";
constexpr int maxAlternatives = 9;
// How readily the spotter takes speech for other sounds than a wake phrase. The library's
// 1e-1 missed most wake phrases of synthetic voices; 1e-2 still missed 37 of 42, and 1e-8
// woke her on 15 of 42 sentences without her name (with the thresholds of WakeKeyphrases).
constexpr char keyphraseLoopPenalty[] = "1e-6";

// The phones of the US-English model. A loop of them fits any speech about as well as speech can
// be fitted; a command sentence that fits the audio nearly as well was said.
const QStringList modelPhones = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                 "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                 "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                 "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
// How much worse per frame (in the decoder's scaled log units) the best command sentence may
// fit than the phone loop. Measured on espeak-ng sentences in three voices: commands said
// scored from +8.5 down to -5.8, while other talk forced onto a command mostly scored below -7.
constexpr double minCommandMargin = -6.0;

QString phoneWord(const QString &phone) {
    return QStringLiteral("phone_") + phone.toLower();
}

QByteArray phoneLoopGrammar() {
    QStringList words;
    for (const QString &phone : modelPhones)
        words.append(phoneWord(phone));
    return "#JSGF V1.0;\ngrammar phones;\npublic <phones> = (" +
           words.join(QStringLiteral(" | ")).toUtf8() + ")+;\n";
}

// "nalia(2)" is the dictionary's second pronunciation of "nalia": the text shows the word.
QString withoutAlternativeMarks(const QString &text) {
    static const QRegularExpression mark(QStringLiteral("\\(\\d+\\)"));
    return QString(text).remove(mark).simplified();
}

bool isKnown(ps_decoder_t *decoder, const QByteArray &word) {
    char *known = ps_lookup_word(decoder, word.constData());
    ckd_free(known);
    return known != nullptr;
}

// The library ends the whole process when a model file it reads is damaged, so the files are
// looked at first: each is there and not empty, and the model definition is the binary kind,
// which the library takes for text (and fails on) when its header is missing. Empty when they
// look sound, else why not.
QString modelFault(const QString &folder) {
    const QString acoustic = folder + u"/en-us/";
    const QStringList files = {acoustic + u"mdef",        acoustic + u"means",
                               acoustic + u"variances",   acoustic + u"transition_matrices",
                               acoustic + u"feat.params", acoustic + u"noisedict",
                               folder + u"/en-us.lm.bin", folder + u"/cmudict-en-us.dict"};
    for (const QString &path : files) {
        const QFileInfo file(path);
        if (!file.exists())
            return u"The speech model is missing: " + path;
        if (file.size() == 0)
            return u"The speech model is damaged: " + path;
    }
    if (!QFileInfo::exists(acoustic + u"sendump") &&
        !QFileInfo::exists(acoustic + u"mixture_weights"))
        return u"The speech model is missing: " + acoustic + u"sendump";
    QFile definition(files.first());
    if (!definition.open(QIODevice::ReadOnly) || definition.read(4) != "BMDF")
        return u"The speech model is damaged: " + files.first();
    return {};
}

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
    if (const QString fault = modelFault(model.folder); !fault.isEmpty())
        return fault;
    // The library logs every step of its work to standard error unless told otherwise.
    err_set_logfp(nullptr);
    // No dither: the library seeds it from the clock, so the same audio would not always be
    // heard alike. DecoderInput keeps silence finite instead.
    m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", qPrintable(acoustic), "-lm",
                           qPrintable(language), "-dict", qPrintable(dictionary), "-samprate",
                           "16000", "-kws_plp", keyphraseLoopPenalty, "-dither", "no",
                           "-remove_silence", "no", "-logfn", "/dev/null", nullptr);
    if (m_config)
        m_decoder = ps_init(m_config);
    if (!m_decoder)
        return QStringLiteral("The speech model could not be loaded");
    m_sentenceSearch = ps_get_search(m_decoder);
    // The grammar may name the words, so they are known first.
    addWords(words);
    m_grammar = model.grammar;
    if (!m_grammar.isEmpty() && !useGrammar()) {
        ps_free(m_decoder);
        m_decoder = nullptr;
        return QStringLiteral("The recognition grammar is not valid");
    }
    // A grammar in place of the general model recognises its sentences exactly already.
    if (m_grammar.isEmpty() && !model.commands.isEmpty() && !useCommands(model.commands)) {
        ps_free(m_decoder);
        m_decoder = nullptr;
        return QStringLiteral("The command grammar is not valid");
    }
    return {};
}

bool PocketSphinxDecoder::useCommands(const QString &commands) {
    for (const QString &phone : modelPhones)
        ps_add_word(m_decoder, qPrintable(phoneWord(phone)), qPrintable(phone),
                    phone == modelPhones.last());
    m_hasCommands =
        ps_set_jsgf_string(m_decoder, phoneLoopSearch, phoneLoopGrammar().constData()) == 0 &&
        ps_set_jsgf_string(m_decoder, commandSearch, commands.toUtf8().constData()) == 0;
    // Adding searches leaves the new one in use.
    useSearch(m_sentenceSearch);
    return m_hasCommands;
}

bool PocketSphinxDecoder::useGrammar() {
    const QByteArray grammar = m_grammar.toUtf8();
    if (ps_set_jsgf_string(m_decoder, grammarSearch, grammar.constData()) != 0 ||
        ps_set_search(m_decoder, grammarSearch) != 0)
        return false;
    m_sentenceSearch = grammarSearch;
    return true;
}

// Every pronunciation of a word missing from the dictionary is added, the first under the word
// itself and the others as its alternatives, which sentence searches follow by themselves.
void PocketSphinxDecoder::addWords(const QStringList &words) {
    bool added = false;
    for (const QString &word : words) {
        const QByteArray spelled = word.toUtf8();
        if (isKnown(m_decoder, spelled))
            continue;
        const QStringList pronunciations = NamePronunciation::pronunciations(word);
        for (qsizetype i = 0; i < pronunciations.size() && i < maxAlternatives; ++i) {
            const QByteArray entry =
                i == 0 ? spelled : spelled + '(' + QByteArray::number(i + 1) + ')';
            added |=
                ps_add_word(m_decoder, entry.constData(), qPrintable(pronunciations[i]), TRUE) >= 0;
        }
    }
    // A grammar is compiled against the dictionary it was given: compile it again.
    if (added && !m_grammar.isEmpty())
        useGrammar();
}

QStringList PocketSphinxDecoder::spellings(const QString &word) const {
    const QByteArray spelled = word.toUtf8();
    if (!isKnown(m_decoder, spelled))
        return {};
    QStringList result = {word};
    for (int i = 2; i <= maxAlternatives; ++i) {
        const QByteArray alternative = spelled + '(' + QByteArray::number(i) + ')';
        if (!isKnown(m_decoder, alternative))
            break;
        result.append(QString::fromUtf8(alternative));
    }
    return result;
}

bool PocketSphinxDecoder::spotWakePhrases(const QStringList &phrases) {
    const QByteArray keyphrases = WakeKeyphrases::fileText(WakeKeyphrases::forPhrases(
        phrases, [this](const QString &word) { return spellings(word); }));
    if (keyphrases == m_keyphrases)
        return m_canSpot;
    m_keyphrases = keyphrases;
    // The search reads its phrases from a file; the file is ours and holds only dictionary
    // words and thresholds.
    QTemporaryFile file;
    m_canSpot = !keyphrases.isEmpty() && file.open() &&
                file.write(keyphrases) == keyphrases.size() && file.flush() &&
                ps_set_kws(m_decoder, wakeSearch, qPrintable(file.fileName())) == 0;
    return m_canSpot;
}

void PocketSphinxDecoder::useSearch(const QByteArray &name) {
    if (name != ps_get_search(m_decoder))
        ps_set_search(m_decoder, name.constData());
}

void PocketSphinxDecoder::startUtterance(Search search) {
    if (m_inUtterance)
        endPass();
    m_spotting = search == Search::WakePhrase && m_canSpot;
    useSearch(m_spotting ? QByteArray(wakeSearch) : m_sentenceSearch);
    m_wakePhrase.clear();
    m_heard.clear();
    m_input.restart();
    m_utteranceFirstFrame = m_streamFrames;
    m_judgedUntil = -1;
    m_inUtterance = ps_start_utt(m_decoder) == 0;
}

QString PocketSphinxDecoder::process(const qint16 *samples, qsizetype count) {
    if (!m_inUtterance)
        return {};
    const std::vector<qint16> heard = m_input.take(samples, count);
    m_heard.insert(m_heard.end(), heard.begin(), heard.end());
    if (!heard.empty()) {
        ps_process_raw(m_decoder, heard.data(), heard.size(), FALSE, FALSE);
        // The library moves its cepstral mean only after eight seconds of sound or at the end of
        // an utterance, so the first sentence after a start was heard against the model's
        // default mean and its wake phrase often missed. It follows every buffer instead.
        cmn_live_update(ps_get_feat(m_decoder)->cmn_struct);
    }
    if (!m_spotting)
        return withWakePhrase(hypothesis());
    if (hypothesis().isEmpty())
        return {};
    const std::optional<Spot> spot = addressedSpot();
    if (!spot)
        return {};
    continueAfterWakePhrase(*spot);
    return withWakePhrase(hypothesis());
}

// The wake phrase said to her among those spotted since the last look, if any. When "hello
// nalia" is spotted, "nalia" alone usually is too: the phrase that began first is the one said,
// and the sentence begins after the last of them.
std::optional<PocketSphinxDecoder::Spot> PocketSphinxDecoder::addressedSpot() {
    // The newest frame is the newest audio heard: the places are counted back from there.
    const int firstFrame = m_utteranceFirstFrame + ps_get_n_frames(m_decoder) -
                           int(qsizetype(m_heard.size()) / frameSamples);
    std::optional<Spot> spot;
    int firstStart = std::numeric_limits<int>::max();
    int lastEnd = m_judgedUntil;
    for (ps_seg_t *segment = ps_seg_iter(m_decoder); segment; segment = ps_seg_next(segment)) {
        int start = 0;
        int end = 0;
        ps_seg_frames(segment, &start, &end);
        // The spotter ends each phrase with a space.
        const WakeSpot::Detection detection{QString::fromUtf8(ps_seg_word(segment)).trimmed(),
                                            start - firstFrame, end - firstFrame};
        if (detection.lastFrame <= m_judgedUntil)
            continue;
        lastEnd = std::max(lastEnd, detection.lastFrame);
        if (!WakeSpot::opensSpeech(detection, m_heard))
            continue;
        if (detection.firstFrame < firstStart) {
            firstStart = detection.firstFrame;
            spot = Spot{detection.phrase, 0};
        }
    }
    m_judgedUntil = lastEnd;
    if (spot)
        spot->lastFrame = lastEnd;
    return spot;
}

// The sentence search takes over where the phrase ended: the audio heard after it is decoded
// again, so the first words of a request said in one breath with the name are not lost.
void PocketSphinxDecoder::continueAfterWakePhrase(const Spot &spot) {
    const qsizetype resumeAt = std::clamp(qsizetype(spot.lastFrame + 1) * frameSamples,
                                          qsizetype(0), qsizetype(m_heard.size()));
    endPass();
    m_spotting = false;
    useSearch(m_sentenceSearch);
    m_inUtterance = ps_start_utt(m_decoder) == 0;
    m_wakePhrase = withoutAlternativeMarks(spot.phrase);
    m_heard.erase(m_heard.begin(), m_heard.begin() + resumeAt);
    if (m_inUtterance && !m_heard.empty())
        ps_process_raw(m_decoder, m_heard.data(), m_heard.size(), FALSE, FALSE);
}

void PocketSphinxDecoder::endPass() {
    ps_end_utt(m_decoder);
    m_streamFrames += ps_get_n_frames(m_decoder);
}

QString PocketSphinxDecoder::withWakePhrase(const QString &sentence) const {
    if (m_wakePhrase.isEmpty())
        return sentence;
    return sentence.isEmpty() ? m_wakePhrase : m_wakePhrase + u' ' + sentence;
}

QString PocketSphinxDecoder::endUtterance() {
    if (!m_inUtterance)
        return {};
    endPass();
    m_inUtterance = false;
    // Speech in which no wake phrase was spotted was not for her.
    if (std::exchange(m_spotting, false))
        return {};
    const QString sentence = hypothesis();
    const QString said = heardCommand().value_or(sentence);
    m_heard.clear();
    return withWakePhrase(said);
}

// The command sentence that fits the utterance's audio best, when it fits nearly as well as
// the phone loop: the general model mishears synthetic and accented voices badly, while a
// fixed sentence either fits or does not.
std::optional<QString> PocketSphinxDecoder::heardCommand() {
    if (!m_hasCommands || m_heard.empty())
        return std::nullopt;
    const Pass command = decodeAgain(commandSearch);
    if (command.text.isEmpty() || command.frames == 0)
        return std::nullopt;
    const Pass phones = decodeAgain(phoneLoopSearch);
    const double margin = double(command.score - phones.score) / command.frames;
    if (margin < minCommandMargin)
        return std::nullopt;
    return command.text;
}

PocketSphinxDecoder::Pass PocketSphinxDecoder::decodeAgain(const QByteArray &search) {
    useSearch(search);
    if (ps_start_utt(m_decoder) != 0)
        return {};
    ps_process_raw(m_decoder, m_heard.data(), m_heard.size(), FALSE, FALSE);
    endPass();
    Pass pass;
    pass.text = hypothesis(&pass.score);
    pass.frames = ps_get_n_frames(m_decoder);
    return pass;
}

QString PocketSphinxDecoder::hypothesis(int *score) const {
    int32 pathScore = 0;
    const char *text = ps_get_hyp(m_decoder, &pathScore);
    if (score)
        *score = pathScore;
    return text ? withoutAlternativeMarks(QString::fromUtf8(text)) : QString();
}
