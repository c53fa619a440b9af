#include "ui/AppShortcuts.h"

#include <QMetaEnum>
#include <QSet>
#include <gtest/gtest.h>

// A command added without keys, or two commands on one key, would leave a legend row blank or
// a menu item dead.
TEST(AppShortcuts, EveryCommandHasKeysOfItsOwn) {
    const QMetaEnum commands = QMetaEnum::fromType<AppShortcuts::Command>();
    QSet<QKeySequence> seen;
    for (int i = 0; i < commands.keyCount(); ++i) {
        const auto command = static_cast<AppShortcuts::Command>(commands.value(i));
        int rows = 0;
        for (const AppShortcuts::Binding &binding : AppShortcuts::bindings())
            rows += binding.command == command ? 1 : 0;
        EXPECT_EQ(rows, 1) << commands.key(i);
        const QKeySequence keys = AppShortcuts::keys(command);
        EXPECT_FALSE(keys.isEmpty()) << commands.key(i);
        EXPECT_FALSE(seen.contains(keys)) << commands.key(i);
        seen.insert(keys);
    }
}
