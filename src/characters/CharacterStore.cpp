/*
 * Decides which face the chosen character shows, and keeps the choice and the custom names. The
 * user's words, face tags in replies and manual picks all feed the same three values: an
 * expression, the time it ends and a manual lock. effective() weighs them against the mood face,
 * and displayed() swaps in a face that can talk during speech. The private setters signal real
 * changes and re-arm one timer, whose timeout makes observers ask again once an expression has run
 * out. The choice and the names are written to the user defaults before their signals go out.
 */
#include "characters/CharacterStore.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterDefaults.h"
#include "characters/NaliaCharacter.h"
#include "core/TextRules.h"

#include "platform/AppOwned.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString defaultID = QStringLiteral("nalia");
const QString legacyDefaultID = QStringLiteral("c1");

constexpr double faceTagSeconds = 12;
constexpr double pickedExpressionSeconds = 3600;

// Stands for "already over": any real time is later, so an expression with this end does not count
// as running.
QDateTime distantPast() {
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

// One keyword list of the user's-words reactions; the first list with a hit decides.
struct Reaction {
    QRegularExpression keywords;
    QList<FaceExpression> faces; // one is picked at random
    double seconds;
};

// Joins the keywords into one alternation, so a list is tested with a single match. The Unicode
// option makes word classes and boundaries cover letters beyond ASCII.
Reaction reaction(const QStringList &keywords, QList<FaceExpression> faces, double seconds) {
    QStringList alternatives;
    for (const QString &keyword : keywords)
        alternatives.append(
            TextRules::wholeWordPattern(keyword, TextRules::WordEnding::OptionalPlural));
    const QRegularExpression pattern(alternatives.join(u'|'),
                                     QRegularExpression::UseUnicodePropertiesOption);
    return {pattern, std::move(faces), seconds};
}

const QList<Reaction> &reactions() {
    // The order is a priority: "a sad joke" meets the laugh list before the sad one and gives a
    // laugh. The keywords are lower case, as react() lowers the text first. Built once, on first
    // use.
    static const QList<Reaction> lists = {
        reaction({"stupid", "idiot", "dumb", "useless", "hate you", "shut up", "ugly", "worst",
                  "annoying", "bakwas", "pagal"},
                 {FaceExpression::angry, FaceExpression::sad}, 10),
        reaction({"beautiful", "pretty", "cute", "gorgeous", "love you", "handsome", "hot", "sexy",
                  "you're amazing", "you are amazing", "sweet"},
                 {FaceExpression::shy, FaceExpression::love}, 10),
        reaction(
            {"joke", "haha", "lol", "lmao", "funny", QStringLiteral("\U0001F602"), "rofl", "hehe"},
            {FaceExpression::laugh}, 8),
        reaction(
            {"sad", "depressed", "lonely", "i'm crying", "i am crying", "miss you", "heartbroken"},
            {FaceExpression::sad}, 10),
        reaction({"wow", "omg", "no way", "really?", "what!", "guess what"},
                 {FaceExpression::surprised}, 6),
        reaction({"thank", "great job", "well done", "awesome", "nice"}, {FaceExpression::happy},
                 8),
    };
    return lists;
}

const QRegularExpression &completeFaceTag() {
    // Needs at least one letter and the closing bracket, so a tag that is cut off does not count
    // as a face.
    static const QRegularExpression pattern(QStringLiteral("\\[face:\\s*([a-zA-Z]+)\\]"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression &anyFaceTag() {
    // Looser than the pattern above: it also takes an empty tag or an unfinished one such as
    // "[face:la", so neither is left in the text.
    static const QRegularExpression pattern(QStringLiteral("\\[face:\\s*[a-zA-Z]*\\]?"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QDateTime after(const QDateTime &start, double seconds) {
    return start.addMSecs(qRound64(seconds * 1000));
}

} // namespace

CharacterStore &CharacterStore::shared() {
    // The QPointer becomes null when the store is destroyed, so it cannot dangle.
    static QPointer<CharacterStore> store;
    return AppOwned::instance(store, [] { return new CharacterStore(CharacterArt::shared()); });
}

// The clock and the picker start as the real time and a random number from 0 to count - 1; both
// can be replaced to make the outcome predictable.
CharacterStore::CharacterStore(CharacterArt &art, QObject *parent)
    : QObject(parent)
    , m_art(art)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_picker([](int count) { return int(QRandomGenerator::global()->bounded(count)); })
    , m_expressionUntil(distantPast()) {
    m_expiry.setSingleShot(true);
    // A coarse timer may be off by 5 percent, 600 ms on a 12 second face. Fired early, it would
    // make observers ask while the old face still holds.
    m_expiry.setTimerType(Qt::PreciseTimer);
    // The expression is not cleared on timeout; effective() sees from the time that it is over.
    connect(&m_expiry, &QTimer::timeout, this, &CharacterStore::faceChanged);

    const QString stored = CharacterDefaults::storedID().value_or(defaultID);
    // The legacy id is translated in memory; the stored value stays until the next choice is made.
    m_selectedID = stored == legacyDefaultID ? defaultID : stored;
    m_names = CharacterDefaults::storedNames();
}

void CharacterStore::lockExpression(FaceExpression expression) {
    setExpression(expression);
    setManualLock(true);
}

void CharacterStore::setClock(Clock clock) {
    m_clock = std::move(clock);
    // The time left depends on the clock, so a new one makes the running timer wrong.
    scheduleExpiry();
}

void CharacterStore::setPicker(Picker picker) {
    m_picker = std::move(picker);
}

void CharacterStore::setSelectedID(const QString &id) {
    // Stored even when unchanged, and before the signal, so a listener that reads the defaults
    // directly finds the new id.
    CharacterDefaults::storeID(id);
    if (m_selectedID != id) {
        m_selectedID = id;
        Q_EMIT selectedIDChanged();
    }
    // A choice drops the current expression and the lock, also when the same character is chosen
    // again. That is why faceChanged follows unconditionally.
    setExpression(std::nullopt);
    setManualLock(false);
    Q_EMIT faceChanged();
}

void CharacterStore::setSpeaking(bool speaking) {
    if (m_speaking == speaking)
        return;
    m_speaking = speaking;
    Q_EMIT speakingChanged();
    // Speech can replace the displayed face with one that talks, so the face has to be asked for
    // again too.
    Q_EMIT faceChanged();
}

QVariantMap CharacterStore::namesMap() const {
    QVariantMap map;
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void CharacterStore::setNames(const QHash<QString, QString> &names) {
    // Written even when the names are equal; just the signal depends on a difference.
    CharacterDefaults::storeNames(names);
    if (m_names == names)
        return;
    m_names = names;
    Q_EMIT namesChanged();
}

void CharacterStore::setCustomName(const QString &id, const QString &name) {
    QHash<QString, QString> names = m_names;
    names.insert(id, name);
    setNames(names);
}

QString CharacterStore::name(const NaliaCharacter &character) const {
    return character.displayName(m_names.value(character.id));
}

QString CharacterStore::expressionName() const {
    return m_expression ? m_expression->rawValue() : QString();
}

void CharacterStore::show(std::optional<FaceExpression> expression, double seconds) {
    setExpression(expression);
    // Clearing also resets the end, so no leftover time applies to a later expression. The manual
    // lock is left as it is.
    setExpressionUntil(expression ? after(now(), seconds) : distantPast());
    Q_EMIT faceChanged();
}

void CharacterStore::pickExpression(std::optional<FaceExpression> expression) {
    if (!expression) {
        setManualLock(false);
        setExpression(std::nullopt);
        setExpressionUntil(distantPast());
    } else {
        setManualLock(true);
        setExpression(expression);
        // While the lock holds, effective() ignores this end.
        setExpressionUntil(after(now(), pickedExpressionSeconds));
    }
    Q_EMIT faceChanged();
}

void CharacterStore::pickExpressionNamed(const QString &rawName) {
    // If the name matches no face, the result is empty and the call clears the pick instead.
    pickExpression(FaceExpression::fromRawValue(rawName));
}

void CharacterStore::unstick() {
    setManualLock(false);
    setExpression(std::nullopt);
    setExpressionUntil(distantPast());
    Q_EMIT faceChanged();
}

FaceExpression CharacterStore::effective(NaliaEmotion emotion, const QDateTime &now) const {
    // The end itself is excluded: a face shown at 0 for 12 seconds holds at 11.999 and is gone at
    // 12.000. With the lock set, the time does not matter.
    if (m_expression && (m_manualLock || now < m_expressionUntil))
        return *m_expression;
    return FaceExpression::moodFace(emotion);
}

FaceExpression CharacterStore::displayed(NaliaEmotion emotion, const QDateTime &now) const {
    const FaceExpression face = effective(emotion, now);
    // The stored expression stays untouched, so the original face returns when speech stops.
    return m_speaking ? m_art.talkingExpression(m_selectedID, face) : face;
}

void CharacterStore::react(const QString &text) {
    const QString lowered = text.toLower();
    for (const Reaction &reaction : reactions()) {
        if (!reaction.keywords.match(lowered).hasMatch())
            continue;
        // The picker is asked when there is a real choice, and must return an index below the
        // count it is given. A single face needs no draw.
        const int choice = reaction.faces.size() == 1 ? 0 : m_picker(int(reaction.faces.size()));
        setExpression(reaction.faces.at(choice));
        setExpressionUntil(after(now(), reaction.seconds));
        Q_EMIT faceChanged();
        return;
    }
}

namespace {

std::optional<FaceExpression> faceOfTag(const QRegularExpressionMatch &tag) {
    // "[face: Laugh]" is lowered, loses its prefix and bracket, and the remaining " laugh" is
    // trimmed to "laugh". A word that is no face gives nothing.
    QString name = tag.captured(0).toLower();
    name.remove(QStringLiteral("[face:"));
    name.remove(u']');
    return FaceExpression::fromRawValue(TextRules::trimSpacesAndTabs(name));
}

} // namespace

// Looks at the first complete tag without showing the face or changing the text.
std::optional<FaceExpression> CharacterStore::faceTagIn(const QString &reply) {
    const QRegularExpressionMatch tag = completeFaceTag().match(reply);
    return tag.hasMatch() ? faceOfTag(tag) : std::nullopt;
}

QString CharacterStore::consumeFaceTag(const QString &reply) {
    const QRegularExpressionMatch tag = completeFaceTag().match(reply);
    // Without a complete tag the reply comes back as it was, untrimmed.
    if (!tag.hasMatch())
        return reply;
    const auto face = faceOfTag(tag);
    // Under a manual lock the tag is still removed below, but the picked face stays. For
    // "[face:laugh] Hi" without a lock, laugh shows for 12 seconds and "Hi" is returned.
    if (face && !m_manualLock)
        show(face, faceTagSeconds);
    QString rest = reply;
    // The positions belong to the unmodified reply, so this removal must come before the other
    // tags are stripped.
    rest.remove(tag.capturedStart(), tag.capturedLength());
    return stripFaceTags(rest);
}

QString CharacterStore::stripFaceTags(const QString &text) {
    QString stripped = text;
    stripped.remove(anyFaceTag());
    return stripped.trimmed();
}

QString CharacterStore::promptContext() const {
    QStringList options;
    // Built from the full set of faces, so the options offered are the raw names that faceOfTag()
    // looks up.
    for (const FaceExpression expression : FaceExpression::allCases())
        options.append(expression.rawValue());
    const QString faces =
        u"Facial expression: you may add ONE face tag right after the emotion tag, e.g. "
        u"[face:laugh]. Options: " +
        options.join(QStringLiteral(", ")) +
        u". It is shown on your face, never spoken. Use angry/sad/cry when insulted or sad "
        u"news, shy/love for compliments, laugh for jokes.";

    const NaliaCharacter &character = NaliaCharacter::byID(m_selectedID);
    const QString shownName = name(character);
    // The override is left out just for the default character under its default name, in any
    // letter case. Renamed, that character needs it as much as the others do.
    if (character.id == defaultID && shownName.toLower() == defaultID)
        return faces;
    return u"IMPORTANT CHARACTER OVERRIDE: Your name is " + shownName + u", not Nalia. " +
           character.persona + u" Refer to yourself as " + shownName + u". Pronoun: " +
           character.pronoun + u"." + u'\n' + faces;
}

void CharacterStore::setExpression(std::optional<FaceExpression> expression) {
    // An unchanged value sends no signal and leaves the timer alone. Otherwise the new value is in
    // place before the signal, so listeners read the current state.
    if (m_expression == expression)
        return;
    m_expression = expression;
    Q_EMIT expressionChanged();
    scheduleExpiry();
}

void CharacterStore::setExpressionUntil(const QDateTime &until) {
    if (m_expressionUntil == until)
        return;
    m_expressionUntil = until;
    Q_EMIT expressionUntilChanged();
    // show() sets the expression first, which may arm the timer for the previous end; this call
    // corrects it.
    scheduleExpiry();
}

void CharacterStore::setManualLock(bool locked) {
    if (m_manualLock == locked)
        return;
    m_manualLock = locked;
    Q_EMIT manualLockChanged();
    scheduleExpiry();
}

void CharacterStore::scheduleExpiry() {
    // Any earlier deadline is dropped first, so at most one is pending. With no expression there
    // is nothing to end, and a locked one does not run out.
    m_expiry.stop();
    if (!m_expression || m_manualLock)
        return;
    // A 12 second face just set leaves 12,000 ms and starts the timer at 12,001. An end already
    // past needs no timer, while one due right now still gets 1 ms. The cap keeps a very long wait
    // within the int that QTimer takes.
    const qint64 remaining = now().msecsTo(m_expressionUntil);
    if (remaining < 0)
        return;
    // One millisecond past the end, so observers asking at once see the mood face.
    m_expiry.start(int(std::min<qint64>(remaining + 1, std::numeric_limits<int>::max())));
}
