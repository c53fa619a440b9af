// The open chat put to other uses: the last reply as a note, the transcript, the clipboard.
#include "controller/NaliaController.h"

#include "automation/MacTaskCenter.h"
#include "automation/NaliaNote.h"
#include "automation/NotesCenter.h"
#include "core/LocalizedDates.h"
#include "core/TextRules.h"
#include "platform/AppPaths.h"
#include "platform/SafeFileName.h"
#include "platform/StoreFile.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The first limit keeps the entry in the task log short; the second bounds how much of the copied
// text is put into the message for the AI.
constexpr int clipboardLogLength = 60;
constexpr int clipboardQuoteLength = 1200;
// Characters of the character's name in an export's file name.
constexpr int fileNameNameLength = 100;

const QString clipboardOnlyToast = QStringLiteral("📋 Chat transcript copied to clipboard");

} // namespace

void NaliaController::saveLastReplyAsNote() {
    const QString reply = lastNaliaText();
    // In a chat with no reply yet the command ends quietly, with no note, log entry or toast.
    if (reply.isEmpty())
        return;
    const QString inferred = NotesCenter::inferTitle(reply);
    // A title of nothing but blanks is passed on as it was inferred; otherwise the blanks at its
    // ends are removed.
    const QString title = inferred.trimmed().isEmpty() ? inferred : inferred.trimmed();
    NaliaNote note = NaliaNote::make(title, reply.trimmed(), QStringLiteral("Nalia Reply"));
    // Both dates are set to one moment of the controller's clock before the note is handed on, so
    // the stored note and the one exported to Apple Notes carry the same times.
    note.createdAt = note.updatedAt = now();
    m_notes->add(note);
    m_notes->exportToAppleNotes(note);
    m_macTasks->logTask(QStringLiteral("note.text.badge.plus"),
                        QStringLiteral("Saved Reply to Notes"), note.title);
    flash(QStringLiteral("📝 Saved reply to Notes"));
}

// Name, messages and time all come in as arguments and no member is read. The result is Markdown:
// a heading, the time of export, then one paragraph per message, where replies also carry their
// mood and the user's lines do not.
QString NaliaController::transcript(const QString &name, const QList<ChatMessage> &messages,
                                    const QDateTime &exportedAt) {
    QString text = QStringLiteral("# Chat with ") + name + QStringLiteral("\n_Exported ") +
                   LocalizedDates::longDateTime(exportedAt) + QStringLiteral("_\n\n");
    for (const ChatMessage &message : messages) {
        if (message.isUser)
            text += QStringLiteral("**You**: ");
        else
            text += QStringLiteral("**") + name + QStringLiteral("** _(") +
                    rawValue(message.emotion) + QStringLiteral(")_: ");
        text += message.text + QStringLiteral("\n\n");
    }
    return text;
}

// The time is written with hyphens, 14:05 as 14-05, which keeps colons out of the file name. It
// stops at the minute, so two exports of the same character within one minute get the same name.
QString NaliaController::transcriptFileName(const QString &name, const QDateTime &exportedAt) {
    return SafeFileName::from(name, {u'_', fileNameNameLength, QStringLiteral("Nalia")}) +
           QStringLiteral("_Chat_") + exportedAt.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
           QStringLiteral(".md");
}

void NaliaController::exportCurrentChat() {
    const QString name = characterName();
    // Read once for both the heading and the file name; two readings could fall on either side of
    // a full minute and disagree.
    const QDateTime moment = now();
    const QString text = transcript(name, messages(), moment);
    // The clipboard is filled before the desktop is looked at, which is why each early exit below
    // can still report a copied transcript.
    QGuiApplication::clipboard()->setText(text);

    const QString desktop = AppPaths::desktopDir();
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir()) {
        flash(clipboardOnlyToast);
        return;
    }
    const QString fileName = transcriptFileName(name, moment);
    // The path comes back empty if the name cannot be placed inside the desktop folder; that case
    // is handled below just like a failed write.
    const std::optional<QString> path = SafeFileName::inside(desktop, fileName);
    // The transcript is on the clipboard whatever happens to the file; say only what is true.
    if (!path || !StoreFile::writeAtomically(*path, text.toUtf8())) {
        flash(clipboardOnlyToast);
        return;
    }
    // Logged only once the file has been written, so an export that reached just the clipboard
    // leaves no entry in the task log.
    m_macTasks->logTask(QStringLiteral("square.and.arrow.up"),
                        QStringLiteral("Exported Chat Transcript"), fileName);
    flash(QStringLiteral("📄 Chat copied & saved to Desktop"));
}

void NaliaController::summarizeClipboard() {
    // Trimmed before the test, so a clipboard holding only spaces or line breaks counts as empty
    // and no message is sent.
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (text.isEmpty()) {
        flash(QStringLiteral("📋 Clipboard is empty — copy some text first!"));
        return;
    }
    m_macTasks->logTask(QStringLiteral("doc.on.clipboard.fill"),
                        QStringLiteral("Clipboard Assistant"),
                        TextRules::leadingCharacters(text, clipboardLogLength));
    // Copied text is the user's material, not the user's request: it is only talked about.
    sendAsChatOnly(
        QStringLiteral("Summarize and give me the key takeaways from my clipboard:\n\"") +
        TextRules::leadingCharacters(text, clipboardQuoteLength) + QLatin1Char('"'));
}
