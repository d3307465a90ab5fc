// The window icon is compiled in as decoded pixels; they must be the pictures' own, also after a
// picture has changed (resources/make_icon_pixels.py writes them again).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

TEST(ProgramIcon, ThePixelsAreThoseOfThePictures) {
    for (const int size : {32, 64}) {
        SCOPED_TRACE(size);
        const QString base = QStringLiteral(TOLVENA_RESOURCES_DIR "/tolvena-%1").arg(size);
        QImage picture(base + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull());
        picture.convertTo(QImage::Format_RGBA8888);
        ASSERT_EQ(picture.size(), QSize(size, size));
        QFile pixels(base + QStringLiteral(".rgba"));
        ASSERT_TRUE(pixels.open(QIODevice::ReadOnly));
        const QByteArray expected(reinterpret_cast<const char*>(picture.constBits()),
                                  picture.sizeInBytes());
        EXPECT_TRUE(pixels.readAll() == expected);
    }
}

}  // namespace
