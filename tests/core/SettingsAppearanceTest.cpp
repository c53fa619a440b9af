#include "core/NaliaSettings.h"
#include "platform/DesktopColorScheme.h"
#include "support/FakeSettingsPortal.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Under "system" the settings look as the desktop does, also when the desktop changes while
// the companion runs; a capture's look holds in this process whatever the desktop says.
TEST(SettingsAppearance, SystemAppearanceFollowsTheDesktop) {
    FakeSettingsPortal portal(1); // prefer dark
    NaliaSettings &settings = NaliaSettings::shared();
    settings.setAppearance("system");
    const DesktopColorScheme &desktop = DesktopColorScheme::shared();
    QSignalSpy desktopChanged(&desktop, &DesktopColorScheme::isLightChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.isLight(); }));
    EXPECT_FALSE(settings.isLight());

    QSignalSpy lightChanged(&settings, &NaliaSettings::isLightChanged);
    portal.announce(2); // prefer light
    ASSERT_TRUE(lightChanged.wait());
    EXPECT_TRUE(settings.isLight());

    settings.setAppearance("dark");
    EXPECT_FALSE(settings.isLight());
    EXPECT_EQ(lightChanged.count(), 2);
    portal.announce(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.isLight(); }));
    EXPECT_EQ(lightChanged.count(), 2) << "a chosen appearance ignores the desktop";

    settings.setAppearance("system");
    DesktopColorScheme::shared().setOverride(true);
    EXPECT_TRUE(settings.isLight());
    portal.announce(1);
    QTest::qWait(50);
    EXPECT_TRUE(settings.isLight()) << "the capture's look holds";
}
