#pragma once

#include "characters/FaceExpression.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <optional>

class CharacterArt;
struct NaliaCharacter;

// Which character is selected, what the user calls each one, and which face it shows.
//
// The face follows the reply's mood unless an expression is put on top of it: for a few
// seconds by the user's own words (react), the model's face tag (consumeFaceTag) or show(),
// or for good by a hand-picked expression (the manual lock). While the companion speaks the
// face is swapped for one that has talking mouth frames. Expiry needs no clearing: an expired
// expression simply stops counting; a timer only tells observers when that happens.
class CharacterStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString selectedID READ selectedID WRITE setSelectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(bool speaking READ speaking WRITE setSpeaking NOTIFY speakingChanged)
    Q_PROPERTY(QVariantMap names READ namesMap NOTIFY namesChanged)
    // The raw name of the temporary or locked expression; empty while the face follows the mood.
    Q_PROPERTY(QString expression READ expressionName NOTIFY expressionChanged)
    Q_PROPERTY(QDateTime expressionUntil READ expressionUntil NOTIFY expressionUntilChanged)
    Q_PROPERTY(bool manualLock READ manualLock NOTIFY manualLockChanged)

public:
    using Clock = std::function<QDateTime()>;
    // Picks one of `count` equally likely choices, answering 0 to count - 1.
    using Picker = std::function<int(int count)>;

    static CharacterStore &shared();

    // Reads the selection and the names from the user defaults.
    explicit CharacterStore(CharacterArt &art, QObject *parent = nullptr);

    void setClock(Clock clock);
    void setPicker(Picker picker);

    QString selectedID() const { return m_selectedID; }
    // Every write, also of the same id, is stored and puts the face back on the mood.
    void setSelectedID(const QString &id);

    bool speaking() const { return m_speaking; }
    void setSpeaking(bool speaking);

    QHash<QString, QString> names() const { return m_names; }
    QVariantMap namesMap() const;
    void setNames(const QHash<QString, QString> &names);
    Q_INVOKABLE void setCustomName(const QString &id, const QString &name);
    // The user's name for the character, trimmed, else its default name.
    QString name(const NaliaCharacter &character) const;

    std::optional<FaceExpression> expression() const { return m_expression; }
    QString expressionName() const;
    QDateTime expressionUntil() const { return m_expressionUntil; }
    bool manualLock() const { return m_manualLock; }

    // A temporary expression for `seconds`; none puts the face back on the mood. The manual
    // lock is left as it is.
    void show(std::optional<FaceExpression> expression, double seconds);
    // The hand pick of the settings and the carousel: an expression is locked on (for an hour),
    // none ("Automatic") releases the lock and follows the mood.
    void pickExpression(std::optional<FaceExpression> expression);
    // The same with the expression's raw name; an unknown name counts as "Automatic".
    Q_INVOKABLE void pickExpressionNamed(const QString &rawName);
    // Locks an expression on with no end, for a picture that must show one face.
    void lockExpression(FaceExpression expression);
    Q_INVOKABLE void unstick();

    FaceExpression effective(NaliaEmotion emotion, const QDateTime &now) const;
    // effective(), swapped while speaking for an expression whose mouth moves.
    FaceExpression displayed(NaliaEmotion emotion, const QDateTime &now) const;

    // Puts a face on for keywords in the user's message (insults, compliments, jokes, sadness,
    // surprise, thanks). Keywords count as whole words only. Ignores the manual lock.
    void react(const QString &text);

    // Applies the reply's first face tag ("[face:laugh]") unless an expression is locked, and
    // returns the reply without face tags. A reply without a complete tag comes back as is.
    QString consumeFaceTag(const QString &reply);
    // The expression the reply's first face tag names, if it names one.
    static std::optional<FaceExpression> faceTagIn(const QString &reply);
    // Removes complete face tags and one still arriving at the end of a streamed text, then
    // trims.
    static QString stripFaceTags(const QString &text);

    // The system-prompt paragraph on face tags, after a character override unless the default
    // character keeps its default name.
    QString promptContext() const;

Q_SIGNALS:
    void selectedIDChanged();
    void speakingChanged();
    void namesChanged();
    void expressionChanged();
    void expressionUntilChanged();
    void manualLockChanged();
    // Anything that may change the drawn face, including a temporary expression running out.
    void faceChanged();

private:
    QDateTime now() const { return m_clock(); }
    void setExpression(std::optional<FaceExpression> expression);
    void setExpressionUntil(const QDateTime &until);
    void setManualLock(bool locked);
    void scheduleExpiry();

    CharacterArt &m_art;
    Clock m_clock;
    Picker m_picker;
    QTimer m_expiry;

    QString m_selectedID;
    bool m_speaking = false;
    QHash<QString, QString> m_names;
    std::optional<FaceExpression> m_expression;
    QDateTime m_expressionUntil;
    bool m_manualLock = false;
};
