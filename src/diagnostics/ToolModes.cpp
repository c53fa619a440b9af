#include "diagnostics/ToolModes.h"

#include "ai/LastToolError.h"
#include "ai/NaliaAIClient.h"
#include "automation/MacControlTools.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/NaliaTools.h"
#include "automation/NotesCenter.h"
#include "automation/ReminderCenter.h"
#include "diagnostics/DiagnosticReports.h"

namespace ToolModes {

QCoro::Task<QString> macAction(QString toolName, QString jsonArgs) {
    MusicCenter music;
    MacTaskCenter macTasks;
    const MacActionResult result = co_await MacControl::execute(
        toolName, DiagnosticReports::argumentRecord(jsonArgs), &music, &macTasks);
    co_return DiagnosticReports::macActionReport(toolName, result);
}

QCoro::Task<QString> toolTest(QString request) {
    NaliaAIClient ai;
    MusicCenter music;
    MacTaskCenter macTasks;
    QStringList denied;
    std::optional<QStringList> results = co_await ai.runMacToolRound(
        request, &music, &macTasks, [&denied](const QString &app) { denied.append(app); });
    if (!results || results->isEmpty()) {
        NotesCenter notes;
        ReminderCenter reminders;
        const QStringList matched = co_await NaliaTools::executeMacCommandsIfMatched(
            request, music, notes, macTasks, reminders);
        results = QStringList{QStringLiteral("(Gemini unavailable → offline matcher)")} + matched;
    }
    co_return DiagnosticReports::toolTestReport(request, *results, denied,
                                                MacControl::lastToolError());
}

} // namespace ToolModes
