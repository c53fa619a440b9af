/*
 * Builds the action values for the Notes application: each function pairs the notes target with
 * one verb and its named arguments. Nothing is run or checked here, so an empty title or a large
 * count passes unchanged.
 */
#include "automation/NotesActions.h"

namespace NotesActions {

DesktopAction create(const QString &title, const QString &body) {
    return {notes, createVerb, {{QStringLiteral("title"), title}, {QStringLiteral("body"), body}}};
}

DesktopAction append(const QString &title, const QString &text) {
    return {notes, appendVerb, {{QStringLiteral("title"), title}, {QStringLiteral("text"), text}}};
}

DesktopAction search(const QString &query) {
    return {notes, searchVerb, {{QStringLiteral("query"), query}}};
}

DesktopAction read(const QString &title) {
    return {notes, readVerb, {{QStringLiteral("title"), title}}};
}

DesktopAction listRecent(int count) {
    return {notes, listRecentVerb, {{QStringLiteral("count"), count}}};
}

} // namespace NotesActions
