/*
 * Feeds addresses to the Appearance tab's photo choice and checks what reaches the stored
 * settings. A refused address must leave the whole record as it was; an accepted one sets the path
 * and the theme together.
 */
#include "core/NaliaSettings.h"
#include "settings/AppearanceTabModel.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AppearanceTab, APhotoMustBeALocalPicture) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("stage.png");
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    const QString notPicture = dir.filePath("notes.png");
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();

    NaliaSettings &settings = NaliaSettings::shared();
    AppearanceTabModel model(settings);
    const NaliaSettingsData before = settings.data();
    // One remote address, one text file with a picture's ending and one missing file: the name
    // alone does not make a picture.
    for (const QUrl &url : {QUrl("https://example.test/stage.png"), QUrl::fromLocalFile(notPicture),
                            QUrl::fromLocalFile(dir.filePath("missing.png"))}) {
        EXPECT_FALSE(model.usePhoto(url)) << url.toString().toStdString();
        EXPECT_EQ(settings.data(), before);
    }

    // A relative path is stored as the absolute one.
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(model.usePhoto(QUrl::fromLocalFile("stage.png")));
    // A settings object made here reads the stored values, not the model's own copy.
    EXPECT_EQ(NaliaSettings().photoPath(), picture);
    EXPECT_EQ(NaliaSettings().theme(), "Photo");
    EXPECT_TRUE(model.showsPhotoButton());
    EXPECT_FALSE(model.showsColours());
}
