#include <QApplication>

#include <gtest/gtest.h>

// Painting, fonts and widgets need an application. Test discovery runs the binary
// without the test environment, so the offscreen platform is the default here too.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
