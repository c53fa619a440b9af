#pragma once

#include <QList>
#include <QString>

// A speaking style the user can give the companion.
struct NaliaPersona {
    QString id;     // stored in the settings record
    QString name;   // shown
    QString icon;   // symbol name shown beside the name
    QString blurb;  // one-line description
    QString prompt; // added to the model's instructions; empty for the plain persona
    QString voice;  // the Gemini voice that goes with it

    // The nine personas, "classic" first.
    static const QList<NaliaPersona> &all();
    // The persona with exactly this id, or "classic" for any other text.
    static const NaliaPersona &byID(const QString &id);

    friend bool operator==(const NaliaPersona &, const NaliaPersona &) = default;
};
