/*
 * Runs Mac control tools from a launch mode, using the shared controller's services, and formats
 * the outcome as text. One path executes a named tool directly with parsed arguments; the other
 * gives a free-form request to the AI client and turns to the offline matcher when that yields
 * nothing.
 */
#include "diagnostics/ToolModes.h"

#include "ai/LastToolError.h"
#include "ai/NaliaAIClient.h"
#include "automation/MacControlTools.h"
#include "automation/NaliaTools.h"
#include "controller/NaliaController.h"
#include "diagnostics/DiagnosticReports.h"

namespace ToolModes {

QCoro::Task<QString> macAction(QString toolName, QString jsonArgs) {
    const NaliaController &controller = NaliaController::shared();
    const MacActionResult result =
        co_await MacControl::execute(toolName, DiagnosticReports::argumentRecord(jsonArgs),
                                     controller.music(), controller.macTasks());
    co_return DiagnosticReports::macActionReport(toolName, result);
}

QCoro::Task<QString> toolTest(QString request) {
    const NaliaController &controller = NaliaController::shared();
    QStringList denied;
    // Captures the local list by reference, which holds because the round is awaited here while
    // the list is still alive.
    const NaliaAIClient::DeniedHandler onDenied = [&denied](const QString &app) {
        denied.append(app);
    };
    std::optional<QStringList> results = co_await controller.ai()->runMacToolRound(
        request, controller.music(), controller.macTasks(), onDenied);
    // No value and an empty list are treated alike. The marker goes in front of the matches, so
    // the results are never empty even if nothing matched.
    if (!results || results->isEmpty()) {
        const QStringList matched = co_await NaliaTools::executeMacCommandsIfMatched(
            request, *controller.music(), *controller.notes(), *controller.macTasks(),
            *controller.reminders());
        results = QStringList{QStringLiteral("(Gemini unavailable → offline matcher)")} + matched;
    }
    // The last tool error is read after whichever route ran.
    co_return DiagnosticReports::toolTestReport(request, *results, denied,
                                                MacControl::lastToolError());
}

} // namespace ToolModes
