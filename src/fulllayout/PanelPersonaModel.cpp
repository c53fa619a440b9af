/*
 * Offers the persona table as rows for a view, finds the row whose id the settings hold, and
 * writes a picked row back to the settings. Row numbers are positions in NaliaPersona::all(), so
 * the rows, the selected index and the picked index all count alike. Picking emits nothing here:
 * the selection is announced again when the settings report a change.
 */
#include "fulllayout/PanelPersonaModel.h"

#include "controller/NaliaController.h"
#include "core/NaliaPersona.h"
#include "core/NaliaSettings.h"

#include <QVariantMap>
#include <algorithm>

namespace {

QString withVoice(const QString &text, const QString &voice) {
    return text + QStringLiteral(" · voice ") + voice;
}

} // namespace

PanelPersonaModel::PanelPersonaModel(QObject *parent)
    : ControllerViewModel(parent) {
}

PanelPersonaModel::PanelPersonaModel(NaliaController &controller, QObject *parent)
    : PanelPersonaModel(parent) {
    setController(&controller);
}

// Every settings change is passed on, whichever field it was, so a view may read the same index
// again. The last emit covers the controller's arrival itself.
void PanelPersonaModel::bind(NaliaController &controller) {
    connect(controller.settings(), &NaliaSettings::dataChanged, this,
            [this] { Q_EMIT selectedIndexChanged(); });
    Q_EMIT selectedIndexChanged();
}

QVariantList PanelPersonaModel::personas() {
    QVariantList rows;
    for (const NaliaPersona &persona : NaliaPersona::all()) {
        rows.append(QVariantMap{{"name", persona.name},
                                {"icon", persona.icon},
                                {"detail", withVoice(persona.blurb, persona.voice)}});
    }
    return rows;
}

// Gives 0 while there is no controller; -1 means that there is one but its stored id matches no
// row.
int PanelPersonaModel::selectedIndex() const {
    if (!controller())
        return {};
    const QString chosen = controller()->settings()->data().persona;
    const QList<NaliaPersona> &all = NaliaPersona::all();
    const auto found = std::find_if(all.cbegin(), all.cend(),
                                    [&](const NaliaPersona &p) { return p.id == chosen; });
    return found == all.cend() ? -1 : int(found - all.cbegin());
}

// An index outside the table, such as the -1 of no match, is dropped before anything is written.
void PanelPersonaModel::choose(int index) {
    const QList<NaliaPersona> &all = NaliaPersona::all();
    if (index < 0 || index >= all.size())
        return;
    const NaliaPersona &persona = all[index];
    controller()->settings()->setField(QStringLiteral("persona"), persona.id);
    controller()->settings()->setVoiceName(persona.voice);
    controller()->flash(withVoice(persona.name, persona.voice));
}
