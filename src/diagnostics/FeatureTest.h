#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

// The feature test: fixed sentences through the offline parsers and the memory-tag reader,
// then a live weather lookup. Needs no API key; only the weather check needs the network.
namespace FeatureTest {

using LinePrinter = std::function<void(const QString &line)>;

// Prints one line per check, in a fixed order, whatever passes or fails; true when every
// check passed (the memory-tag line is informative and never fails).
QCoro::Task<bool> run(LinePrinter print);

} // namespace FeatureTest
