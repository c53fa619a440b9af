#pragma once

#include <QString>

// `text` without spaces and tabs at either end; line breaks stay.
QString trimSpacesAndTabs(const QString &text);
