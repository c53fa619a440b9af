#include "diagnostics/FeatureTest.h"

#include "automation/WeatherReports.h"
#include "core/NaliaStore.h"
#include "diagnostics/DiagnosticReports.h"

namespace FeatureTest {

namespace {

const QString memoryTagInput =
    QStringLiteral("[Happy] Nice to meet you! [Remember: User's name is Jarek]");
const QString weatherInput = QStringLiteral("what's the weather in Mumbai today");

void printMemoryTags(const LinePrinter &print) {
    const NaliaStore::MemoryTags tags = NaliaStore::extractMemoryTags(memoryTagInput);
    print(QStringLiteral("MEMORY TAG ") + DiagnosticReports::quotedList(tags.facts) +
          QStringLiteral(" clean='") + tags.clean + QLatin1Char('\''));
}

QCoro::Task<bool> checkWeather(LinePrinter print) {
    const std::optional<QString> report = co_await NaliaTools::weatherReport(weatherInput);
    print(report ? QStringLiteral("WEATHER OK ") + *report : QStringLiteral("WEATHER FAIL"));
    co_return report.has_value();
}

} // namespace

QCoro::Task<bool> run(LinePrinter print) {
    bool ok = true;
    printMemoryTags(print);
    ok = co_await checkWeather(print) && ok;
    co_return ok;
}

} // namespace FeatureTest
